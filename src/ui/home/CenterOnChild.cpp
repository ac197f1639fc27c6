/*
 * Turns a layout group's geometry into one content position per child, then steers the scroll
 * content towards one of them. awake fills _childrenPos through ComputeCentres, and start picks
 * the first target from the player's level. While dragging, onDrag keeps choosing the nearest
 * child; onEndDrag limits that choice to the reached level, tells the home screen and sets
 * _isCentering. update does the gliding for as long as that flag is set.
 */
#include "ui/home/CenterOnChild.h"

#include <algorithm>
#include <cmath>

#include "core/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/home/Home.h"

namespace ws {

void CenterOnChild::awake() {
  ScrollRect* view = getComponent<ScrollRect>();
  _scrollView = view;
  if (!view) {
    logError("CenterOnChild on {}: the scroll view is missing", gameObject().name());
    return;
  }
  _content = view->content;
  if (_content && !_content->getComponent<LayoutGroup>())
    logError("CenterOnChild on {}: the content's layout group is missing", gameObject().name());
  // Centring the first or last child moves the content past its own edges, which a clamped or
  // elastic view would pull back.
  view->movementType = ScrollRect::MovementType::Unrestricted;
  ComputeCentres();
}

// Works from the sizes at the moment of the call, and only awake calls it, so children added or
// resized later keep stale positions. If the layout does not fit Dir, the list stays empty and
// start and onEndDrag return early.
void CenterOnChild::ComputeCentres() {
  _childrenPos.clear();
  RectTransform* content = _content.get();
  if (!content) return;
  const Vec2 own = RectTransform::of(gameObject()).rect().size();
  auto* row = content->getComponent<HorizontalLayoutGroup>();
  auto* column = content->getComponent<VerticalLayoutGroup>();
  auto* grid = content->getComponent<GridLayoutGroup>();
  std::vector<Vec2> sizes;
  for (Transform* child : content->transform().children()) sizes.push_back(RectTransform::of(child->gameObject()).rect().size());

  if (Dir == ScrollDir::Vertical && column) {
    // Positions grow down the column. With a view 600 high, children 200 high and spacing 20 they
    // are -200, 20 and 240.
    for (size_t i = 0; i < sizes.size(); ++i)
      _childrenPos.push_back(i == 0 ? sizes[0].y / 2 - own.y / 2
                                    : _childrenPos[i - 1] + column->spacing + sizes[i].y / 2 + sizes[i - 1].y / 2);
  } else if (Dir == ScrollDir::Vertical && grid) {
    for (size_t i = 0; i < sizes.size(); ++i)
      _childrenPos.push_back(i == 0 ? grid->cellSize.y / 2 - own.y / 2
                                    : _childrenPos[i - 1] + grid->cellSize.y + grid->spacing.y);
  } else if (Dir == ScrollDir::Horizontal && row) {
    // The mirror case: positions fall along the row. A view 600 wide with children 200 wide and
    // spacing 20 gives 200, -20 and -240.
    for (size_t i = 0; i < sizes.size(); ++i)
      _childrenPos.push_back(i == 0 ? own.x / 2 - sizes[0].x / 2
                                    : _childrenPos[i - 1] - (row->spacing + sizes[i].x / 2 + sizes[i - 1].x / 2));
  } else if (Dir == ScrollDir::Horizontal && grid) {
    for (size_t i = 0; i < sizes.size(); ++i)
      _childrenPos.push_back(i == 0 ? own.x / 2 - grid->cellSize.x / 2
                                    : _childrenPos[i - 1] - (grid->cellSize.x + grid->spacing.x));
  } else if (Dir == ScrollDir::Vertical) {
    logError("CenterOnChild on {}: a vertical scroll view uses a horizontal layout group", gameObject().name());
  } else {
    logError("CenterOnChild on {}: a horizontal scroll view uses a vertical layout group", gameObject().name());
  }
}

void CenterOnChild::start() {
  // This test must come before the clamp, whose upper bound would be -1 for an empty list.
  if (_childrenPos.empty()) return;
  int index = SaveManager::Get()->PlayerInfo.Level - 1;
  // Levels count from 1 and children from 0. Level 7 with five children gives 6, clamped to 4.
  index = std::clamp(index, 0, static_cast<int>(_childrenPos.size()) - 1);
  _isCentering = true;
  _curCenterChildIndex = index;
  _targetPos = _childrenPos[static_cast<size_t>(index)];
  ScaleChildren();
}

void CenterOnChild::update() {
  if (!_isCentering) return;
  // Covers a share of the remaining distance each frame: at speed 10 and 60 frames a second about
  // a sixth, so the glide slows as it nears the target and needs the 0.01 cut-off to end.
  float v = math::lerp(ContentPos(), _targetPos, MoveToCenterSpeed * engine().time().deltaTime());
  SetContentPos(v);
  if (std::abs(v - _targetPos) < 0.01f) _isCentering = false;
}

float CenterOnChild::ContentPos() const {
  RectTransform* content = _content.get();
  return content ? content->transform().localPosition()[axis()] : 0;
}

void CenterOnChild::SetContentPos(float v) {
  RectTransform* content = _content.get();
  if (!content) return;
  Vec3 p = content->transform().localPosition();
  p[axis()] = v;
  content->transform().setLocalPosition(p);
}

// Positions run steadily in one direction, so the distance shrinks and then grows, and the scan
// can stop at the first one that is no closer. For 200, -20, -240 and pos -100 the distances are
// 300, 80 and 140, which gives index 1. On a tie the earlier child wins.
float CenterOnChild::FindClosestPos(float pos, int& index) const {
  index = 0;
  if (_childrenPos.empty()) return pos;
  float closest = _childrenPos[0];
  float distance = std::abs(closest - pos);
  for (size_t i = 1; i < _childrenPos.size(); ++i) {
    float d = std::abs(_childrenPos[i] - pos);
    if (d >= distance) break;
    distance = d;
    closest = _childrenPos[i];
    index = static_cast<int>(i);
  }
  return closest;
}

void CenterOnChild::ScaleChildren() {
  RectTransform* content = _content.get();
  if (!content) return;
  const auto& children = content->transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    float s = static_cast<int>(i) == _curCenterChildIndex ? CenterScale : UnCenterScale;
    children[i]->setLocalScale(Vec3(s, s, 1));
  }
}

void CenterOnChild::onBeginDrag(PointerEventData&) {
  // Stops update from pulling the content against the pointer during the drag.
  _isCentering = false;
  _curCenterChildIndex = 0;
}

void CenterOnChild::onDrag(PointerEventData&) {
  int index = 0;
  _targetPos = FindClosestPos(ContentPos(), index);
  _curCenterChildIndex = index;
  ScaleChildren();
}

void CenterOnChild::onEndDrag(PointerEventData&) {
  if (_childrenPos.empty()) return;
  int highest = SaveManager::Get()->PlayerInfo.Level - 1;
  highest = std::clamp(highest, 0, static_cast<int>(_childrenPos.size()) - 1);
  // At level 3 the highest index is 2, so letting go over child 4 glides back to child 2. This
  // must precede CutLevel, which is given the limited index.
  if (_curCenterChildIndex > highest) {
    _curCenterChildIndex = highest;
    _targetPos = _childrenPos[static_cast<size_t>(highest)];
  }
  if (ws::Home* home = Home.get()) home->CutLevel(_curCenterChildIndex);
  ScaleChildren();
  _isCentering = true;
}

}  // namespace ws
