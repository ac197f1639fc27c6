#include "ui/home/SettingsComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/home/DefaultButton.h"
#include "ui/home/SettingsButton.h"
#include "ui/home/SettingsPanel.h"
#include "ui/ingame/PauseMenu.h"
#include "util/FrameRateLabel.h"

namespace ws {

void registerSettingsComponents(ComponentRegistry& r) {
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
  r.add<SettingsButton>("SettingsButton").field("panel", &SettingsButton::panel);
  r.add<PauseMenu>("PauseMenu")
      .field("menu", &PauseMenu::menu)
      .field("pauseButton", &PauseMenu::pauseButton)
      .field("resumeButton", &PauseMenu::resumeButton)
      .field("restartButton", &PauseMenu::restartButton)
      .field("homeButton", &PauseMenu::homeButton)
      .field("settingsPanel", &PauseMenu::settingsPanel);
  r.add<DefaultButton>("DefaultButton");
  r.add<FrameRateLabel>("FrameRateLabel").field("interval", &FrameRateLabel::interval);
}

}  // namespace ws
