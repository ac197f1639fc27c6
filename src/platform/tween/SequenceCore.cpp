/*
 * Builds and plays a timeline of tweens and callbacks. Building calls pass canEdit() or
 * canAdopt(), then keep entries_ sorted by start time and the duration up to date. In play,
 * applyPosition() turns a position into a point on the timeline, and runTimeline() walks the
 * entries forward or backward to it, seeking the pieces. timeline_, shownLoop_ and the fired flags
 * remember what has been shown, so the next step knows where it starts.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace ws {

SequenceCore::SequenceCore() : TweenCore(0) {
  // The pieces carry their own easing; the timeline itself runs evenly unless asked otherwise.
  ease = Ease::Linear;
}

bool SequenceCore::canEdit(const char* what) const {
  if (isKilled() || hasStarted() || isSequenced()) {
    logWarning("tween sequence: cannot {} once the sequence has started, been killed or been placed in "
               "another sequence; build it completely first",
               what);
    return false;
  }
  return true;
}

bool SequenceCore::canAdopt(const std::shared_ptr<TweenCore>& tween, const char* what) const {
  if (!canEdit(what)) return false;
  const char* reason = nullptr;
  // Emptiness is tested first because the later tests use the pointer.
  if (!tween) reason = "the tween is empty";
  else if (tween.get() == this) reason = "a sequence cannot contain itself";
  else if (tween->isKilled()) reason = "the tween has been killed";
  else if (tween->isSequenced()) reason = "the tween is already in a sequence";
  else if (tween->hasStarted()) reason = "the tween has already started playing";
  if (!reason) return true;
  logWarning("tween sequence: cannot {}: {} (expected a new tween made this frame)", what, reason);
  return false;
}

bool SequenceCore::append(const std::shared_ptr<TweenCore>& tween) {
  if (!canAdopt(tween, "append a tween")) return false;
  place(duration(), tween);
  return true;
}

bool SequenceCore::join(const std::shared_ptr<TweenCore>& tween) {
  if (!canAdopt(tween, "join a tween")) return false;
  // lastPlaced_ includes the last piece's delay: after a piece appended at 2 s with a delay of 0.5
  // s, a joined one starts from 2.5 s.
  place(lastPlaced_, tween);
  return true;
}

bool SequenceCore::insert(float at, const std::shared_ptr<TweenCore>& tween) {
  if (!canAdopt(tween, "insert a tween")) return false;
  place(std::max(at, 0.0f), tween);
  return true;
}

bool SequenceCore::prepend(const std::shared_ptr<TweenCore>& tween) {
  if (!canAdopt(tween, "prepend a tween")) return false;
  // Comes before fullDuration() is read, so the shift is measured for a single play.
  if (tween->loops() == kInfiniteLoops) tween->setLoops(1, tween->loopType());
  // Shifting before the new entry is added keeps the new piece itself from moving.
  shiftAll(tween->fullDuration());
  Entry e;
  e.start = tween->delay;
  e.tween = tween;
  tween->delay = 0;
  tween->autoKill = false;
  tween->parent_ = this;
  lastPlaced_ = e.start;
  addEntry(std::move(e), true);
  return true;
}

bool SequenceCore::appendInterval(float seconds) {
  if (!canEdit("append an interval")) return false;
  // A join after an interval starts with the gap, an append after it: a gap of 2 s at 3 s puts
  // them at 3 s and 5 s.
  lastPlaced_ = duration();
  setDuration(duration() + std::max(seconds, 0.0f));
  return true;
}

bool SequenceCore::prependInterval(float seconds) {
  if (!canEdit("prepend an interval")) return false;
  shiftAll(std::max(seconds, 0.0f));
  return true;
}

bool SequenceCore::appendCallback(std::function<void()> callback) {
  if (!canEdit("append a callback")) return false;
  placeCallback(duration(), std::move(callback));
  return true;
}

bool SequenceCore::insertCallback(float at, std::function<void()> callback) {
  if (!canEdit("insert a callback")) return false;
  placeCallback(std::max(at, 0.0f), std::move(callback));
  return true;
}

void SequenceCore::place(float at, const std::shared_ptr<TweenCore>& tween) {
  if (tween->loops() == kInfiniteLoops) {
    logWarning("tween sequence: a tween with endless loops plays once inside a sequence; loop the sequence instead");
    tween->setLoops(1, tween->loopType());
  }
  // The piece's own delay becomes part of its place on the timeline.
  at += tween->delay;
  tween->delay = 0;
  // A finished piece must stay usable, since a loop or a move backward seeks it again.
  tween->autoKill = false;
  tween->parent_ = this;
  lastPlaced_ = at;
  Entry e;
  e.start = at;
  e.tween = tween;
  addEntry(std::move(e), false);
  // A piece that ends inside the timeline leaves its length alone: 1 s inserted at 0 into 5 s
  // still gives 5 s.
  setDuration(std::max(duration(), at + tween->fullDuration()));
}

void SequenceCore::placeCallback(float at, std::function<void()> callback) {
  lastPlaced_ = at;
  Entry e;
  e.start = at;
  e.callback = std::move(callback);
  addEntry(std::move(e), false);
  // A callback beyond the end stretches the timeline, so that play reaches it.
  setDuration(std::max(duration(), at));
}

void SequenceCore::addEntry(Entry entry, bool atFront) {
  auto byStart = [](const Entry& a, const Entry& b) { return a.start < b.start; };
  // Among equal start times, a front entry goes before the others and a normal one after them, so
  // pieces placed at the same time run in the order they were added.
  auto it = atFront ? std::lower_bound(entries_.begin(), entries_.end(), entry, byStart)
                    : std::upper_bound(entries_.begin(), entries_.end(), entry, byStart);
  entries_.insert(it, std::move(entry));
}

// Moving all starts equally keeps the entries sorted, and moving lastPlaced_ too keeps a later
// join beside the same piece.
void SequenceCore::shiftAll(float seconds) {
  for (Entry& e : entries_) e.start += seconds;
  lastPlaced_ += seconds;
  setDuration(duration() + seconds);
}

void SequenceCore::applyPosition(float position, int loop, bool callbacks) {
  // An eased fraction of 0.25 on a 4 s timeline means the point at 1 s.
  const float to = easedAt(position, loop) * duration();
  if (loop != shownLoop_) {
    // A restarting loop begins from the start state; going back a loop begins from the end.
    if (loopType() == LoopType::Restart) {
      // Both jumps run without callbacks; they just set the state from which the new loop is
      // played.
      if (loop > shownLoop_) jumpToStart();
      else runTimeline(duration(), false);
    }
    shownLoop_ = loop;
  }
  runTimeline(to, callbacks);
}

void SequenceCore::rewind() {
  jumpToStart();
  shownLoop_ = 0;
}

void SequenceCore::markKilled() {
  // The pieces are marked as well, so their own handles report the kill.
  TweenCore::markKilled();
  for (Entry& e : entries_)
    if (e.tween) e.tween->markKilled();
}

void SequenceCore::jumpToStart() {
  runBackward(0, false);
  timeline_ = 0;
  // runBackward(0) clears callbacks placed after 0; this also clears those at exactly 0, which
  // would otherwise not run in the next loop.
  for (Entry& e : entries_) e.fired = false;
}

void SequenceCore::runTimeline(float to, bool callbacks) {
  const float from = timeline_;
  // Stored before the walk, so a callback that moves the sequence starts from the new point.
  timeline_ = to;
  // Equal positions go forward, so a callback at 0 runs when the first position shown is 0.
  if (to >= from) runForward(to, callbacks);
  else runBackward(to, callbacks);
}

void SequenceCore::runForward(float to, bool callbacks) {
  const unsigned epoch = root().epoch();
  for (Entry& e : entries_) {
    // The entries are sorted, so the rest start later still.
    if (to < e.start) break;
    if (e.tween) {
      // Converts to the piece's own time: at 3.5 s, a piece placed at 2 s is sought to 1.5 s.
      if (!e.tween->isComplete()) e.tween->seek(to - e.start, callbacks);
    } else if (!e.fired) {
      // Marked before the call, so a callback that re-enters the timeline does not run twice. A
      // silent pass marks it too.
      e.fired = true;
      if (callbacks && e.callback) e.callback();
    }
    // A callback may have killed the sequence or changed the root's epoch; the walk then stops
    // instead of overwriting the newer state.
    if (isKilled() || root().epoch() != epoch) return;
  }
}

void SequenceCore::runBackward(float to, bool callbacks) {
  const unsigned epoch = root().epoch();
  // Goes from last to first, so where several pieces move the same value, the earliest one writes
  // last and its state remains.
  for (size_t i = entries_.size(); i-- > 0;) {
    Entry& e = entries_[i];
    if (!e.tween) {
      if (to < e.start) e.fired = false;
      continue;
    }
    TweenCore& t = *e.tween;
    // A piece that has not started has changed nothing to undo.
    if (!t.hasStarted()) continue;
    // With no length there is nothing to seek; clearing the flag lets the piece run again on the
    // way forward.
    if (t.duration() <= 0) {
      if (to < e.start) t.complete_ = false;
      continue;
    }
    // A piece that starts after the target goes back to its own start: 1 s against a start of 2 s
    // gives 0, not -1.
    const float local = std::max(to - e.start, 0.0f);
    if (t.isComplete() || t.elapsed() > local) t.seek(local, callbacks);
    if (isKilled() || root().epoch() != epoch) return;
  }
}

}  // namespace ws
