#pragma once
// Loading scenes by name: at once, or in the background with progress that holds at 0.9 until
// activation is allowed. Loads activate in the order they were started, one per frame; the last
// activated scene is the active scene. Loading replaces every object not kept across loads.
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Files.h"

namespace ws {

class Engine;
struct Scene;

class AsyncLoad {
 public:
  const std::string& sceneName() const { return name_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string name_;
  std::filesystem::path file_;
  float progress_ = 0;
  bool done_ = false;
  bool parsed_ = false;
  int framesWaited_ = 0;
  std::future<Json> parsing_;
  Json doc_;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);

  // Scene names come from the "name" inside each file; the index lists the files.
  void registerScene(const std::filesystem::path& file);
  void loadIndex(const std::filesystem::path& indexFile);
  // Registers every *.json scene file in `dir`; the scene's "name" must be the file's first key,
  // so only the head of each file is read here (the whole file is checked when it loads).
  void registerFolder(const std::filesystem::path& dir);
  bool hasScene(const std::string& name) const { return files_.count(name) > 0; }

  Scene& loadScene(const std::string& name);
  std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
  // Drops a background load that has not activated yet: it will never activate, and the loads
  // after it no longer wait for it.
  void cancelLoad(const std::shared_ptr<AsyncLoad>& op);
  Scene* activeScene() const;
  std::string activeSceneName() const;

  // Called with the name of each scene that a load replaced.
  int addUnloadedListener(std::function<void(const std::string&)> fn);
  void removeUnloadedListener(int id);

  // Fixed-step mode: background progress follows frames, not the worker's timing.
  void setDeterministic(bool on) { deterministic_ = on; }
  // End of frame: progress of background loads and the one activation that is due.
  void endOfFrame();
  bool loading() const { return !pending_.empty(); }

  void setActive(Scene* s) { active_ = s; }

 private:
  Scene& activate(const std::string& name, const std::filesystem::path& file, const Json& doc);
  std::filesystem::path fileOf(const std::string& name) const;

  Engine& engine_;
  std::map<std::string, std::filesystem::path> files_;
  std::vector<std::shared_ptr<AsyncLoad>> pending_;
  std::map<int, std::function<void(const std::string&)>> listeners_;
  int nextListener_ = 1;
  Scene* active_ = nullptr;
  bool deterministic_ = false;
};

}  // namespace ws
