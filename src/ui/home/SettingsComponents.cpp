/*
 * Registers three component types under string names and ties each field name to a member pointer.
 * The strings are written out separately from the members, so renaming a member in its class
 * leaves the registered name as it was.
 */
#include "ui/home/SettingsComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/home/DefaultButton.h"
#include "ui/home/SettingsButton.h"
#include "ui/home/SettingsPanel.h"

namespace ws {

void registerSettingsComponents(ComponentRegistry& r) {
  // Each field call continues the chain begun by add, so a new SettingsPanel control needs its own
  // line here, before the semicolon, to be registered with the others.
  r.add<SettingsPanel>("SettingsPanel")
      .field("musicSlider", &SettingsPanel::musicSlider)
      .field("musicValue", &SettingsPanel::musicValue)
      .field("soundSlider", &SettingsPanel::soundSlider)
      .field("soundValue", &SettingsPanel::soundValue)
      .field("lookSlider", &SettingsPanel::lookSlider)
      .field("lookValue", &SettingsPanel::lookValue)
      .field("scopedSlider", &SettingsPanel::scopedSlider)
      .field("scopedValue", &SettingsPanel::scopedValue)
      .field("invertToggle", &SettingsPanel::invertToggle)
      .field("fullscreenToggle", &SettingsPanel::fullscreenToggle)
      .field("frameRateToggle", &SettingsPanel::frameRateToggle)
      .field("windowSizeButton", &SettingsPanel::windowSizeButton)
      .field("windowSizeText", &SettingsPanel::windowSizeText)
      .field("huntModeButton", &SettingsPanel::huntModeButton)
      .field("huntModeText", &SettingsPanel::huntModeText)
      .field("closeButton", &SettingsPanel::closeButton);
  // The panel field is the gear's reference to the SettingsPanel it belongs with.
  r.add<SettingsButton>("SettingsButton").field("panel", &SettingsButton::panel);
  r.add<DefaultButton>("DefaultButton").field("key", &DefaultButton::key);
}

}  // namespace ws
