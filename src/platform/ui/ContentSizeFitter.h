#pragma once
// Sizes its element to what it holds: the children of its layout group (a scroll view's
// content) or its text.
#include "platform/scene/Component.h"

namespace ws {

class ContentSizeFitter : public Component {
 public:
  enum class Fit { Unconstrained = 0, PreferredSize = 2 };

  Fit horizontalFit = Fit::Unconstrained;
  Fit verticalFit = Fit::Unconstrained;

  // Called by the layout pass before the element is laid out.
  void fit();
};

}  // namespace ws
