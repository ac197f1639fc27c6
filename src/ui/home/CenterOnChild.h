#pragma once
// Snap-to-centre for an ordinary scroll view whose content is laid out by a row, column or grid:
// after a drag the content glides until the nearest child sits at the view's centre, the centred
// child is shown larger, and the home screen selects the level of that child. Used with the
// entries of Home::levels; the home screen's main level list is StorePanel.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandlers.h"

namespace ws {

class Home;
class RectTransform;
class ScrollRect;

class CenterOnChild : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class ScrollDir { Horizontal = 0, Vertical = 1 };

  ScrollDir Dir = ScrollDir::Horizontal;
  bool _isCentering = false;
  float MoveToCenterSpeed = 10;
  float CenterScale = 1;
  float UnCenterScale = 0.9f;
  Ref<ScrollRect> _scrollView;
  Ref<ws::Home> Home;
  Ref<RectTransform> _content;
  std::vector<float> _childrenPos;  // content position that centres each child
  float _targetPos = 0;
  int32_t _curCenterChildIndex = -1;

  void awake() override;
  void start() override;
  void update() override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;

 private:
  void ComputeCentres();
  int axis() const { return Dir == ScrollDir::Horizontal ? 0 : 1; }
  float ContentPos() const;
  void SetContentPos(float v);
  // The closest centring position to `pos`, scanning in order; its index goes to `index`.
  float FindClosestPos(float pos, int& index) const;
  void ScaleChildren();
};

}  // namespace ws
