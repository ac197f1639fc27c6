#pragma once
// A sprite (or a plain colour when it has none) stretched over the element's rectangle, either
// whole or filled in part: left to right, bottom to top, or round the centre like a clock hand
// (the hint button drains that way).
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace ws {

class Texture;

class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
  // Where a fill starts. Horizontal: Left, Right; vertical: Bottom, Top (as 0, 1); radial:
  // Bottom, Right, Top, Left.
  enum class Origin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  std::shared_ptr<Texture> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Loads the sprite from a resource path ("Icon/Deer" is Resources/Icon/Deer.png).
  void setSprite(const std::string& resourcePath);
  // Sizes the rectangle to the sprite's pixels.
  void setNativeSize();

  void draw(QuadWriter& out, const UiRect& rect) override;

 private:
  UiRect drawnRect(const UiRect& rect) const;
  void drawPart(QuadWriter& out, const UiRect& whole, const UiRect& part, Vec4 color);
  void drawLinearFill(QuadWriter& out, const UiRect& rect, Vec4 color);
  void drawRadialFill(QuadWriter& out, const UiRect& rect, Vec4 color);
};

}  // namespace ws
