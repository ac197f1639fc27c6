/*
 * Plays a queue of input steps, one at a time, as ordinary input events. The builder calls append
 * steps through add, and nextFrame works on the front step, emitting its events and removing it
 * once its frames are used up.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace ws {

ScriptedInput& ScriptedInput::add(Step s) {
  // At least one frame, since nextFrame divides by this count.
  s.frames = std::max(s.frames, 1);
  steps_.push_back(s);
  return *this;
}

ScriptedInput& ScriptedInput::press(Vec2 position, int button) {
  return add({Step::Kind::Press, position, 1, button});
}

ScriptedInput& ScriptedInput::release(int button) { return add({Step::Kind::Release, Vec2(0), 1, button}); }

ScriptedInput& ScriptedInput::dragBy(Vec2 delta, int frames) { return add({Step::Kind::MoveBy, delta, frames}); }

ScriptedInput& ScriptedInput::moveTo(Vec2 position, int frames) { return add({Step::Kind::Move, position, frames}); }

ScriptedInput& ScriptedInput::tap(Vec2 position, int button) { return press(position, button).release(button); }

ScriptedInput& ScriptedInput::keyDown(Key key) {
  Step s{Step::Kind::KeyDown};
  s.key = key;
  return add(s);
}

ScriptedInput& ScriptedInput::keyUp(Key key) {
  Step s{Step::Kind::KeyUp};
  s.key = key;
  return add(s);
}

ScriptedInput& ScriptedInput::tapKey(Key key, int frames) {
  keyDown(key);
  // With frames at 3 the key goes down, two frames pass, and it comes up on the fourth, so it is
  // held for three. A wait of 0 would be raised to 1, hence the test.
  if (frames > 1) wait(frames - 1);
  return keyUp(key);
}

ScriptedInput& ScriptedInput::wait(int frames) { return add({Step::Kind::Wait, Vec2(0), frames}); }

void ScriptedInput::nextFrame(Vec2 pointer, std::vector<InputEvent>& out) {
  if (steps_.empty()) return;
  Step& s = steps_.front();
  switch (s.kind) {
    case Step::Kind::Press:
      out.push_back(InputEvent::pointerMove(s.vec));
      out.push_back(InputEvent::pointerDown(s.vec, s.button));
      break;
    case Step::Kind::Release:
      out.push_back(InputEvent::pointerUp(pointer, s.button));
      break;
    case Step::Kind::Move:
    case Step::Kind::MoveBy: {
      // The start is read when the move begins, not when it was scripted, because earlier steps
      // may have moved the pointer.
      if (s.done == 0) s.from = pointer;
      Vec2 to = s.kind == Step::Kind::Move ? s.vec : s.from + s.vec;
      // Counting from done + 1 makes the last frame land on the goal: a drag of 200 over 10 frames
      // is at 20 after the first and 200 after the tenth.
      float t = static_cast<float>(s.done + 1) / static_cast<float>(s.frames);
      out.push_back(InputEvent::pointerMove(s.from + (to - s.from) * t));
      break;
    }
    case Step::Kind::KeyDown:
      out.push_back(InputEvent::keyDown(s.key));
      break;
    case Step::Kind::KeyUp:
      out.push_back(InputEvent::keyUp(s.key));
      break;
    case Step::Kind::Wait:
      break;
  }
  // s refers to the front step, so it must not be used after the pop.
  if (++s.done >= s.frames) steps_.pop_front();
}

}  // namespace ws
