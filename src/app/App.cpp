/*
 * Turns the command line into one run of the program and its exit status. Options are bound to
 * plain structs, parsing fills them, and the chosen command object receives the struct and does
 * the work; with no subcommand that is play. The steps between parsing and the command build on
 * each other: requests that only print are answered first, then old log files are moved, the log
 * is opened and the data folder is locked. A refusal along the way prints its reason to stderr and
 * returns its own status before any command is built.
 */
#include "app/App.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <limits>

#include "app/AppOptions.h"
#include "app/BashCompletion.h"
#include "app/CareerCommand.h"
#include "app/HelpText.h"
#include "app/CommandLineChecks.h"
#include "app/ExitStatus.h"
#include "app/PlayCommand.h"
#include "app/ProfileCommand.h"
#include "app/ShotCommand.h"
#include "app/SimCommand.h"
#include "core/DataFolderLock.h"
#include "core/HuntMode.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/core/NoHomeError.h"
#include "platform/core/Paths.h"

namespace ws {

namespace {
// wildscope.log in the state folder, which is made when missing; empty when it cannot be. Runs
// append to it; past its limit the old lines move to wildscope.log.old (the log does that).
std::string logFile(const std::filesystem::path& dir) {
  std::error_code ec;
  // The overload with an error code reports failure in ec instead of throwing, and a folder that
  // already exists is no error.
  std::filesystem::create_directories(dir, ec);
  if (ec) return "";
  return (dir / "wildscope.log").string();
}

// The log and the event log were kept in the data folder before they had a folder of their own:
// the first run that keeps them in the state folder takes them along, and never overwrites.
void moveOldStateFiles(const std::filesystem::path& dataDir, const std::filesystem::path& stateDir) {
  // One error code serves every call in the loop, and none of these calls throws: a file that
  // cannot be moved is passed over and the start goes on.
  std::error_code ec;
  for (const char* name : {"wildscope.log", "wildscope.log.old", "events.jsonl"}) {
    const std::filesystem::path from = dataDir / name, to = stateDir / name;
    // A missing source counts as not a regular file and is skipped. The test on the target also
    // covers the case where both folders are the same: from equals to, so the file is left alone.
    if (!std::filesystem::is_regular_file(from, ec) || std::filesystem::exists(to, ec)) continue;
    // Reached only when there is something to move, so a run without old files does not make the
    // folder here. If making it fails, the rename and the copy fail too and the old file stays
    // where it is.
    std::filesystem::create_directories(stateDir, ec);
    // A rename replaces an existing target on POSIX, so the exists test above is what keeps a
    // newer log from being overwritten.
    std::filesystem::rename(from, to, ec);
    if (ec) {
      std::filesystem::copy_file(from, to, ec);  // another file system
      // The source goes only after a complete copy; a failed copy leaves it in place for a later
      // run to try again.
      if (!ec) std::filesystem::remove(from, ec);
    }
  }
}
}  // namespace

// The option structs are locals that CLI11 writes into through references during the parse, so
// they have to outlive cli.parse and hold only their defaults before it. Exceptions other than the
// ones caught below pass on to the caller.
int App::run(int argc, char** argv) {
  CLI::App cli{"Wildscope: a first-person hunting game"};
  // Lets a general option stand after the subcommand, as in "wildscope play --seed 5". Subcommands
  // take this setting over when they are created, so it has to come before the first
  // add_subcommand.
  cli.fallthrough();
  AppOptions app;
  cli.add_option("--data-dir", app.dataDir, "Folder of the profile and the event log")
      ->check(CommandLineChecks::PrintablePath());
  cli.add_option("--seed", app.seed, "Seed of the random source (replays a hunt in fixed-step mode)")
      ->check(CommandLineChecks::WholeNumber());
  cli.add_flag("--headless", app.headless, "Run without any rendering (the demo hunt)");
  cli.add_flag("--offscreen", app.offscreen, "Render without a window (the demo hunt)");
  cli.add_option("--fixed-dt", app.fixedDt, "Fixed real time per frame in seconds, instead of the clock")
      ->check(CommandLineChecks::SecondsPerFrame());
  cli.add_option("--audio-device", app.audioDevice, "The sound device to play on (see --list-audio-devices)");
  // Both flags are answered right after the parse, before any folder is looked up, logged to or
  // locked.
  bool listDevices = false, completion = false;
  cli.add_flag("--list-audio-devices", listDevices, "Print the sound devices the game can play on, then exit");
  // The build writes the installed bash completion with it; it is no player's option.
  cli.add_flag("--bash-completion", completion, "Print the bash completion of the commands")->group("");
  cli.add_option("--log-level", app.logLevel, "trace, debug, info, warn or error")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));

  PlayOptions play;
  // These options belong to the subcommand, so they need the word "play" in front even though play
  // is also what runs without it.
  auto* playCmd = cli.add_subcommand("play", "Play in a window; with no display, watch the demo hunt (default)");
  playCmd->add_flag("--autoplay", play.autoplay, "A bot plays the current level");
  playCmd->add_option("--frames", play.frames, "Stop after this many frames")->check(CommandLineChecks::Count());
  playCmd->add_option("--shots", play.shots, "Folder for the demo hunt's pictures and sound");
  playCmd->add_option("--width", play.width, "Window width in pixels")->check(CLI::Range(64, 16384));
  playCmd->add_option("--height", play.height, "Window height in pixels")->check(CLI::Range(64, 16384));
  playCmd->add_flag("--fullscreen", play.fullscreen, "Start in fullscreen (F11 switches)");

  playCmd->add_option("--record", play.record, "Write a replay of this run (seed, settings, profile, every input)");
  playCmd->add_option("--replay", play.replay, "Play a replay back (in a window, --offscreen or --headless)")
      ->check(CLI::ExistingFile);
  // The exclusion works in both directions, whichever option is typed first. The lookup by name
  // throws for an unknown option, so both must already be added.
  playCmd->get_option("--record")->excludes("--replay");

  SimOptions sim;
  auto* simCmd = cli.add_subcommand("sim", "The balance simulator: the bot hunts levels without rendering, then sums up");
  using Checks = CommandLineChecks;
  // Upper bound for numbers limited only by their integer type: 2147483647.
  const int32_t most = std::numeric_limits<int32_t>::max();
  // The pointer is kept because --sweep and --career each name this option as one they cannot be
  // combined with.
  auto* levelOpt = simCmd->add_option("--level", sim.level, "The level to hunt")->check(Checks::WholeNumberFrom(1, most));
  simCmd->add_option("--sweep", sim.sweep, "Levels FROM..TO, each hunted in turn")->excludes(levelOpt);
  simCmd->add_option("--hunts", sim.hunts, "Hunts per level (and skill)")->check(Checks::WholeNumberFrom(1, 100000));
  simCmd->add_option("--player-level", sim.playerLevel, "The profile's level (default: each level's own)")
      ->check(Checks::WholeNumberFrom(1, most));
  simCmd->add_option("--damage-level", sim.damageLevel, "The damage upgrade's level")->check(Checks::WholeNumberFrom(0, 15));
  simCmd->add_option("--gold-level", sim.goldLevel, "The gold upgrade's level")->check(Checks::WholeNumberFrom(0, 15));
  simCmd->add_option("--weapon", sim.weapon, "The weapon's ID (default: the starting weapon)")
      ->check(Checks::WholeNumberFrom(1, most));
  simCmd->add_option("--mode", sim.mode, "The hunt mode: classic (default) or realistic")
      ->check(CLI::IsMember({HuntMode::kClassic, HuntMode::kRealistic}));
  simCmd->add_option("--aim", sim.aim, "Where the bot aims in a Realistic hunt: heart (default) or middle (of the body)")
      ->check(CLI::IsMember({"heart", "middle"}));
  simCmd->add_option("--skill", sim.skills,
                     "novice, average (default), expert or AIM,REACTION,DECLINE (aim error in degrees, reaction in "
                     "seconds, chance to turn down an offer); repeat it to compare players");
  simCmd->add_option("--jobs", sim.jobs, "Worker processes (default: the number of cores)")
      ->check(Checks::WholeNumberFrom(1, 1024));
  simCmd->add_option("--csv", sim.csv, "Write the figures of every level to this CSV file");
  simCmd->add_option("--report", sim.report, "Write the CSV, a chart (SVG) and a summary (Markdown) into this folder");
  simCmd->add_option("--record-dir", sim.recordDir, "Keep the replay of every hunt in this folder");
  auto* careerOpt = simCmd->add_flag("--career", sim.career,
                                     "Play careers: one profile from level to level, replaying a lost level until won");
  // Filling this list is also what registers the options. Braced initialisers are evaluated from
  // left to right, so they are added in the order written here.
  const std::vector<std::pair<const char*, CLI::Option*>> careerOnly = {
      {"--to", simCmd->add_option("--to", sim.to, "The career's last level (default: the game's last)")
                   ->check(Checks::WholeNumberFrom(1, most))},
      {"--from-profile", simCmd->add_option("--from-profile", sim.fromProfile,
                                            "Start the careers on this profile file (default: a new profile)")
                             ->check(CLI::ExistingFile)},
      {"--buy", simCmd->add_option("--buy", sim.buy,
                                   "Weapons a career buys: cheapest (the next one up as soon as it can), best "
                                   "(default: the dearest it can pay for) or none")
                    ->check(CLI::IsMember({"cheapest", "best", "none"}))},
      {"--upgrades", simCmd->add_option("--upgrades", sim.upgrades,
                                        "Attribute upgrades a career takes: none, each-win (default: one after each "
                                        "won level, damage and gold in turns) or all (both full from the start)")
                         ->check(CLI::IsMember({"none", "each-win", "all"}))},
      {"--offers", simCmd->add_option("--offers", sim.offers,
                                      "Chance from 0 to 1 of taking each offer (bullets, double gold; default: the skill's own)")
                       ->check(Checks::Share())},
      {"--careers", simCmd->add_option("--careers", sim.careers, "Careers per skill, side by side, each with a seed of its own")
                        ->check(Checks::WholeNumberFrom(1, 10000))},
      {"--most-attempts", simCmd->add_option("--most-attempts", sim.mostAttempts,
                                             "Tries at one level before a career is called stuck there (default 60)")
                              ->check(Checks::WholeNumberFrom(1, 100000))},
  };
  // An option that only makes sense for a career is refused without it: "sim --buy best" fails in
  // the parse, while "sim --career" alone is fine.
  for (const auto& [name, option] : careerOnly) option->needs(careerOpt);
  // A career sets level, upgrades and weapon as it goes, so the options that fix them for single
  // hunts are refused beside it. Each call returns careerOpt itself, so the whole chain adds to
  // that one option, and every name in it must be registered above.
  careerOpt->excludes(levelOpt)->excludes("--sweep")->excludes("--hunts")->excludes("--player-level")
      ->excludes("--damage-level")->excludes("--gold-level")->excludes("--weapon")->excludes("--record-dir");

  auto* profileCmd = cli.add_subcommand("profile", "The save file");
  // Exactly one of show and reset must follow; the dispatch below relies on this when it takes
  // "not reset" to mean show.
  profileCmd->require_subcommand(1);
  auto* showCmd = profileCmd->add_subcommand("show", "Print the profile as plain JSON");
  auto* resetCmd = profileCmd->add_subcommand("reset", "Start a new profile (the old file is kept beside it)");

  ShotOptions shot;
  auto* shotCmd = cli.add_subcommand("shot", "A PNG of a hunting ground, rendered offscreen");
  shotCmd->add_option("--level", shot.level, "Level whose ground is shown")->check(CommandLineChecks::LevelNumber());
  shotCmd->add_option("--out", shot.out, "PNG file to write");
  shotCmd->add_option("--width", shot.width, "Picture width")->check(CLI::Range(16, 8192));
  shotCmd->add_option("--height", shot.height, "Picture height")->check(CLI::Range(16, 8192));
  shotCmd->add_option("--hour", shot.hour, "Hour shown in place of the level's own")
      ->check(CLI::IsMember({"dawn", "midday", "dusk"}));
  shotCmd->add_option("--weather", shot.weather, "Weather shown in place of the level's own")
      ->check(CLI::IsMember({"clear", "haze", "rain", "snow"}));

  // None or one: no subcommand falls through to play at the end, and the dispatch never has to
  // choose between two.
  cli.require_subcommand(0, 1);
  cli.set_version_flag("--version", std::string("wildscope ") + WS_VERSION);
  // The summary is made from cli as it stands now, so new commands and options belong above this
  // line.
  cli.footer(HelpText::CommandSummary(cli));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Because of the fallthrough, a word that profile does not know may be held by the main
    // command instead, so both are asked. "wildscope profile shwo" then gets a message naming
    // "shwo" rather than the parser's general one.
    std::vector<std::string> unknown = profileCmd->remaining();
    if (unknown.empty()) unknown = cli.remaining();
    if (*profileCmd && !unknown.empty()) {
      std::cerr << "There is no profile command \"" << unknown.front()
                << "\": use \"profile show\" or \"profile reset\"." << std::endl;
      return ExitStatus::kUsage;
    }
    // --help and --version arrive here as exceptions too; exit prints their text and returns 0.
    // The parser's various error codes all become kUsage.
    return cli.exit(e) == 0 ? ExitStatus::kOk : ExitStatus::kUsage;
  }
  if (completion) {
    std::cout << BashCompletion::Script(cli);
    return ExitStatus::kOk;
  }
  // The devices are only asked for when an option needs them, so an ordinary start skips the
  // query.
  if (listDevices || !app.audioDevice.empty()) {
    const std::vector<std::string> devices = AudioSystem::deviceNames();
    if (listDevices) {
      for (const std::string& d : devices) std::cout << d << "\n";
      return ExitStatus::kOk;
    }
    // The name must match a listed one exactly. --list-audio-devices has already returned by now,
    // so it works even beside a wrong --audio-device.
    if (std::find(devices.begin(), devices.end(), app.audioDevice) == devices.end()) {
      std::cerr << "--audio-device: there is no sound device \"" << app.audioDevice << "\"; the devices are:";
      for (const std::string& d : devices) std::cerr << " \"" << d << "\"";
      std::cerr << (devices.empty() ? " none" : "") << "." << std::endl;
      return ExitStatus::kUsage;
    }
  }
  // Counts what was typed, since the values alone cannot tell a default from the same number given
  // by the player.
  play.sizeGiven = playCmd->count("--width") > 0 || playCmd->count("--height") > 0;
  // Rebuilds the command for the simulator with the program's path replaced by its plain name:
  // "/usr/bin/wildscope sim --hunts 5" becomes "wildscope sim --hunts 5". Words are joined by
  // single spaces, without quotes.
  for (int i = 0; i < argc; ++i) sim.command += (i ? " " : "") + std::string(i ? argv[i] : "wildscope");
  std::filesystem::path stateDir;
  try {
    // Only the default folders are tidied; a run with its own --data-dir leaves them alone. This
    // has to happen before the log is opened, because a fresh wildscope.log in the state folder
    // would make the move skip the old one.
    if (app.dataDir.empty()) {
      const std::filesystem::path dataDir = Paths::dataDir();
      moveOldStateFiles(dataDir, Paths::stateDir());
    }
    stateDir = Paths::stateDir(app.dataDir);
  } catch (const NoHomeError& e) {
    std::cerr << e.what() << "." << std::endl;
    return ExitStatus::kFailed;
  }
  // The game's runs keep a log; looking at the profile leaves no trace.
  Log::init(app.logLevel, *profileCmd ? "" : logFile(stateDir));
  // One copy of the game at a time writes a data folder (the sim, the shot, a replay and a demo
  // without a folder named play on profiles that go with them).
  std::unique_ptr<DataFolderLock> lock;
  // Also true when no subcommand was given.
  const bool plays = !*simCmd && !*profileCmd && !*shotCmd;
  // An empty path means no lock is needed, so "profile show" works while the game is running;
  // reset rewrites the profile and does need it.
  const std::filesystem::path written =
      *resetCmd ? Paths::dataDir(app.dataDir) : plays ? PlayCommand::profileFolder(app, play) : std::filesystem::path();
  // Only a folder held by another copy stops the run; any other outcome carries on. The lock lives
  // outside the try block below, so it is released after the play command has been destroyed.
  if (!written.empty() && DataFolderLock::take(written, lock) == DataFolderLock::Outcome::TakenByAnother) {
    std::cerr << "Another copy of the game is using the data folder " << written.string() << "; close it first."
              << std::endl;
    return ExitStatus::kDataFolderInUse;
  }
  try {
    if (*simCmd) return sim.career ? CareerCommand(app, sim).run() : SimCommand(app, sim).run();
    if (*profileCmd) return *resetCmd ? ProfileCommand(app).reset() : ProfileCommand(app).show();
    if (*shotCmd) return ShotCommand(app, shot).run();
    // On the heap: see PlayCommand.
    auto command = std::make_unique<PlayCommand>(app, play);
    return command->run();
  } catch (const ContentError& e) {
    // Broken content has a status of its own, so a calling script can tell it from other failures.
    std::cerr << "The game's content is broken: " << e.what() << std::endl;
    return ExitStatus::kContentBroken;
  } catch (const NoHomeError& e) {
    std::cerr << e.what() << "." << std::endl;
    return ExitStatus::kFailed;
  }
}

}  // namespace ws
