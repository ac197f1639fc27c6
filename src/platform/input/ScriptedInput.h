#pragma once
// Input played from a script, for tests and the demo bot. Its events go through the same path
// as the desktop's. Each step takes at least one frame, in order:
//   input.scripted().press({960, 540}).dragBy({200, 0}, 10).release().tapKey(Key::Space);
// Positions are screen pixels with the origin at the bottom left.
#include <deque>
#include <vector>

#include "platform/input/InputEvent.h"

namespace ws {

class ScriptedInput {
 public:
  // Moves the pointer to `position` and presses `button` there (one frame).
  ScriptedInput& press(Vec2 position, int button = 0);
  // Lets go of `button` where the pointer is (one frame).
  ScriptedInput& release(int button = 0);
  // Moves the pointer by `delta` in equal steps over `frames` frames.
  ScriptedInput& dragBy(Vec2 delta, int frames = 1);
  // Moves the pointer to `position` in equal steps over `frames` frames.
  ScriptedInput& moveTo(Vec2 position, int frames = 1);
  // Press and release at `position` on two frames in a row.
  ScriptedInput& tap(Vec2 position, int button = 0);
  ScriptedInput& keyDown(Key key);
  ScriptedInput& keyUp(Key key);
  // Holds `key` down for `frames` frames, then lets go.
  ScriptedInput& tapKey(Key key, int frames = 1);
  ScriptedInput& wait(int frames);

  bool idle() const { return steps_.empty(); }
  void clear() { steps_.clear(); }

  // This frame's events, given where the pointer is now.
  void nextFrame(Vec2 pointer, std::vector<InputEvent>& out);

 private:
  struct Step {
    enum class Kind { Press, Release, Move, MoveBy, KeyDown, KeyUp, Wait } kind;
    Vec2 vec{0};
    int frames = 1;
    int button = 0;
    Key key = Key::None;
    // Filled when a move starts.
    int done = 0;
    Vec2 from{0};
  };
  ScriptedInput& add(Step s);
  std::deque<Step> steps_;
};

}  // namespace ws
