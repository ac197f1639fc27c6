#pragma once
// An on/off control, on its own or one of a group where a single toggle is on at a time (the
// home screen's panel tabs). Its checkmark graphic shows while it is on.
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiBinding.h"
#include "platform/ui/UiEvent.h"

namespace ws {

class ComponentRegistry;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;  // the checkmark
  UiEvent<bool> onValueChanged;
  std::vector<UiBinding> onValueChangedBindings;

  bool isOn() const { return isOn_; }
  // Sets the value; listeners hear of a change. In a group that does not allow all toggles
  // off, the only toggle that is on stays on.
  void setIsOn(bool on) { set(on, true); }
  void setIsOnWithoutNotify(bool on) { set(on, false); }
  ToggleGroup* group() const { return group_.get(); }
  void setGroup(ToggleGroup* group);

  void onPointerClick(PointerEventData& e) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void refreshLook(bool groupsAllow) override;

 private:
  friend void registerUiComponents(ComponentRegistry&);
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void notifyChanged();

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

}  // namespace ws
