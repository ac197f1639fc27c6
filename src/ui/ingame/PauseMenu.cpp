/*
 * Freezes the hunt by setting the engine's time scale to 0 and later puts back the scale it found.
 * The pause button, Escape and loss of focus all lead to Pause, which update calls again if a
 * bullet-camera shot delayed it. Restart and LeaveHunt go through Resume first, so the clock runs
 * again before the level changes.
 */
#include "ui/ingame/PauseMenu.h"

#include "core/UiHelpers.h"
#include "core/GameManager.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/home/SettingsPanel.h"
#include "weapons/TouchMove.h"

namespace ws {

void PauseMenu::awake() {
  show(menu, false);
  Ref<PauseMenu> self(this);
  // Wraps a member function as a click handler that plays the click sound first and does nothing
  // once the menu is gone.
  auto act = [self](void (PauseMenu::*what)()) {
    return [self, what] {
      if (!self) return;
      GameManager::Get()->PlayClick();
      ((*self.get()).*what)();
    };
  };
  onButtonClick(pauseButton, act(&PauseMenu::Pause));
  onButtonClick(resumeButton, act(&PauseMenu::Resume));
  onButtonClick(restartButton, act(&PauseMenu::Restart));
  onButtonClick(homeButton, act(&PauseMenu::LeaveHunt));
}

bool PauseMenu::HuntRunning() const {
  GameManager* gm = GameManager::Get();
  return !gm->IsGameOver && gameObject().activeInHierarchy();
}

bool PauseMenu::Aiming() const {
  const InputSystem* input = engine().findSystem<InputSystem>();
  if (input && input->getMouseButton(0)) return true;
  return TouchMove::_instance && TouchMove::_instance->IsPress;
}

void PauseMenu::Pause() {
  // A second Pause would save the frozen 0 as the scale to restore.
  if (paused_ || !HuntRunning()) return;
  // The bullet camera runs the frozen clock itself: the menu comes when the shot is over.
  if (GameManager::Get()->isShotMove) {
    pending_ = true;
    return;
  }
  pending_ = false;
  paused_ = true;
  timeScale_ = engine().time().timeScale();
  engine().time().setTimeScale(0);
  show(menu, true);
}

void PauseMenu::Resume() {
  if (!paused_) return;
  if (SettingsPanel* panel = settingsPanel.get(); panel && panel->IsOpen()) panel->Close();
  show(menu, false);
  paused_ = false;
  // A saved 0.5 comes back as 0.5; a saved 0 becomes 1, or the hunt would stay frozen.
  engine().time().setTimeScale(timeScale_ > 0 ? timeScale_ : 1);
}

void PauseMenu::Restart() {
  Resume();
  GameManager::Get()->RestartLevel();
}

void PauseMenu::LeaveHunt() {
  Resume();
  GameManager::Get()->Exit();
}

void PauseMenu::OnEscape() {
  // Escape peels one layer at a time: settings first, then the menu.
  if (SettingsPanel* panel = settingsPanel.get(); panel && panel->IsOpen()) {
    panel->Close();
    return;
  }
  if (paused_) {
    Resume();
    return;
  }
  // Escape while a shot is being aimed belongs to the shot.
  if (!Aiming()) Pause();
}

void PauseMenu::update() {
  if (pending_ && !GameManager::Get()->isShotMove) Pause();
  const InputSystem* input = engine().findSystem<InputSystem>();
  if (input && input->getKeyDown(Key::Escape)) OnEscape();
}

void PauseMenu::onApplicationPause(bool paused) {
  // Regaining focus does not resume; the player does that.
  if (paused) Pause();
}

}  // namespace ws
