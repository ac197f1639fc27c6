#pragma once
// A control that is clicked: its listeners (added by code) and its bindings (from content) run
// on each click while it is interactable.
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiBinding.h"
#include "platform/ui/UiEvent.h"

namespace ws {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  std::vector<UiBinding> onClickBindings;

  // Clicks it as the pointer would (nothing happens while it is not interactable).
  void press();
  void onPointerClick(PointerEventData& e) override;
  void awake() override;
};

}  // namespace ws
