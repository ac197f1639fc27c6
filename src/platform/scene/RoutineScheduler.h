#pragma once
// Runs the timed routines of all components: resumes each when its wait is over.
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace ws {

class Component;
class Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  // Runs `r` up to its first wait, then keeps it. Returns 0 if it finished at once.
  RoutineId start(Component& owner, Routine r);
  void stop(RoutineId id);
  void stopAll(const Component& owner);
  bool isRunning(RoutineId id) const;
  // Frame step: waits on frames, game and real seconds, conditions and child routines.
  void tick();
  // End of the frame: routines waiting for it.
  void tickEndOfFrame();
  void clear();
  size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    RoutineId id;
    Ref<Component> owner;
    const Component* ownerRaw;
    Routine::Handle handle;
    bool stopped = false;
    int64_t waitFrame = 0;
    double deadline = 0;
  };
  // Resumes the routine; returns false when it finished.
  bool resume(Entry& e);
  void armWait(Entry& e);
  bool ready(Entry& e, bool endOfFrame);
  void runPass(bool endOfFrame);
  void sweep();

  const Time& time_;
  std::vector<Entry> entries_;
  std::vector<Entry> added_;
  RoutineId nextId_ = 1;
  bool ticking_ = false;
  int resumeDepth_ = 0;
};

}  // namespace ws
