#pragma once
// `wildscope play`: the game in a window, a person playing with the mouse. With no display (or
// with --offscreen or --headless) the demo hunt: a bot plays the current level through the
// input system, the app keeps pictures of its moments and the sound, and ends with one line.
#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "platform/render/DisplayMode.h"

namespace ws {

class Engine;

struct PlayOptions {
  bool autoplay = false;
  int frames = 0;         // 0: until the window closes or the demo ends
  std::string shots;      // folder of the demo's pictures and sound; empty: one named in the data folder
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

class PlayCommand {
 public:
  // The longest demo hunt, in frames of 1/60 s (it ends by itself long before).
  static constexpr int kDemoFrameLimit = 60 * 60 * 15;

  PlayCommand(AppOptions app, PlayOptions play) : app_(std::move(app)), play_(std::move(play)) {}
  int run();

 private:
  int runWindow(Engine& engine);
  int runDemo(Engine& engine, DisplayMode mode);
  std::filesystem::path demoFolder() const;

  AppOptions app_;
  PlayOptions play_;
};

}  // namespace ws
