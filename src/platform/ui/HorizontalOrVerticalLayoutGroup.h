#pragma once
// Children in one row (horizontal) or one column (vertical), `spacing` apart. With
// childControl on an axis the group sizes the children on it: along the row they share the
// space when childForceExpand is on, across it they take the full height (or width).
#include "platform/ui/LayoutGroup.h"

namespace ws {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void arrange(const UiRect& rect) override;
  Vec2 preferredSize() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  bool vertical_;
  std::vector<float> sizes_;  // each child's size along the row, kept for the next arrangement
};

}  // namespace ws
