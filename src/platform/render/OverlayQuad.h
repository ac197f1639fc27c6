#pragma once
// What the interface hands the renderer each frame: screen-space quads drawn over the 3D view
// in order. Coordinates are window pixels with the origin at the top left.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace ws {

class Texture;

struct OverlayQuad {
  Vec2 min{0}, max{0};           // pixel rectangle
  Vec2 uvMin{0, 0}, uvMax{1, 1};  // texture rectangle (v down)
  Vec4 color{1};                  // multiplied with the texture
  std::shared_ptr<Texture> texture;  // null: plain colour
  Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};  // x0, y0, x1, y1 in pixels (masks)
  // Optional corner positions for rotated quads (top-left, top-right, bottom-right, bottom-left);
  // used when `rotated` is set, otherwise min/max make the rectangle.
  bool rotated = false;
  Vec2 corners[4];
};

using OverlayList = std::vector<OverlayQuad>;
// A source of overlay quads, asked once per rendered frame, in order of `order` (canvas order).
using OverlaySource = std::function<void(OverlayList&, int screenWidth, int screenHeight)>;

}  // namespace ws
