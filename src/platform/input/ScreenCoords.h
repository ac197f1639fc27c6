#pragma once
// Input gives screen points in pixels with the origin at the bottom left (y grows upwards), as
// the game's touch code expects. The interface draws in window pixels from the top left.
// These two convert between them for a screen `height` pixels tall.
#include "platform/core/Math.h"

namespace ws {

struct ScreenCoords {
  static Vec2 toTopLeft(Vec2 bottomLeft, float height) { return {bottomLeft.x, height - bottomLeft.y}; }
  static Vec2 toBottomLeft(Vec2 topLeft, float height) { return {topLeft.x, height - topLeft.y}; }
  // A movement flips only its vertical sign.
  static Vec2 deltaToTopLeft(Vec2 delta) { return {delta.x, -delta.y}; }
};

}  // namespace ws
