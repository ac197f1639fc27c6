#pragma once
// The pause menu of a hunt. Escape (while no shot is being aimed), the HUD's pause button and
// its back button stop the clock and show it: resume, settings, restart the level, or leave for
// the home screen (the level ends as the back button always ended it). Losing the window's focus
// pauses the same way, so coming back finds the menu rather than a running hunt.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class GameObject;
class SettingsPanel;

class PauseMenu : public Component {
 public:
  Ref<GameObject> menu;  // the panel, hidden while the hunt runs
  Ref<GameObject> pauseButton;
  Ref<GameObject> resumeButton;
  Ref<GameObject> restartButton;
  Ref<GameObject> homeButton;
  Ref<SettingsPanel> settingsPanel;

  // Stops the clock and shows the menu; during a bullet-camera shot it waits for the shot's end.
  void Pause();
  void Resume();
  void Restart();
  void LeaveHunt();
  bool IsPaused() const { return paused_; }

  void awake() override;
  void update() override;
  void onApplicationPause(bool paused) override;

 private:
  bool HuntRunning() const;
  bool Aiming() const;
  void OnEscape();

  bool paused_ = false;
  bool pending_ = false;
  float timeScale_ = 1;
};

}  // namespace ws
