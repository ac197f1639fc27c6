/*
 * Moves the player's choices between the settings store and a PlayerSettings value, correcting bad
 * stored values on the way. Declare gives the store its defaults, Load checks what was stored and
 * puts corrections back, and Current later reads the store without range checks, so it relies on
 * Load having run first. Save puts the values back and can also write them to the file. These
 * functions share the key names and the struct's defaults, so a new setting has to be added to
 * each of them.
 */
#include "core/PlayerSettings.h"

#include <algorithm>

#include "core/HuntMode.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace ws {

namespace {

// These are the names used in settings.json; renaming one leaves a value stored under the old name
// unread, and the player gets the default.
const char* const kMusicVolume = "musicVolume";
const char* const kSoundVolume = "soundVolume";
const char* const kLookSensitivity = "lookSensitivity";
const char* const kScopedSensitivity = "scopedSensitivity";
const char* const kInvertLook = "invertLook";
const char* const kFullscreen = "fullscreen";
const char* const kWindowSize = "windowSize";
const char* const kShowFrameRate = "showFrameRate";

// One key's value, corrected: wrong kind → default, out of range → clamped, one line each.
float readNumber(Settings& s, const char* key, float fallback, float lo, float hi) {
  Json v = s.stored(key);
  // A null means there is nothing to correct, so the default is used without a log line or a
  // change to the store.
  if (v.is_null()) return fallback;
  if (!v.is_number()) {
    logWarning("setting \"{}\" should be a number from {} to {}; using {}", key, lo, hi, fallback);
    s.set(key, fallback);
    return fallback;
  }
  float value = v.get<float>();
  float clamped = std::clamp(value, lo, hi);
  // Clamping returns an in-range value unchanged, so only a real correction is logged and put
  // back: a musicVolume of 1.7 becomes 1, while 0.8 passes untouched.
  if (clamped != value) {
    logWarning("setting \"{}\" = {} is out of range {} to {}; using {}", key, value, lo, hi, clamped);
    s.set(key, clamped);
  }
  return clamped;
}

bool readBool(Settings& s, const char* key, bool fallback) {
  Json v = s.stored(key);
  if (v.is_null()) return fallback;
  if (!v.is_boolean()) {
    logWarning("setting \"{}\" should be true or false; using {}", key, fallback);
    s.set(key, fallback);
    return fallback;
  }
  return v.get<bool>();
}

std::string readChoice(Settings& s, const char* key, const std::string& fallback, const std::vector<std::string>& choices) {
  Json v = s.stored(key);
  if (v.is_null()) return fallback;
  // The match is exact, so "1280X720" falls through to the default just as a number would.
  if (v.is_string() && std::find(choices.begin(), choices.end(), v.get<std::string>()) != choices.end())
    return v.get<std::string>();
  std::string list;
  for (const std::string& c : choices) list += (list.empty() ? "" : ", ") + c;
  logWarning("setting \"{}\" should be one of {}; using {}", key, list, fallback);
  s.set(key, fallback);
  return fallback;
}

std::vector<std::string> windowSizeNames() {
  std::vector<std::string> names;
  for (const PlayerSettings::WindowSize& w : PlayerSettings::WindowSizes()) names.push_back(w.name);
  return names;
}

}  // namespace

const std::vector<PlayerSettings::WindowSize>& PlayerSettings::WindowSizes() {
  static const std::vector<WindowSize> sizes{
      {"1280x720", 1280, 720}, {"1600x900", 1600, 900}, {"1920x1080", 1920, 1080},
      {"2400x1080", 2400, 1080}, {"1024x768", 1024, 768}};
  return sizes;
}

const PlayerSettings::WindowSize& PlayerSettings::FindWindowSize(const std::string& name) {
  for (const WindowSize& w : WindowSizes())
    if (w.name == name) return w;
  // An unknown name gets the first entry, 1280x720, which is also the struct's default, so keep
  // that entry first.
  return WindowSizes().front();
}

const std::vector<std::string>& PlayerSettings::HuntModes() {
  static const std::vector<std::string> modes{HuntMode::kClassic, HuntMode::kRealistic};
  return modes;
}

void PlayerSettings::Declare(Settings& s) {
  // A default-constructed PlayerSettings supplies the values, so the defaults are defined only by
  // the initialisers in the struct.
  const PlayerSettings d;
  s.declare(kMusicVolume, d.musicVolume);
  s.declare(kSoundVolume, d.soundVolume);
  s.declare(kLookSensitivity, d.lookSensitivity);
  s.declare(kScopedSensitivity, d.scopedSensitivity);
  s.declare(kInvertLook, d.invertLook);
  s.declare(kFullscreen, d.fullscreen);
  s.declare(kWindowSize, d.windowSize);
  s.declare(kShowFrameRate, d.showFrameRate);
}

PlayerSettings PlayerSettings::Load(Settings& s) {
  const PlayerSettings d;
  PlayerSettings p;
  p.musicVolume = readNumber(s, kMusicVolume, d.musicVolume, 0, 1);
  p.soundVolume = readNumber(s, kSoundVolume, d.soundVolume, 0, 1);
  p.lookSensitivity = readNumber(s, kLookSensitivity, d.lookSensitivity, kMinSensitivity, kMaxSensitivity);
  p.scopedSensitivity = readNumber(s, kScopedSensitivity, d.scopedSensitivity, kMinSensitivity, kMaxSensitivity);
  p.invertLook = readBool(s, kInvertLook, d.invertLook);
  p.fullscreen = readBool(s, kFullscreen, d.fullscreen);
  p.windowSize = readChoice(s, kWindowSize, d.windowSize, windowSizeNames());
  p.showFrameRate = readBool(s, kShowFrameRate, d.showFrameRate);
  p.huntMode = HuntMode::Name(HuntMode::Read(s));
  return p;
}

PlayerSettings PlayerSettings::Current(const Settings& s) {
  // A settings store where nobody declared the keys (a bare engine) gives the defaults.
  PlayerSettings p;
  // Each of these helpers assigns only when the kind of the value fits, so a missing or mistyped
  // key leaves the struct's default in place.
  auto number = [&s](const char* key, float& out) {
    if (Json v = s.get(key); v.is_number()) out = v.get<float>();
  };
  auto flag = [&s](const char* key, bool& out) {
    if (Json v = s.get(key); v.is_boolean()) out = v.get<bool>();
  };
  auto text = [&s](const char* key, std::string& out) {
    if (Json v = s.get(key); v.is_string()) out = v.get<std::string>();
  };
  number(kMusicVolume, p.musicVolume);
  number(kSoundVolume, p.soundVolume);
  number(kLookSensitivity, p.lookSensitivity);
  number(kScopedSensitivity, p.scopedSensitivity);
  flag(kInvertLook, p.invertLook);
  flag(kFullscreen, p.fullscreen);
  text(kWindowSize, p.windowSize);
  flag(kShowFrameRate, p.showFrameRate);
  text(HuntMode::kKey, p.huntMode);
  return p;
}

void PlayerSettings::Save(Settings& s, bool toFile) const {
  s.set(kMusicVolume, musicVolume);
  s.set(kSoundVolume, soundVolume);
  s.set(kLookSensitivity, lookSensitivity);
  s.set(kScopedSensitivity, scopedSensitivity);
  s.set(kInvertLook, invertLook);
  s.set(kFullscreen, fullscreen);
  s.set(kWindowSize, windowSize);
  s.set(kShowFrameRate, showFrameRate);
  s.set(HuntMode::kKey, huntMode);
  // Without toFile the new values are already in force for Current, but nothing is written to the
  // file here.
  if (!toFile) return;
  // Only the keys named here are handed to write, so a new setting must be in this list as well as
  // in the set calls above.
  s.write({kMusicVolume, kSoundVolume, kLookSensitivity, kScopedSensitivity, kInvertLook, kFullscreen, kWindowSize,
           kShowFrameRate, HuntMode::kKey});
}

// With a scale of 0.2 and a scopedSensitivity of 0.6, one pixel turns 0.12 degrees on both axes
// when scoped, or 0.12 and -0.12 with invertLook.
Vec2 PlayerSettings::TurnPerPixel(float rotSpeedScalar, bool scoped) const {
  float perPixel = rotSpeedScalar * (scoped ? scopedSensitivity : lookSensitivity);
  return {perPixel, invertLook ? -perPixel : perPixel};
}

}  // namespace ws
