/*
 * Lays children out in equal cells. gridShape() alone decides how many columns and rows there are;
 * arrange() turns each child's index into a cell and preferredSize() turns the shape into a size.
 * In Flexible mode the shape comes from the group's present size, so the preferred size depends on
 * it too.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace ws {

void GridLayoutGroup::gridShape(int count, Vec2 size, int& columns, int& rows) const {
  int fixed = std::max(1, constraintCount);
  auto fitting = [&](int axis) {
    // n cells have only n - 1 gaps, so one spacing is added: 320 wide, cells of 100 and spacing 10
    // give 330 / 110 = 3 columns. The 0.001 keeps rounding from losing a cell that fits exactly.
    float room = size[axis] - paddingTotal(axis) + spacing[axis] + 0.001f;
    return std::max(1, static_cast<int>(std::floor(room / (cellSize[axis] + spacing[axis]))));
  };
  // Division rounded up: 7 children in 3 columns need 3 rows.
  auto over = [](int n, int d) { return std::max(1, (n + d - 1) / d); };
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = fixed;
      rows = over(count, columns);
      return;
    case Constraint::FixedRowCount:
      rows = fixed;
      columns = over(count, rows);
      return;
    default:
      if (startAxis == Axis::Horizontal) {
        columns = std::min(fitting(0), std::max(1, count));
        rows = over(count, columns);
      } else {
        rows = std::min(fitting(1), std::max(1, count));
        columns = over(count, rows);
      }
  }
}

void GridLayoutGroup::arrange(const UiRect& rect) {
  const std::vector<RectTransform*>& children = arrangedChildren();
  if (children.empty()) return;
  int count = static_cast<int>(children.size());
  int columns = 1, rows = 1;
  gridShape(count, rect.size(), columns, rows);
  // Counts no more columns or rows than children, so 2 children in 5 fixed columns are aligned as
  // a block of 2.
  Vec2 used(std::min(columns, count) * cellSize.x + (std::min(columns, count) - 1) * spacing.x,
            std::min(rows, count) * cellSize.y + (std::min(rows, count) - 1) * spacing.y);
  Vec2 start;
  for (int axis = 0; axis < 2; ++axis)
    start[axis] = paddingStart(axis) + (rect.size()[axis] - paddingTotal(axis) - used[axis]) * alignment(axis);
  for (int i = 0; i < count; ++i) {
    int column = startAxis == Axis::Horizontal ? i % columns : i / rows;
    int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
    placeChild(*children[i], rect, 0, start.x + column * (cellSize.x + spacing.x), cellSize.x);
    placeChild(*children[i], rect, 1, start.y + row * (cellSize.y + spacing.y), cellSize.y);
  }
}

Vec2 GridLayoutGroup::preferredSize() {
  int count = static_cast<int>(arrangedChildren().size());
  // gridShape() returns at least one cell, so an empty group is answered here.
  if (count == 0) return Vec2(paddingTotal(0), paddingTotal(1));
  int columns = 1, rows = 1;
  gridShape(count, RectTransform::of(gameObject()).size(), columns, rows);
  return Vec2(paddingTotal(0) + columns * cellSize.x + (columns - 1) * spacing.x,
              paddingTotal(1) + rows * cellSize.y + (rows - 1) * spacing.y);
}

}  // namespace ws
