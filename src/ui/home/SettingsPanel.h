#pragma once
// The player's settings panel, opened by the gear of the home screen and of the hunt's pause
// menu: music and sound volume, look sensitivity and the one while the scope is up, invert
// vertical look, fullscreen, window size, the frame rate counter and the hunt mode. Every
// change takes effect at once; closing the panel writes settings.json.
#include "core/PlayerSettings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class GameObject;
class Slider;
class Text;
class Toggle;

class SettingsPanel : public Component {
 public:
  Ref<Slider> musicSlider;
  Ref<Text> musicValue;
  Ref<Slider> soundSlider;
  Ref<Text> soundValue;
  Ref<Slider> lookSlider;
  Ref<Text> lookValue;
  Ref<Slider> scopedSlider;
  Ref<Text> scopedValue;
  Ref<Toggle> invertToggle;
  Ref<Toggle> fullscreenToggle;
  Ref<Toggle> frameRateToggle;
  Ref<GameObject> windowSizeButton;
  Ref<Text> windowSizeText;
  Ref<GameObject> huntModeButton;
  Ref<Text> huntModeText;
  Ref<GameObject> closeButton;

  void Open();
  void Close();
  bool IsOpen() const;
  const PlayerSettings& Values() const { return values_; }

  void awake() override;
  // The window answers a new size a few frames later (and may be resized or switched by F11
  // while the panel is open): its line and box follow it.
  void update() override;

 private:
  void Listen();
  void ShowValues();
  void Changed();
  void ApplyVolumes();
  void ApplyDisplay();
  void ApplyWindowSize();
  void NextWindowSize();
  void NextHuntMode();
  std::string WindowSizeLabel() const;

  PlayerSettings values_;
  bool listening_ = false;
};

}  // namespace ws
