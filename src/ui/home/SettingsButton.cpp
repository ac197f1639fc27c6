/*
 * Wires the button on the same object to open the settings panel.
 */
#include "ui/home/SettingsButton.h"

#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/home/SettingsPanel.h"

namespace ws {

void SettingsButton::awake() {
  Button* button = getComponent<Button>();
  if (!button) return;
  Ref<SettingsButton> self(this);
  // Both references are tested at click time, since either object may be gone.
  button->onClick.addListener([self] {
    if (!self || !self->panel) return;
    GameManager::Get()->PlayClick();
    self->panel->Open();
  });
}

}  // namespace ws
