#pragma once
// Fades and blocks a whole branch of the interface: `alpha` multiplies the alpha of everything
// under it, `interactable` off disables its buttons, toggles and sliders, and `blocksRaycasts`
// off lets pointer events through to whatever lies beneath.
#include "platform/scene/Component.h"

namespace ws {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether the controls on `go` may be used: every enabled group above them allows it.
  static bool allowsInteraction(const GameObject& go);
};

}  // namespace ws
