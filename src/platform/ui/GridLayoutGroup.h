#pragma once
// Children in cells of one size, filled row by row (or column by column), with as many columns
// as fit or a fixed number of columns or rows.
#include "platform/ui/LayoutGroup.h"

namespace ws {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void arrange(const UiRect& rect) override;
  Vec2 preferredSize() override;
  // Columns and rows for `count` children in a rectangle `width` wide (and `height` high).
  void gridShape(int count, Vec2 size, int& columns, int& rows) const;
};

}  // namespace ws
