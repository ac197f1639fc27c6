#include "app/App.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/AppOptions.h"
#include "app/PlayCommand.h"
#include "app/ProfileCommand.h"
#include "app/ShotCommand.h"
#include "app/SimCommand.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

namespace ws {

int App::run(int argc, char** argv) {
  CLI::App cli{"Wildscope: a first-person hunting game"};
  cli.fallthrough();
  AppOptions app;
  cli.add_option("--data-dir", app.dataDir, "Folder of the profile and the event log");
  cli.add_option("--seed", app.seed, "Seed of the random source (replays a hunt in fixed-step mode)");
  cli.add_flag("--headless", app.headless, "Run without any rendering (the demo hunt)");
  cli.add_flag("--offscreen", app.offscreen, "Render without a window (the demo hunt)");
  cli.add_option("--fixed-dt", app.fixedDt, "Fixed real time per frame in seconds, instead of the clock")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--log-level", app.logLevel, "trace, debug, info, warn or error")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));

  PlayOptions play;
  auto* playCmd = cli.add_subcommand("play", "Play in a window; with no display, watch the demo hunt (default)");
  playCmd->add_flag("--autoplay", play.autoplay, "A bot plays the current level");
  playCmd->add_option("--frames", play.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  playCmd->add_option("--shots", play.shots, "Folder for the demo hunt's pictures and sound");
  playCmd->add_option("--width", play.width, "Window width in pixels")->check(CLI::Range(64, 16384));
  playCmd->add_option("--height", play.height, "Window height in pixels")->check(CLI::Range(64, 16384));
  playCmd->add_flag("--fullscreen", play.fullscreen, "Start in fullscreen (F11 switches)");

  SimOptions sim;
  auto* simCmd = cli.add_subcommand("sim", "The bot hunts round after round without rendering, then sums up");
  simCmd->add_option("--rounds", sim.rounds, "Rounds to play")->check(CLI::Range(1, 1000));

  auto* profileCmd = cli.add_subcommand("profile", "The save file");
  profileCmd->require_subcommand(1);
  auto* showCmd = profileCmd->add_subcommand("show", "Print the profile as plain JSON");
  auto* resetCmd = profileCmd->add_subcommand("reset", "Start a new profile (the old file is kept beside it)");

  ShotOptions shot;
  auto* shotCmd = cli.add_subcommand("shot", "A PNG of a hunting ground, rendered offscreen");
  shotCmd->add_option("--level", shot.level, "Level whose ground is shown")->check(CLI::PositiveNumber);
  shotCmd->add_option("--out", shot.out, "PNG file to write");
  shotCmd->add_option("--width", shot.width, "Picture width")->check(CLI::Range(16, 8192));
  shotCmd->add_option("--height", shot.height, "Picture height")->check(CLI::Range(16, 8192));

  cli.require_subcommand(0, 1);
  CLI11_PARSE(cli, argc, argv);
  Log::init(app.logLevel);
  try {
    if (*simCmd) return SimCommand(app, sim).run();
    if (*profileCmd) return *resetCmd ? ProfileCommand(app).reset() : ProfileCommand(app).show();
    if (*shotCmd) return ShotCommand(app, shot).run();
    (void)showCmd;
    return PlayCommand(app, play).run();
  } catch (const ContentError& e) {
    std::cerr << "The game's content is broken: " << e.what() << std::endl;
    return 2;
  }
}

}  // namespace ws
