/*
 * Links a component to its owning object and, through it, to the engine. Changes of the enabled
 * flag are passed on to the engine only while the object is live and active and the component has
 * awoken. Routines run in the engine's scheduler; for those started by name, a factory and the
 * latest id are kept here.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentIndex.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

Component::~Component() {
  // Takes the component out of its index, which would otherwise still refer to it.
  if (index_) index_->remove(*this);
}

// These three need an owner; they do not check for one.
Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->isLive() && owner_->activeInHierarchy() && !isDestroyPending();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  // Set before the engine is told, so code it calls sees the new state. On an inactive object only
  // the flag changes.
  enabled_ = on;
  if (!owner_ || !owner_->isLive() || !owner_->activeInHierarchy() || !awoken_) return;
  if (on)
    engine().componentEnabled(*this);
  else
    engine().componentDisabled(*this);
}

RoutineId Component::startRoutine(Routine routine) {
  if (!owner_ || !owner_->isLive() || !owner_->activeInHierarchy()) {
    logWarning("routine not started: {} is inactive", owner_ ? owner_->name() : std::string("?"));
    // 0 means that nothing was started; stopRoutine() ignores it.
    return 0;
  }
  return engine().routines().start(*this, std::move(routine));
}

RoutineId Component::startRoutine(const std::string& name) {
  auto it = namedRoutines_.find(name);
  if (it == namedRoutines_.end()) {
    logError("routine \"{}\" is not defined on {}", name, owner_ ? owner_->name() : std::string("?"));
    return 0;
  }
  // The factory makes a fresh routine for each start. Starting a name again replaces its id, so
  // stopping by name reaches the latest start.
  RoutineId id = startRoutine(it->second());
  if (id) runningByName_[name] = id;
  return id;
}

void Component::stopRoutine(RoutineId id) {
  if (id && owner_) engine().routines().stop(id);
}

void Component::stopRoutine(const std::string& name) {
  auto it = runningByName_.find(name);
  if (it == runningByName_.end()) return;
  stopRoutine(it->second);
  runningByName_.erase(it);
}

void Component::stopAllRoutines() {
  // The engine may already be gone during shutdown; the names are forgotten either way.
  if (owner_ && Engine::exists()) engine().routines().stopAll(*this);
  runningByName_.clear();
}

void Component::defineRoutine(const std::string& name, std::function<Routine()> factory) {
  // Defining a name again replaces the factory for later starts only.
  namedRoutines_[name] = std::move(factory);
}

}  // namespace ws
