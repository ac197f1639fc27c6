#pragma once
// The gear: a button that opens the settings panel.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class SettingsPanel;

class SettingsButton : public Component {
 public:
  Ref<SettingsPanel> panel;

  void awake() override;
};

}  // namespace ws
