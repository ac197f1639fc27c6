#include "app/App.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace ws {

int App::run(int argc, char** argv) {
  CLI::App cli{"Wildscope: a first-person hunting game"};
  std::string dataDir, logLevel = "info";
  uint64_t seed = 1;
  bool headless = false, offscreen = false;
  float fixedDt = 0;
  int frames = 0;
  cli.add_option("--data-dir", dataDir, "Folder for the profile, settings override and logs");
  cli.add_option("--seed", seed, "Seed of the random source (replays a hunt in fixed-step mode)");
  cli.add_flag("--headless", headless, "Run without any rendering");
  cli.add_flag("--offscreen", offscreen, "Render without a window");
  cli.add_option("--fixed-dt", fixedDt, "Fixed real delta per frame in seconds (no clock)");
  cli.add_option("--log-level", logLevel, "trace, debug, info, warn or error");
  auto* play = cli.add_subcommand("play", "Play (the default)");
  play->add_option("--frames", frames, "Stop after this many frames");
  cli.require_subcommand(0, 1);
  CLI11_PARSE(cli, argc, argv);
  Log::init(logLevel);
  try {
    Engine engine;
    engine.random().seed(seed);
    float dt = fixedDt > 0 ? fixedDt : 1.0f / 60.0f;
    for (int i = 0; frames == 0 || i < frames; ++i) {
      engine.step(dt);
      if (engine.quitRequested() || frames == 0) break;
    }
  } catch (const ContentError& e) {
    logError("{}", e.what());
    return 2;
  }
  return 0;
}

}  // namespace ws
