#pragma once
// A timeline of tweens, intervals and callbacks that plays as one tween. Its children are
// placed when the sequence is built (append, join, insert, prepend); each one starts, reads its
// start value and completes when the timeline reaches it. Killing the sequence kills them all.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace ws {

class SequenceCore : public TweenCore {
 public:
  SequenceCore();

  // Each returns false, logs why and changes nothing when the piece cannot be placed: the
  // sequence has started, or the tween is empty, killed, playing or in another sequence.
  bool append(const std::shared_ptr<TweenCore>& tween);
  bool join(const std::shared_ptr<TweenCore>& tween);  // at the start of the last piece placed
  bool insert(float at, const std::shared_ptr<TweenCore>& tween);
  bool prepend(const std::shared_ptr<TweenCore>& tween);
  bool appendInterval(float seconds);
  bool prependInterval(float seconds);
  bool appendCallback(std::function<void()> callback);
  bool insertCallback(float at, std::function<void()> callback);

  size_t pieceCount() const { return entries_.size(); }

 protected:
  void applyPosition(float position, int loop, bool callbacks) override;
  void rewind() override;
  void markKilled() override;

 private:
  struct Entry {
    float start = 0;
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> callback;
    bool fired = false;
  };

  bool canEdit(const char* what) const;
  bool canAdopt(const std::shared_ptr<TweenCore>& tween, const char* what) const;
  void place(float at, const std::shared_ptr<TweenCore>& tween);
  void placeCallback(float at, std::function<void()> callback);
  void addEntry(Entry entry, bool atFront);
  void shiftAll(float seconds);
  void runTimeline(float to, bool callbacks);
  void runForward(float to, bool callbacks);
  void runBackward(float to, bool callbacks);
  void jumpToStart();

  std::vector<Entry> entries_;  // ordered by start time, then by placement
  float lastPlaced_ = 0;        // where join puts the next piece
  float timeline_ = 0;          // timeline position shown last
  int shownLoop_ = 0;
};

}  // namespace ws
