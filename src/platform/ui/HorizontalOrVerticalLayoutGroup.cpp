/*
 * Lines children up along one axis and aligns each of them on the other, with the same code for
 * rows and columns: `along` is the axis of the row and `across` the other. arrange() first
 * collects the sizes, since the total must be known before the first child can be aligned, then
 * places the children one after another.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace ws {

void HorizontalOrVerticalLayoutGroup::arrange(const UiRect& rect) {
  const std::vector<RectTransform*>& children = arrangedChildren();
  if (children.empty()) return;
  int along = vertical_ ? 1 : 0;
  int across = 1 - along;
  float n = static_cast<float>(children.size());
  float available = rect.size()[along] - paddingTotal(along);
  float crossAvailable = rect.size()[across] - paddingTotal(across);

  std::vector<float>& sizes = sizes_;
  sizes.clear();
  for (RectTransform* c : children) {
    float own = c->rectWithin(rect).size()[along];
    // Equal shares need both control and expand: 320 available, spacing 10 and 3 children give
    // (320 - 20) / 3 = 100 each. Gaps wider than the space give 0, not a negative size.
    sizes.push_back(controls(along) && expands(along) ? std::max(0.0f, (available - spacing * (n - 1)) / n) : own);
  }
  float required = spacing * (n - 1);
  for (float s : sizes) required += s;
  float position = paddingStart(along) + (available - required) * alignment(along);

  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform& c = *children[i];
    float crossSize = controls(across) && expands(across) ? crossAvailable : c.rectWithin(rect).size()[across];
    float crossPosition = paddingStart(across) + (crossAvailable - crossSize) * alignment(across);
    placeChild(c, rect, across, crossPosition, crossSize);
    placeChild(c, rect, along, position, sizes[i]);
    position += sizes[i] + spacing;
  }
}

Vec2 HorizontalOrVerticalLayoutGroup::preferredSize() {
  const std::vector<RectTransform*>& children = arrangedChildren();
  int along = vertical_ ? 1 : 0;
  int across = 1 - along;
  Vec2 size(0);
  for (RectTransform* c : children) {
    Vec2 s = c->size();
    size[along] += s[along];
    size[across] = std::max(size[across], s[across]);
  }
  // The check matters: size() is unsigned, so size() - 1 would wrap round for an empty group.
  if (!children.empty()) size[along] += spacing * static_cast<float>(children.size() - 1);
  size[0] += paddingTotal(0);
  size[1] += paddingTotal(1);
  return size;
}

}  // namespace ws
