#include "app/SimHunt.h"

#include <system_error>

#include "app/QuitSignal.h"
#include "app/ReplayWriter.h"
#include "app/RunSession.h"
#include "core/HuntMode.h"
#include "core/PlayerInfo.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "app/DemoHunter.h"

namespace ws {

Replay::Start SimHunt::startOf(const HuntSpec& spec) {
  Replay::Start start;
  start.seed = spec.seed;
  start.dt = spec.dt;
  start.clock = SimulatedClock::defaultStart();
  start.level = spec.level;
  PlayerInfo profile;
  profile.Level = spec.playerLevel;
  profile.attributeDamage_Lv = spec.damageLevel;
  profile.attributeRewared_Lv = spec.goldLevel;
  if (spec.weapon > 0 && spec.weapon != profile.mainWeapon) {
    profile.mainWeapon = spec.weapon;
    profile.playerWeaponList.push_back(spec.weapon);
  }
  start.profile = spec.profile.empty() ? profile.ToJson() : spec.profile;
  start.settings = Json::object();
  start.settings[HuntMode::kKey] = spec.realistic ? HuntMode::kRealistic : HuntMode::kClassic;
  return start;
}

float SimHunt::stepFor(const HuntSpec& spec, Engine& engine, DemoHunter::Stage stage) {
  // While the game clock stands still (an advertisement, the bullet camera) only real-time
  // countdowns and tweens move, and they end where they end whatever the step; once the level
  // is over the score is settled and what is left is the result panel's show and the way home.
  // Neither needs the hunt's fine step.
  if (engine.time().timeScale() == 0) return std::max(spec.dt, kStillStep);
  if (stage == DemoHunter::Stage::Result || stage == DemoHunter::Stage::Returning) return std::max(spec.dt, kAfterHuntStep);
  return spec.dt;
}

HuntResult SimHunt::run(const HuntSpec& spec) {
  const std::filesystem::path folder = RunSession::freshFolder("wildscope-hunt-");
  // The hunt's folder goes however the hunt ends, a content error included.
  struct RemoveFolder {
    const std::filesystem::path& folder;
    ~RemoveFolder() {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  } removeFolder{folder};
  HuntResult result;
  {
    Engine engine;
    const Replay::Start start = startOf(spec);
    RunSession session(engine, folder, start, "headless");
    ReplayWriter writer;
    float dt = spec.dt;
    if (!spec.replayFile.empty()) {
      std::string why;
      if (writer.open(spec.replayFile, start, &why))
        engine.system<InputSystem>().setArrivalObserver(
            [&](const std::vector<InputEvent>& events) { writer.frame(session.frames(), dt, events); });
      else
        logWarning("replay {} {}", spec.replayFile.string(), why);
    }
    DemoHunter hunter(engine);
    hunter.setSkill(spec.skill, spec.seed ^ 0x9E3779B97F4A7C15ull);
    if (spec.playerLevel != spec.level) hunter.chooseLevel(spec.level);
    for (int frame = 0; frame < kFrameLimit && !hunter.done() && !QuitSignal::received(); ++frame) {
      hunter.beforeFrame();
      dt = stepFor(spec, engine, hunter.stage());
      session.step(dt);
      if (hunter.stage() != DemoHunter::Stage::Loading) result.wallSeconds += dt;
    }
    const bool signalled = QuitSignal::received();
    if (!hunter.done()) hunter.stop(signalled ? "stopped by a signal" : "out of time");
    engine.applicationQuit();
    writer.finish(session.outcome());
    const DemoHunter::Round& round = hunter.round();
    result.job = spec.job;
    result.level = spec.level;
    result.animals = round.animals;
    result.score = round.score;
    result.target = round.target;
    result.stars = round.stars;
    result.goldWon = round.goldWon;
    result.reward = round.reward;
    result.doubled = round.doubled;
    result.profileAfter = session.outcome().profile;
    result.shots = round.shots;
    result.hits = round.hits;
    result.kills = round.kills;
    result.huntSeconds = round.huntSeconds;
    result.outOfAmmo = round.outOfAmmo;
    result.finished = round.finished && round.level == spec.level;
    // A signal stops every hunt at once; the simulation says so once, not each hunt.
    if (!result.finished && !signalled) logWarning("hunt {} on level {}: {}", spec.job, spec.level, hunter.summary());
  }
  return result;
}

}  // namespace ws
