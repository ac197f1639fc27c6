#pragma once
// The player's own choices (sound, look, display, hunt mode), kept in settings.json beside the
// other keys. Read once at start: a value out of range or of the wrong kind is clamped or
// defaulted with one log line, and the corrected value is what the game uses from then on.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ws {

class Settings;

struct PlayerSettings {
  struct WindowSize {
    std::string name;  // as stored: "1280x720"
    int width, height;
  };

  static constexpr float kMinSensitivity = 0.1f;
  static constexpr float kMaxSensitivity = 3.0f;

  float musicVolume = 0.8f;
  float soundVolume = 1.0f;
  float lookSensitivity = 1.0f;
  float scopedSensitivity = 0.6f;
  bool invertLook = false;
  bool fullscreen = false;
  std::string windowSize = "1280x720";
  bool showFrameRate = false;
  std::string huntMode = "classic";  // "classic" or "realistic"

  // The hunt mode's key is HuntMode's own; the others are declared here.
  static void Declare(Settings& settings);
  // Reads and corrects every key (see above), leaving the corrected values in `settings`.
  static PlayerSettings Load(Settings& settings);
  // The values in force, without checking (Load has corrected them).
  static PlayerSettings Current(const Settings& settings);
  // Puts the values into `settings`, and with `toFile` writes them to its file.
  void Save(Settings& settings, bool toFile) const;

  static const std::vector<WindowSize>& WindowSizes();
  static const WindowSize& FindWindowSize(const std::string& name);
  static const std::vector<std::string>& HuntModes();

  // Degrees of turn per pixel of drag, x for yaw and y for pitch (negative when inverted),
  // from the controller's own scale and the sensitivity in force (scoped or not).
  Vec2 TurnPerPixel(float rotSpeedScalar, bool scoped) const;
};

}  // namespace ws
