/*
 * Resizes an element, on the axes that are not Unconstrained, to the preferred size of its enabled
 * layout group or else of its text.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ws {

void ContentSizeFitter::fit() {
  if (horizontalFit == Fit::Unconstrained && verticalFit == Fit::Unconstrained) return;
  RectTransform& rt = RectTransform::of(gameObject());
  // Starting from the current size means an element with neither group nor text keeps its size.
  Vec2 preferred = rt.size();
  if (auto* group = getComponent<LayoutGroup>(); group && group->enabled()) {
    preferred = group->preferredSize();
  } else if (auto* text = getComponent<Text>()) {
    if (horizontalFit != Fit::Unconstrained) preferred.x = text->preferredWidth();
    if (verticalFit != Fit::Unconstrained) {
      // The new width is applied before the height is measured, since wrapped text needs more
      // lines, and so more height, in a narrower box.
      if (horizontalFit != Fit::Unconstrained) rt.setSizeWithCurrentAnchors(0, preferred.x);
      preferred.y = text->preferredHeight();
    }
  }
  if (horizontalFit != Fit::Unconstrained) rt.setSizeWithCurrentAnchors(0, preferred.x);
  if (verticalFit != Fit::Unconstrained) rt.setSizeWithCurrentAnchors(1, preferred.y);
}

}  // namespace ws
