#include "platform/core/Settings.h"

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

namespace ws {

void Settings::load(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) return;
  loadFromJson(Files::readJson(path), path.string());
}

void Settings::loadFromJson(const Json& values, const std::string& source) {
  if (!values.is_object()) throw ContentError(source, "", "a JSON object of settings");
  source_ = source;
  for (auto& [k, v] : values.items()) values_[k] = v;
}

void Settings::declare(const std::string& key, Json defaultValue) { defaults_[key] = std::move(defaultValue); }

void Settings::set(const std::string& key, Json value) { values_[key] = std::move(value); }

Json Settings::get(const std::string& key) const {
  if (values_.contains(key)) {
    const Json& v = values_[key];
    // A value of the wrong kind falls back to the default rather than breaking the caller.
    if (!defaults_.contains(key) || defaults_[key].type() == v.type() ||
        (defaults_[key].is_number() && v.is_number()))
      return v;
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

void Settings::reportUnknownKeys() {
  for (auto& [k, v] : values_.items()) {
    if (defaults_.contains(k) || reported_.count(k)) continue;
    reported_.insert(k);
    logWarning("unknown setting \"{}\" in {} is ignored", k, source_.empty() ? "settings" : source_);
  }
}

}  // namespace ws
