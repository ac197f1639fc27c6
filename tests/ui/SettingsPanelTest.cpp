// The settings panel of the home screen on the shipped layout: the gear opens it, its sliders
// reach the audio manager at once, and its choices are in force while it is open.
#include <gtest/gtest.h>

#include "HomeWorld.h"
#include "audio/AudioMgr.h"
#include "core/PlayerSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/home/SettingsPanel.h"

namespace ws::test {

// Paths are looked up below the Home object that GameManager holds, so openHome() must have run
// before these helpers are used.
class SettingsPanelTest : public HomeWorld {
 protected:
  // A wrong path is recorded as a failure and gives null, which textAt turns into empty text. The
  // slider helpers dereference the result, so their paths must exist.
  GameObject* at(const std::string& path) {
    Transform* t = GameManager::Get()->Home->transform().find(path);
    if (!t) ADD_FAILURE() << "nothing at " << path;
    return t ? &t->gameObject() : nullptr;
  }
  std::string textAt(const std::string& path) {
    GameObject* go = at(path);
    return go ? go->getComponent<Text>()->text : "";
  }
  // A press and release at `fraction` of the slider's width.
  void setSlider(const std::string& path, float fraction) {
    Vec3 c[4];
    // Corners 0 and 2 lie opposite each other. For a slider from x = 100 to 500, a fraction of
    // 0.25 gives x = 200, at half its height.
    RectTransform::of(*at(path)).worldCorners(c);
    Vec2 p(c[0].x + (c[2].x - c[0].x) * fraction, (c[0].y + c[2].y) * 0.5f);
    engine->system<InputSystem>().scripted().tap(p);
    frames(3);
  }
  // Pressed on the slider and dragged far past its left end.
  void dragSliderEmpty(const std::string& path) {
    // Overshooting by this much pins the value to the slider's minimum, where a tap near the left
    // edge would only come close to it.
    engine->system<InputSystem>().scripted().press(centreOf(*at(path))).dragBy(Vec2(-2000, 0), 5).release();
    frames(8);
  }
};

TEST_F(SettingsPanelTest, TheGearOpensThePanelAndTheSlidersReachTheSound) {
  // The audio manager has to exist before the sliders are moved, as the gains below are read from
  // its sources.
  engine->instantiate(*engine->resources().loadTemplate("Audio/AudioMgr"));
  Home* home = openHome();
  ASSERT_NE(home, nullptr);
  // The home screen keeps its input mask up while it opens, so the first tap has to wait until the
  // mask is gone.
  ASSERT_TRUE(runUntil([&] { return !home->Mask_input->activeSelf(); }, 600));
  AudioMgr* audio = AudioMgr::_instance;
  ASSERT_TRUE(audio && audio->_bgAudio);
  EXPECT_FALSE(at("Settings")->activeInHierarchy());
  tap(*at("TopBar/Gear"));
  ASSERT_TRUE(at("Settings")->activeInHierarchy());
  EXPECT_EQ(textAt("Settings/Frame/Music/Value"), "80%");
  EXPECT_EQ(textAt("Settings/Frame/HuntMode/Button/Text"), "Classic");

  setSlider("Settings/Frame/Music/Slider", 0.25f);
  EXPECT_NEAR(audio->_bgAudio->outputGain(), 0.25f, 0.02f) << "the music slider reaches the music source";
  EXPECT_EQ(textAt("Settings/Frame/Music/Value"), "25%");

  // Each slider drives its own sounds only: no sound effects leaves the music playing.
  audio->PlayAudio(Vec3(0), "UIClick", 1, false);
  ASSERT_FALSE(audio->playaudioList.empty());
  // The newest entry is the click just played. Following this one source shows that the slider
  // changes a sound already playing, not just later ones.
  AudioSource* click = audio->playaudioList.back().get();
  setSlider("Settings/Frame/Sound/Slider", 0.5f);
  EXPECT_NEAR(click->outputGain(), 0.5f, 0.02f);
  dragSliderEmpty("Settings/Frame/Sound/Slider");
  EXPECT_EQ(textAt("Settings/Frame/Sound/Value"), "0%");
  EXPECT_NEAR(click->outputGain(), 0.0f, 0.001f) << "no sound effects";
  EXPECT_NEAR(audio->_bgAudio->outputGain(), 0.25f, 0.02f) << "the sound slider must leave the music alone";
  EXPECT_NEAR(AudioListener::volume(), 1.0f, 0.001f) << "the master volume is over both";
  dragSliderEmpty("Settings/Frame/Music/Slider");
  setSlider("Settings/Frame/Sound/Slider", 0.7f);
  EXPECT_NEAR(click->outputGain(), 0.7f, 0.02f) << "no music leaves the sound effects alone";
  EXPECT_NEAR(audio->_bgAudio->outputGain(), 0.0f, 0.02f);
  // Music was dragged to zero above; it goes back to 0.25 because the last check expects that
  // value after the panel closes.
  setSlider("Settings/Frame/Music/Slider", 0.25f);

  setSlider("Settings/Frame/Scoped/Slider", 0.5f);
  tap(*at("Settings/Frame/Invert/Toggle"));
  tap(*at("Settings/Frame/HuntMode/Button"));
  EXPECT_EQ(textAt("Settings/Frame/HuntMode/Button/Text"), "Realistic");
  // Read before Close is tapped, so the choices cannot depend on closing. Half of the sensitivity
  // range is 0.1 + 2.9 x 0.5 = 1.55.
  const PlayerSettings now = PlayerSettings::Current(engine->settings());
  EXPECT_NEAR(now.scopedSensitivity, 0.1f + 2.9f * 0.5f, 0.05f) << "in force while the panel is open";
  EXPECT_TRUE(now.invertLook);
  EXPECT_EQ(now.huntMode, "realistic");

  tap(*at("Settings/Frame/Close"));
  EXPECT_FALSE(at("Settings")->activeInHierarchy());
  EXPECT_NEAR(PlayerSettings::Current(engine->settings()).musicVolume, 0.25f, 0.02f);
}

}  // namespace ws::test
