#pragma once
// The root of an interface drawn over the 3D view. A root canvas is laid out from its reference
// resolution (1920 x 1080): the screen is matched by width and height in the proportion
// `matchWidthOrHeight` (0 width, 1 height), so positions and sizes are in canvas units whatever
// the window size. Canvases draw in order of `sortingOrder`; a canvas inside another canvas is
// an ordinary group of elements of the outer one.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace ws {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  bool scaleWithScreenSize = true;  // false: one canvas unit is one pixel
  // The whole reference rectangle fits on any screen shape (the match is then not used): a
  // narrow window widens nothing off its sides, a wide one pushes nothing off its top.
  bool expandToFit = false;

  float scaleFactor(Vec2 screen) const;
  Vec2 canvasSize(Vec2 screen) const { return screen / scaleFactor(screen); }
  bool isRootCanvas() const;
  // Sizes the root for the screen and puts it at the screen's centre (world positions of its
  // elements are screen pixels, y up); returns the canvas-to-screen matrix.
  Mat4 layoutRoot(Vec2 screen);

  void onEnable() override;
  void onDisable() override;
};

}  // namespace ws
