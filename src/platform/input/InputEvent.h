#pragma once
// One thing that happened at the keyboard, mouse or touch screen. The desktop's events and the
// scripted source both arrive as these, so tests and the demo bot go the players' way.
// Positions are screen pixels with the origin at the bottom left.
#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace ws {

struct InputEvent {
  enum class Kind { PointerMove, PointerDown, PointerUp, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Scroll,
                    GamepadAxis, GamepadDown, GamepadUp };
  Kind kind = Kind::PointerMove;
  Vec2 position{0};
  int button = 0;  // mouse button: 0 primary, 1 secondary, 2 middle
  int finger = 0;  // touch finger id
  Key key = Key::None;
  Vec2 scroll{0};

  static InputEvent pointerMove(Vec2 p) { return make(Kind::PointerMove, p); }
  static InputEvent pointerDown(Vec2 p, int button = 0) { return make(Kind::PointerDown, p, button); }
  static InputEvent pointerUp(Vec2 p, int button = 0) { return make(Kind::PointerUp, p, button); }
  static InputEvent touchDown(int finger, Vec2 p) { return make(Kind::TouchDown, p, 0, finger); }
  static InputEvent touchMove(int finger, Vec2 p) { return make(Kind::TouchMove, p, 0, finger); }
  static InputEvent touchUp(int finger, Vec2 p) { return make(Kind::TouchUp, p, 0, finger); }
  static InputEvent keyDown(Key k) {
    InputEvent e = make(Kind::KeyDown, Vec2(0));
    e.key = k;
    return e;
  }
  static InputEvent keyUp(Key k) {
    InputEvent e = make(Kind::KeyUp, Vec2(0));
    e.key = k;
    return e;
  }
  // A game controller's axis (GamepadMapper::Axis) at `value` (-1 to 1, triggers 0 to 1).
  static InputEvent gamepadAxis(int axis, float value) {
    InputEvent e = make(Kind::GamepadAxis, Vec2(0), axis);
    e.scroll = Vec2(value, 0);
    return e;
  }
  static InputEvent gamepadButton(int button, bool down) {
    return make(down ? Kind::GamepadDown : Kind::GamepadUp, Vec2(0), button);
  }
  static InputEvent scrolled(Vec2 amount) {
    InputEvent e = make(Kind::Scroll, Vec2(0));
    e.scroll = amount;
    return e;
  }

 private:
  static InputEvent make(Kind k, Vec2 p, int button = 0, int finger = 0) {
    InputEvent e;
    e.kind = k;
    e.position = p;
    e.button = button;
    e.finger = finger;
    return e;
  }
};

}  // namespace ws
