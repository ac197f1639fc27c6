#pragma once
// What a pointer event tells its handler. Positions are screen pixels with the origin at the
// bottom left and y up (the camera's screen space), so a drag upwards has a positive delta.y.
#include "platform/core/Math.h"

namespace ws {

class GameObject;

struct PointerEventData {
  enum class Button { Left = 0, Right = 1, Middle = 2 };

  int pointerId = 0;
  Button button = Button::Left;
  Vec2 position{0};
  Vec2 delta{0};  // movement since the pointer's previous frame
  Vec2 pressPosition{0};
  // Valid while the event is handled: the object under the pointer, the object hit by the
  // press, the one that took the press, and the one being dragged.
  GameObject* pointerEnter = nullptr;
  GameObject* rawPointerPress = nullptr;
  GameObject* pointerPress = nullptr;
  GameObject* pointerDrag = nullptr;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
};

}  // namespace ws
