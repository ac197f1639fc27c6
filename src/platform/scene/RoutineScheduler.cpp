/*
 * Drives coroutines through their waits. start runs a routine to its first wait and stores it;
 * tick and tickEndOfFrame then go through the stored entries and resume those whose wait is over,
 * and armWait notes the next wait. While a pass runs, new routines collect in added_ and a stop
 * only sets a flag; sweep afterwards destroys the stopped coroutines and merges the new ones. The
 * scheduler owns the handles it stores.
 */
#include "platform/scene/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ws {

RoutineScheduler::~RoutineScheduler() { clear(); }

RoutineId RoutineScheduler::start(Component& owner, Routine r) {
  Routine::Handle h = r.release();
  if (!h) return 0;
  Entry e{nextId_++, Ref<Component>(&owner), &owner, h};
  bool alive = false;
  try {
    alive = resume(e);
  } catch (const ContentError&) {
    // The handle is not in a list yet, so nothing else would destroy it.
    h.destroy();
    throw;
  }
  if (!alive) {
    h.destroy();
    return 0;
  }
  RoutineId id = e.id;
  (ticking_ ? added_ : entries_).push_back(e);
  return id;
}

bool RoutineScheduler::resume(Entry& e) {
  ++resumeDepth_;
  e.handle.resume();
  --resumeDepth_;
  // An exception that leaves the coroutine body does not come out of handle.resume(): the promise
  // stores it and the routine ends.
  auto& p = e.handle.promise();
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const ContentError&) {
      throw;  // broken content stops the run, as it does in any hook
    } catch (const std::exception& ex) {
      logError("routine on {} failed: {}", e.ownerRaw->gameObject().name(), ex.what());
    } catch (...) {
      logError("routine on {} failed", e.ownerRaw->gameObject().name());
    }
    return false;
  }
  if (e.handle.done()) return false;
  armWait(e);
  return true;
}

void RoutineScheduler::armWait(Entry& e) {
  auto& p = e.handle.promise();
  e.waitFrame = time_.frameCount();
  if (p.wait.kind == Wait::Kind::GameSeconds) e.deadline = time_.timeAsDouble() + p.wait.duration;
  if (p.wait.kind == Wait::Kind::RealSeconds) e.deadline = time_.unscaledTimeAsDouble() + p.wait.duration;
  // The child starts right here under its parent's owner, but with its own id. Even if it finishes
  // at once, the parent stays suspended until a later tick.
  if (p.wait.kind == Wait::Kind::Child && p.pendingChild) {
    Routine::Handle child = p.pendingChild;
    p.pendingChild = nullptr;
    Entry c{nextId_++, e.owner, e.ownerRaw, child};
    bool alive = false;
    try {
      alive = resume(c);
    } catch (const ContentError&) {
      child.destroy();
      throw;
    }
    if (alive)
      (ticking_ ? added_ : entries_).push_back(c);
    else
      child.destroy();  // done flag is already set by the final suspend
  }
}

bool RoutineScheduler::ready(Entry& e, bool endOfFrame) {
  const Wait& w = e.handle.promise().wait;
  if (endOfFrame) return w.kind == Wait::Kind::EndOfFrame;
  if (w.kind == Wait::Kind::EndOfFrame) return false;
  // The flag is shared, so it can be read after the child's coroutine is destroyed. It is also set
  // when the child ended with an exception.
  if (w.kind == Wait::Kind::Child) return *w.childDone;
  // A wait armed in frame 10 is over in frame 11 at the earliest, even with a duration of 0.
  if (time_.frameCount() <= e.waitFrame) return false;
  switch (w.kind) {
    case Wait::Kind::NextFrame: return true;
    // The margin absorbs rounding: 1.5 seconds armed at 10.0 give a deadline of 11.5, which
    // 11.4999995 already meets.
    case Wait::Kind::GameSeconds: return time_.timeAsDouble() + 1e-6 >= e.deadline;
    case Wait::Kind::RealSeconds: return time_.unscaledTimeAsDouble() + 1e-6 >= e.deadline;
    case Wait::Kind::Until: return !w.condition || w.condition();
    default: return false;
  }
}

void RoutineScheduler::runPass(bool endOfFrame) {
  ticking_ = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.stopped) continue;
    Component* owner = e.owner.get();
    // A routine whose object is found inactive ends for good instead of pausing. The component's
    // enabled state is not tested here.
    if (!owner || !owner->gameObject().activeInHierarchy() || owner->isDestroyPending()) {
      e.stopped = true;
      continue;
    }
    if (!ready(e, endOfFrame)) continue;
    Entry copy = e;  // resume may stop routines; keep working on a stable copy
    bool alive = false;
    try {
      alive = resume(copy);
    } catch (const ContentError&) {
      // The run stops here: leave the scheduler whole for the engine's tear-down.
      entries_[i].stopped = true;
      ticking_ = false;
      sweep();
      throw;
    }
    Entry& again = entries_[i];
    // armWait wrote the new wait times into the copy. The stopped flag is not copied back, so a
    // stop made during the resume holds.
    again.waitFrame = copy.waitFrame;
    again.deadline = copy.deadline;
    if (!alive) again.stopped = true;
  }
  ticking_ = false;
  sweep();
}

void RoutineScheduler::tick() { runPass(false); }
void RoutineScheduler::tickEndOfFrame() { runPass(true); }

void RoutineScheduler::sweep() {
  for (auto& e : entries_)
    if (e.stopped && e.handle) {
      e.handle.destroy();
      e.handle = nullptr;
    }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                 entries_.end());
  // Entries stopped while still in added_ move over too; passes skip them and the next sweep
  // destroys them.
  for (auto& a : added_) entries_.push_back(a);
  added_.clear();
}

void RoutineScheduler::stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id) e.stopped = true;
  for (auto& e : added_)
    if (e.id == id) e.stopped = true;
  // sweep destroys coroutines, which must not happen to one that is running, so a stop from inside
  // a routine leaves the entry for a later sweep.
  if (!ticking_ && resumeDepth_ == 0) sweep();
}

void RoutineScheduler::stopAll(const Component& owner) {
  // Compares raw addresses because the owner Ref reads as empty once the component is destroyed.
  for (auto& e : entries_)
    if (e.ownerRaw == &owner) e.stopped = true;
  for (auto& e : added_)
    if (e.ownerRaw == &owner) e.stopped = true;
  if (!ticking_ && resumeDepth_ == 0) sweep();
}

bool RoutineScheduler::isRunning(RoutineId id) const {
  for (auto& e : entries_)
    if (e.id == id && !e.stopped) return true;
  for (auto& e : added_)
    if (e.id == id && !e.stopped) return true;
  return false;
}

void RoutineScheduler::clear() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
  for (auto& e : added_)
    if (e.handle) e.handle.destroy();
  entries_.clear();
  added_.clear();
}

}  // namespace ws
