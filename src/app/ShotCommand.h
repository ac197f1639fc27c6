#pragma once
// `wildscope shot`: a picture of a hunting ground as the player sees it from the spawn point,
// rendered offscreen into a PNG. Uses a profile of its own, so the player's is never touched.
#include <string>

#include "app/AppOptions.h"

namespace ws {

struct ShotOptions {
  int level = 1;
  std::string out = "wildscope-shot.png";
  int width = 1280;
  int height = 720;
  float seconds = 1.5f;  // of the hunting ground running before the picture
  std::string hour;      // "dawn", "midday" or "dusk" in place of the level's own
  std::string weather;   // "clear", "haze", "rain" or "snow" in place of the level's own
};

class ShotCommand {
 public:
  ShotCommand(AppOptions app, ShotOptions shot) : app_(std::move(app)), shot_(std::move(shot)) {}
  int run();

 private:
  AppOptions app_;
  ShotOptions shot_;
};

}  // namespace ws
