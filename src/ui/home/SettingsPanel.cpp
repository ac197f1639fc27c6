/*
 * Keeps a working copy of the player's settings in values_ and moves it between the controls, the
 * settings store, the audio and the window. A control's listener writes one field and calls
 * Changed, which saves in memory, applies volumes and fullscreen, and redraws every control.
 * Redrawing uses the setters that do not notify, so it never loops back into Changed. While the
 * panel is active in window mode, update works in the other direction and copies the window's real
 * state into the panel.
 */
#include "ui/home/SettingsPanel.h"

#include <algorithm>
#include <cstdio>

#include "core/UiHelpers.h"
#include "audio/AudioMgr.h"
#include "core/GameManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace ws {

namespace {

// Rounds to the nearest whole percent: 0.756 shows as 76%, where a plain cast would give 75%.
std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }

// One decimal is kept, so 1.5 gives "1.5×". The sign takes two bytes in UTF-8, and snprintf cuts
// off whatever does not fit in the 16 bytes, terminator included.
std::string times(float v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f\u00d7", v);
  return text;
}

// Any mode other than "realistic" is labelled Classic, an unknown name included.
std::string modeLabel(const std::string& mode) { return mode == "realistic" ? "Realistic" : "Classic"; }

std::string sizeLabel(int width, int height) { return std::to_string(width) + " \u00d7 " + std::to_string(height); }

}  // namespace

void SettingsPanel::awake() {
  values_ = PlayerSettings::Current(engine().settings());
  Listen();
  ShowValues();
}

void SettingsPanel::Open() {
  values_ = PlayerSettings::Current(engine().settings());
  // F11 may have switched fullscreen since: the box tells how the window is.
  if (RenderSystem* render = engine().findSystem<RenderSystem>(); render && render->mode() == DisplayMode::Window)
    values_.fullscreen = render->fullscreen();
  gameObject().setActive(true);
  ShowValues();
}

void SettingsPanel::update() {
  const RenderSystem* render = engine().findSystem<RenderSystem>();
  if (!render || render->mode() != DisplayMode::Window) return;
  if (Text* t = windowSizeText.get(); t && t->text != WindowSizeLabel()) t->text = WindowSizeLabel();
  if (Toggle* box = fullscreenToggle.get(); box && box->isOn() != render->fullscreen()) {
    // The stored value follows the window as well as the box. Otherwise the next change of any
    // setting would reach ApplyDisplay with the old value and switch the window back.
    values_.fullscreen = render->fullscreen();
    box->setIsOnWithoutNotify(values_.fullscreen);
  }
}

std::string SettingsPanel::WindowSizeLabel() const {
  // The size the window has (resized by hand, or fitted to a smaller screen), not only the
  // size last chosen; in fullscreen, the size the window comes back to.
  const RenderSystem* render = engine().findSystem<RenderSystem>();
  if (render && render->mode() == DisplayMode::Window && !render->fullscreen())
    return sizeLabel(render->windowWidth(), render->windowHeight());
  const PlayerSettings::WindowSize& chosen = PlayerSettings::FindWindowSize(values_.windowSize);
  return sizeLabel(chosen.width, chosen.height);
}

void SettingsPanel::Close() {
  // The true asks for the file to be written too; Changed passes false, so dragging a slider does
  // not write the file at every step.
  values_.Save(engine().settings(), true);
  gameObject().setActive(false);
}

// Also false when a parent object is inactive, even if the panel itself is switched on.
bool SettingsPanel::IsOpen() const { return gameObject().activeInHierarchy(); }

void SettingsPanel::Listen() {
  // A second round of listeners would make one click on the size or mode button advance two steps.
  if (listening_) return;
  listening_ = true;
  Ref<SettingsPanel> self(this);
  // A slider or a toggle writes its setting as it moves.
  auto bind = [self]<class Control, class Value>(const Ref<Control>& control, Value PlayerSettings::*field) {
    // Value is deduced from the member pointer, so the same lambda serves sliders and toggles. A
    // control that is not set is skipped.
    if (Control* c = control.get())
      c->onValueChanged.addListener([self, field](Value v) {
        if (!self) return;
        self->values_.*field = v;
        self->Changed();
      });
  };
  bind(musicSlider, &PlayerSettings::musicVolume);
  bind(soundSlider, &PlayerSettings::soundVolume);
  bind(lookSlider, &PlayerSettings::lookSensitivity);
  bind(scopedSlider, &PlayerSettings::scopedSensitivity);
  bind(invertToggle, &PlayerSettings::invertLook);
  bind(fullscreenToggle, &PlayerSettings::fullscreen);
  bind(frameRateToggle, &PlayerSettings::showFrameRate);
  onButtonClick(windowSizeButton, [self] {
    if (self) self->NextWindowSize();
  });
  onButtonClick(huntModeButton, [self] {
    if (self) self->NextHuntMode();
  });
  onButtonClick(closeButton, [self] {
    if (self) self->Close();
  });
}

// Safe to call from within a control's own listener, because none of these setters raises
// onValueChanged.
void SettingsPanel::ShowValues() {
  auto slider = [](const Ref<Slider>& s, float v) {
    if (Slider* sl = s.get()) sl->setValueWithoutNotify(v);
  };
  slider(musicSlider, values_.musicVolume);
  slider(soundSlider, values_.soundVolume);
  slider(lookSlider, values_.lookSensitivity);
  slider(scopedSlider, values_.scopedSensitivity);
  auto toggle = [](const Ref<Toggle>& t, bool on) {
    if (Toggle* tg = t.get()) tg->setIsOnWithoutNotify(on);
  };
  toggle(invertToggle, values_.invertLook);
  toggle(fullscreenToggle, values_.fullscreen);
  toggle(frameRateToggle, values_.showFrameRate);
  setText(musicValue, percent(values_.musicVolume));
  setText(soundValue, percent(values_.soundVolume));
  setText(lookValue, times(values_.lookSensitivity));
  setText(scopedValue, times(values_.scopedSensitivity));
  setText(windowSizeText, WindowSizeLabel());
  setText(huntModeText, modeLabel(values_.huntMode));
}

void SettingsPanel::Changed() {
  // In memory at once (the look reads it every frame); the file is written on closing.
  values_.Save(engine().settings(), false);
  ApplyVolumes();
  ApplyDisplay();
  ShowValues();
}

void SettingsPanel::ApplyVolumes() {
  if (AudioMgr* audio = AudioMgr::_instance) audio->SetPlayerVolumes(values_.musicVolume, values_.soundVolume);
}

void SettingsPanel::ApplyDisplay() {
  RenderSystem* render = engine().findSystem<RenderSystem>();
  // Every change passes through here, a volume step included, so the window is only touched when
  // its state really differs.
  if (render && render->fullscreen() != values_.fullscreen) render->setFullscreen(values_.fullscreen);
}

// Kept out of Changed on purpose of effect: run there, moving a slider would undo a size the
// player had set by dragging the window's edge.
void SettingsPanel::ApplyWindowSize() {
  RenderSystem* render = engine().findSystem<RenderSystem>();
  const PlayerSettings::WindowSize& size = PlayerSettings::FindWindowSize(values_.windowSize);
  if (render) render->setWindowSize(size.width, size.height);
}

void SettingsPanel::NextWindowSize() {
  const auto& sizes = PlayerSettings::WindowSizes();
  auto it = std::find_if(sizes.begin(), sizes.end(),
                         [this](const PlayerSettings::WindowSize& w) { return w.name == values_.windowSize; });
  // Steps to the next size and wraps round: with three sizes, index 2 gives (2 + 1) % 3 = 0. A
  // stored name that is not in the list starts again at 0. The list must hold at least one size.
  size_t next = it == sizes.end() ? 0 : (static_cast<size_t>(it - sizes.begin()) + 1) % sizes.size();
  values_.windowSize = sizes[next].name;
  GameManager::Get()->PlayClick();
  Changed();
  // Reads the chosen name from values_, so it has to come after the assignment above.
  ApplyWindowSize();
}

void SettingsPanel::NextHuntMode() {
  const auto& modes = PlayerSettings::HuntModes();
  auto it = std::find(modes.begin(), modes.end(), values_.huntMode);
  // Same wrapping as for the window sizes: an unknown mode goes to the first one, and the list
  // must not be empty.
  size_t next = it == modes.end() ? 0 : (static_cast<size_t>(it - modes.begin()) + 1) % modes.size();
  values_.huntMode = modes[next];
  GameManager::Get()->PlayClick();
  Changed();
}

}  // namespace ws
