#pragma once
// A behaviour or piece of data on a game object. Override only the hooks you need.
#include <functional>
#include <map>
#include <string>

#include "platform/scene/Hooks.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace ws {

class Engine;
class GameObject;
class Transform;
class ComponentType;
struct Collision;
class Collider;
class ComponentIndex;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;
  const ComponentType* type() const { return type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Lifecycle hooks, called by the engine.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}
  // Contacts, called in the physics step by the physics world.
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}

  // Timed routines owned by this component: they stop when its object is destroyed or
  // deactivated, or on stopAllRoutines().
  RoutineId startRoutine(Routine routine);
  RoutineId startRoutine(const std::string& name);
  void stopRoutine(RoutineId id);
  void stopRoutine(const std::string& name);
  void stopAllRoutines();
  // Makes a routine startable by name.
  void defineRoutine(const std::string& name, std::function<Routine()> factory);

  template <class T>
  T* getComponent() const;

 private:
  friend class Engine;
  friend class GameObject;
  friend class ComponentRegistry;
  friend class ComponentIndex;
  GameObject* owner_ = nullptr;
  ComponentIndex* index_ = nullptr;
  int indexGroup_ = -1;
  int indexSlot_ = -1;
  const ComponentType* type_ = nullptr;
  uint32_t hooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
  int hookSlots_[kFrameHookLists] = {-1, -1, -1};  // by listIndex(FrameHook)
  int startSlot_ = -1;
  std::map<std::string, std::function<Routine()>> namedRoutines_;
  std::map<std::string, RoutineId> runningByName_;
};

}  // namespace ws
