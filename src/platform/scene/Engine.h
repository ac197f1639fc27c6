#pragma once
// One engine instance: clocks, random source, settings, objects and their scenes, the frame
// loop, routines and the engine systems. Tests build their own instance; while one exists it
// is reachable through Engine::get() on the thread that made it, and that pointer is cleared
// when it goes. Other threads may run engines of their own: they share nothing.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/scene/ComponentIndex.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/EngineSystem.h"
#include "platform/scene/EngineValues.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/HookList.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/Scene.h"

namespace ws {

class SceneManager;
class Resources;
class Template;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this thread.
  static Engine& get();
  static bool exists();

  Time& time() { return time_; }
  Random& random() { return random_; }
  Settings& settings() { return settings_; }
  ComponentRegistry& registry() { return registry_; }
  SceneManager& scenes() { return *scenes_; }
  Resources& resources() { return *resources_; }
  RoutineScheduler& routines() { return routines_; }
  // Every component made while this engine exists, by class.
  ComponentIndex& components() { return components_; }
  // What the game keeps for this engine under static names (its services, tables, event bus).
  EngineValues& values() { return values_; }

  // Starts the subsystem of type T. Whoever composes the engine starts every system it needs
  // right after making the engine, so each exists from the first frame on.
  template <class T>
  T& addSystem();
  // The started subsystem of type T. Asking never starts one: a system that was not started is
  // a fault of the composition and throws, naming the type.
  template <class T>
  T& system();
  template <class T>
  T* findSystem() const;

  // One whole frame of `realDelta` seconds (see the frame order in the design notes).
  void step(double realDelta);
  // Application notifications, delivered to every active component that has the hook.
  void applicationPause(bool paused);
  void applicationQuit();
  bool quitRequested() const { return quitRequested_; }
  void requestQuit() { quitRequested_ = true; }
  // Runs `hook` as the engine goes, after its objects and systems, the latest added first: what
  // a game keeps beside the engine for as long as it runs (static tables, an event bus) ends there.
  void addShutdownHook(std::function<void()> hook) { shutdownHooks_.push_back(std::move(hook)); }

  // Objects.
  GameObject* createObject(const std::string& name, Transform* parent = nullptr);
  GameObject* instantiate(const Template& tpl, Transform* parent = nullptr);
  GameObject* instantiate(const Template& tpl, Vec3 position, Quat rotation, Transform* parent = nullptr);
  // Clones a live object (or a prototype) with all its components.
  GameObject* instantiate(GameObject& original, Transform* parent = nullptr);
  void destroy(GameObject* go, float delay = 0);
  void destroy(Component* c, float delay = 0);
  void dontDestroyOnLoad(GameObject* go);
  Scene& persistentScene() { return *persistent_; }

  GameObject* find(const std::string& nameOrPath) const;
  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag) const;
  template <class T>
  T* findObjectOfType() const;
  template <class T>
  std::vector<T*> findObjectsOfType() const;
  // Every live object, roots first then depth-first, scenes in load order.
  std::vector<GameObject*> allObjects(bool includeInactive = true) const;

  // A clone of `original` that is not yet in any scene (used by the loader for included templates).
  std::shared_ptr<GameObject> cloneDetached(GameObject& original);
  // Puts a detached tree into the world under `parent` (or the active scene) and activates it.
  GameObject* place(std::shared_ptr<GameObject> root, Transform* parent);

  // Internal: called by GameObject and Component on state changes.
  void activateTree(GameObject& go);
  void deactivateTree(GameObject& go, bool stopRoutines = true);
  void componentEnabled(Component& c);
  void componentDisabled(Component& c);
  void awakeAndEnable(Component& c);
  Scene& activeSceneOrDefault();
  std::vector<Scene*> loadedScenes() const;
  Scene& addScene(const std::string& name, const std::string& file);
  // Destroys every object of `scene` at once (hooks run) and forgets the scene.
  void unloadScene(Scene& scene);

 private:
  // A copy: a system made during a phase must not disturb the walk over the others.
  std::vector<EngineSystem*> systemsNow() const { return systemOrder_; }
  void runStartHooks();
  void runHookList(FrameHook hook);
  void finishDestruction();
  void destroyAllIn(Scene& scene);
  void destroyNow(GameObject& go);
  void destroyComponentNow(Component& c);
  void tickDelayedDestroys();
  void addToLists(Component& c);
  void removeFromLists(Component& c);
  void collectObjects(GameObject& go, bool includeInactive, std::vector<GameObject*>& out) const;
  std::vector<size_t> orderKey(const GameObject& go) const;
  // The components among `found` that allObjects(false) reaches, in its order and then in
  // each object's component order.
  std::vector<Component*> inWalkOrder(std::vector<Component*> found) const;
  template <class T>
  static bool isA(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
  }
  [[noreturn]] static void throwSystemMissing(const std::type_info& type);

  // First, so they are gone last: components may still reach the game's values as they go.
  EngineValues values_;
  // Next, so it is gone after the rest: every component below leaves it as it goes.
  mutable ComponentIndex components_;
  Time time_;
  Random random_;
  Settings settings_;
  ComponentRegistry registry_;
  RoutineScheduler routines_{time_};
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  int nextSceneHandle_ = 1;
  HookList lists_[kFrameHookLists];  // by listIndex(FrameHook)
  HookList startList_;
  std::vector<Ref<Object>> pendingDestroy_;
  struct DelayedDestroy {
    Ref<Object> target;
    double remaining;  // seconds of game time
  };
  std::vector<DelayedDestroy> delayedDestroy_;
  std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemOrder_;
  bool quitRequested_ = false;
  std::vector<std::function<void()>> shutdownHooks_;
};

template <class T>
T& Engine::system() {
  auto it = systems_.find(typeid(T));
  if (it == systems_.end()) throwSystemMissing(typeid(T));
  return static_cast<T&>(*it->second);
}

template <class T>
T& Engine::addSystem() {
  if (T* existing = findSystem<T>()) return *existing;
  auto s = std::make_unique<T>(*this);
  T& ref = *s;
  systems_[typeid(T)] = std::move(s);
  systemOrder_.push_back(&ref);
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
  return ref;
}

template <class T>
T* Engine::findSystem() const {
  auto it = systems_.find(typeid(T));
  return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T>
T* Engine::findObjectOfType() const {
  std::vector<Component*> found;
  components_.collect(typeid(T), &isA<T>, found);
  if (found.empty()) return nullptr;
  std::vector<Component*> ordered = inWalkOrder(std::move(found));
  return ordered.empty() ? nullptr : dynamic_cast<T*>(ordered.front());
}

template <class T>
std::vector<T*> Engine::findObjectsOfType() const {
  std::vector<Component*> found;
  components_.collect(typeid(T), &isA<T>, found);
  std::vector<T*> out;
  if (found.empty()) return out;
  for (Component* c : inWalkOrder(std::move(found))) out.push_back(dynamic_cast<T*>(c));
  return out;
}

}  // namespace ws
