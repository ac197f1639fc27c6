/*
 * Maps scene names to files and turns a name into a live scene, either at once or through a queue
 * of background loads. Registering only fills the table. Both ways of loading look the name up
 * there and end in activate(), which builds the new objects, unloads the old scenes, calls the
 * listeners and then places the new roots. Background loads advance and activate only in
 * endOfFrame(), so it has to be called each frame.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace ws {

namespace {
// A worker thread parses a scene loaded in the background; a browser page has no threads, so
// there the parse runs when the load first asks whether it is done.
#ifdef __EMSCRIPTEN__
constexpr std::launch kParsing = std::launch::deferred;
#else
constexpr std::launch kParsing = std::launch::async;
#endif
}  // namespace

namespace {
constexpr float kHeldProgress = 0.9f;
constexpr float kDeterministicStep = 0.3f;  // fixed-step mode: 0.3, 0.6, 0.9 on three frames
}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

void SceneManager::registerScene(const std::filesystem::path& file) {
  Json doc = Files::readJson(file);
  if (!doc.is_object() || !doc.contains("name") || !doc["name"].is_string())
    throw ContentError(file.string(), "/name", "the scene's name");
  files_[doc["name"].get<std::string>()] = file;
}

void SceneManager::loadIndex(const std::filesystem::path& indexFile) {
  Json doc = Files::readJson(indexFile);
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    throw ContentError(indexFile.string(), "/scenes", "an array of {\"name\", \"file\"} entries");
  const Json& list = doc["scenes"];
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& e = list[i];
    std::string p = "/scenes/" + std::to_string(i);
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") || !e["file"].is_string())
      throw ContentError(indexFile.string(), p, "an entry with \"name\" and \"file\" strings");
    // The file is relative to the index's folder: "maps/index.json" with "a.json" gives
    // "maps/a.json". Entries before a bad one stay registered when that one throws.
    files_[e["name"].get<std::string>()] = indexFile.parent_path() / e["file"].get<std::string>();
  }
}

void SceneManager::registerFolder(const std::filesystem::path& dir) {
  // With an error code, a folder that cannot be opened gives an empty walk instead of an
  // exception.
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; after sorting, the last path wins whenever two files share a
  // name.
  std::sort(files.begin(), files.end());
  static const std::regex firstName(R"re(^\s*\{\s*"name"\s*:\s*"([^"]*)")re");
  for (auto& f : files) {
    std::ifstream in(f);
    std::string head(512, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than 512 bytes fails the read, but gcount() still tells how much arrived.
    head.resize(static_cast<size_t>(in.gcount()));
    std::smatch m;
    if (!std::regex_search(head, m, firstName))
      throw ContentError(f.string(), "/name", "the scene's name as the first key of the file");
    files_[m[1].str()] = f;
  }
}

std::filesystem::path SceneManager::fileOf(const std::string& name) const {
  auto it = files_.find(name);
  if (it == files_.end()) throw ContentError("scene index", name, "a scene of that name");
  return it->second;
}

Scene& SceneManager::loadScene(const std::string& name) {
  auto file = fileOf(name);
  return activate(name, file, Files::readJson(file));
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncLoad>();
  op->name_ = name;
  // An unknown name throws here, before anything is queued. The parse captures its own copy of the
  // path, so it never touches the AsyncLoad.
  op->file_ = fileOf(name);
  op->parsing_ = std::async(kParsing, [file = op->file_] { return Files::readJson(file); });
  pending_.push_back(op);
  return op;
}

// A load that has already left the queue is unaffected. Dropping the last pointer to a load still
// parsing on a worker blocks until the parse ends, because a std::async future waits in its
// destructor.
void SceneManager::cancelLoad(const std::shared_ptr<AsyncLoad>& op) { std::erase(pending_, op); }

Scene* SceneManager::activeScene() const { return active_; }

std::string SceneManager::activeSceneName() const { return active_ ? active_->name : std::string(); }

int SceneManager::addUnloadedListener(std::function<void(const std::string&)> fn) {
  listeners_[nextListener_] = std::move(fn);
  return nextListener_++;
}

void SceneManager::removeUnloadedListener(int id) { listeners_.erase(id); }

Scene& SceneManager::activate(const std::string& name, const std::filesystem::path& file, const Json& doc) {
  if (!doc.is_object() || !doc.contains("name") || doc["name"] != name)
    throw ContentError(file.string(), "/name", "the scene name \"" + name + "\"");
  // Build and check everything before the old scene goes, so a bad file changes nothing.
  SceneLoader loader(engine_);
  auto roots = loader.buildSceneRoots(doc, file.string());
  for (Scene* old : engine_.loadedScenes()) {
    std::string oldName = old->name;
    engine_.unloadScene(*old);
    // Iterating a copy lets a listener add or remove listeners; one removed during this pass is
    // still called in it.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn(oldName);
  }
  Scene& scene = engine_.addScene(name, file.string());
  active_ = &scene;
  for (auto& r : roots) engine_.place(r, nullptr);
  logInfo("scene {} loaded", name);
  return scene;
}

void SceneManager::endOfFrame() {
  if (pending_.empty()) return;
  for (auto& op : pending_) {
    if (op->parsed_) continue;
    if (deterministic_) {
      ++op->framesWaited_;
      op->progress_ = std::min(kHeldProgress, op->framesWaited_ * kDeterministicStep);
      if (op->progress_ >= kHeldProgress) {
        op->doc_ = op->parsing_.get();  // waits for the worker: same frame in every run
        op->parsed_ = true;
      }
    } else if (op->parsing_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout) {
      op->doc_ = op->parsing_.get();
      op->parsed_ = true;
      op->progress_ = kHeldProgress;
    } else {
      // Capped at 0.85, below the held 0.9, so progress cannot look finished while the parse is
      // still running.
      op->progress_ = std::min(0.85f, op->progress_ + 0.05f);
    }
  }
  auto& first = pending_.front();
  // Only the front is checked, so a load held by allowSceneActivation also holds those behind it,
  // even parsed ones.
  if (!first->parsed_ || !first->allowSceneActivation) return;
  // Copied because erasing shifts the slot that `first` refers to. The load leaves the queue
  // before activate(), so one that throws there is not tried again next frame.
  auto op = first;
  pending_.erase(pending_.begin());
  activate(op->name_, op->file_, op->doc_);
  op->doc_ = Json();
  op->progress_ = 1.0f;
  op->done_ = true;
}

}  // namespace ws
