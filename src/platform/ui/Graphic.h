#pragma once
// Base of everything the interface draws (images, raw images, texts): a colour, whether it
// catches the pointer, and a tint that controls set to show their state.
#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace ws {

class QuadWriter;
class RectTransform;

class Graphic : public Component {
 public:
  Vec4 color{1};
  bool raycastTarget = true;
  // Multiplied with `color` when drawn; set by buttons and toggles (pressed, disabled), not content.
  Vec4 tint{1};

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
  Vec4 drawColor() const { return color * tint; }
  RectTransform& rectTransform() const;

  // Writes the quads of this graphic for its rectangle `rect` (own space).
  virtual void draw(QuadWriter& out, const UiRect& rect) = 0;
  // Whether a point of its own space catches the pointer.
  virtual bool hitTest(Vec2 local, const UiRect& rect) const { return rect.contains(local); }
};

}  // namespace ws
