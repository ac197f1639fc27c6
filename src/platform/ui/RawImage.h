#pragma once
// A texture shown as it is, typically the picture a camera renders into (weapon previews).
#include <memory>

#include "platform/ui/Graphic.h"

namespace ws {

class Texture;

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  Vec4 uvRect{0, 0, 1, 1};  // x, y, width, height of the part shown (v down)

  void draw(QuadWriter& out, const UiRect& rect) override;
};

}  // namespace ws
