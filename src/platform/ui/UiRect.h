#pragma once
// An axis-aligned rectangle of the interface (canvas units or screen pixels, y up).
#include <algorithm>

#include "platform/core/Math.h"

namespace ws {

struct UiRect {
  Vec2 min{0}, max{0};

  static UiRect fromSize(Vec2 position, Vec2 size) { return {position, position + size}; }
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  UiRect intersect(const UiRect& o) const {
    UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
    if (r.max.x < r.min.x) r.max.x = r.min.x;
    if (r.max.y < r.min.y) r.max.y = r.min.y;
    return r;
  }
  // The point at normalised position `t` (0,0 bottom left, 1,1 top right).
  Vec2 at(Vec2 t) const { return min + size() * t; }
  bool operator==(const UiRect&) const = default;
};

}  // namespace ws
