/*
 * Keeps settings in two layers, declared defaults and the values loaded or set over them, and
 * get() picks between them by key and type. Loading never stops the game: a bad file becomes a
 * warning. write() merges chosen keys into what the file holds at that moment. Internal keys must
 * be declared before load(), since they are refused as the file is taken in, and
 * reportUnknownKeys() belongs after all declarations.
 */
#include "platform/core/Settings.h"

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

namespace ws {

void Settings::load(const std::filesystem::path& path) {
  // Kept even when the file is missing, so that write() can create it later.
  file_ = path;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::string problem;
  auto text = Files::readRegularFile(path, kMaxFileBytes, &problem);
  if (!text) {
    logWarning("settings file {} is ignored ({}); every setting keeps its default", path.string(), problem);
    return;
  }
  try {
    loadFromJson(Files::parseJson(*text, path.string()), path.string());
  } catch (const ContentError& e) {
    logWarning("settings file {} is ignored: {}; every setting keeps its default", path.string(), e.what());
  }
}

void Settings::loadFromJson(const Json& values, const std::string& source) {
  // Checked before anything is stored, so a file refused here changes no value.
  if (!values.is_object()) throw ContentError(source, "", "a JSON object of settings");
  source_ = source;
  for (auto& [k, v] : values.items()) {
    if (internal_.count(k)) refused_.insert(k);
    else values_[k] = v;
  }
}

void Settings::declare(const std::string& key, Json defaultValue) { defaults_[key] = std::move(defaultValue); }

void Settings::declareInternal(const std::string& key, Json defaultValue) {
  internal_.insert(key);
  declare(key, std::move(defaultValue));
}

// Internal keys are not refused here: only loaded values are held back.
void Settings::set(const std::string& key, Json value) { values_[key] = std::move(value); }

Json Settings::get(const std::string& key) const {
  if (values_.contains(key)) {
    const Json& v = values_[key];
    // A value of the wrong kind falls back to the default rather than breaking the caller.
    if (!defaults_.contains(key) || defaults_[key].type() == v.type() ||
        (defaults_[key].is_number() && v.is_number()))
      return v;
    // insert() reports true only the first time, so a setting read often warns once.
    if (wrongTypeReported_.insert(key).second)
      logWarning("setting {} in {} has the wrong type; using the default", key, source_);
  }
  return defaults_.contains(key) ? defaults_[key] : Json();
}

std::string Settings::getString(const std::string& key) const {
  Json v = get(key);
  return v.is_string() ? v.get<std::string>() : std::string();
}
double Settings::getNumber(const std::string& key) const {
  Json v = get(key);
  return v.is_number() ? v.get<double>() : 0.0;
}
bool Settings::getBool(const std::string& key) const {
  Json v = get(key);
  return v.is_boolean() && v.get<bool>();
}

Json Settings::stored(const std::string& key) const { return values_.contains(key) ? values_[key] : Json(); }

bool Settings::write(const std::vector<std::string>& keys) {
  if (file_.empty()) return false;
  std::string error;
  Json onDisk = Json::object();
  // The file is read again as load() reads it: every other key in it is kept as it stands.
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present; reading it then
  // fails and nothing is written over it.
  if (std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) {
    std::optional<std::string> text = Files::readRegularFile(file_, kMaxFileBytes, &error);
    try {
      if (text) onDisk = Files::parseJson(*text, file_.string());
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  if (error.empty() && !onDisk.is_object()) error = "it does not hold a JSON object";
  if (error.empty()) {
    // get() gives the value in effect, so a wrongly typed entry is saved as its default.
    for (const std::string& key : keys) onDisk[key] = get(key);
    // A failure here is not checked: writeAtomic() then cannot make its temporary file and fills
    // in the error.
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (Files::writeAtomic(file_, onDisk.dump(2) + "\n", &error)) return true;
  }
  if (!writeFailureReported_) {
    writeFailureReported_ = true;
    logWarning("settings cannot be saved to {} ({}); changes last until the game closes", file_.string(), error);
  }
  return false;
}

void Settings::reportUnknownKeys() {
  for (const std::string& k : refused_)
    if (reported_.insert(k).second)
      logWarning("unknown setting \"{}\" in {} is ignored", k, source_.empty() ? "settings" : source_);
  for (auto& [k, v] : values_.items()) {
    // A key set by code but never declared is reported as well; reported_ keeps repeated calls
    // from warning twice.
    if (defaults_.contains(k) || reported_.count(k)) continue;
    reported_.insert(k);
    logWarning("unknown setting \"{}\" in {} is ignored", k, source_.empty() ? "settings" : source_);
  }
}

}  // namespace ws
