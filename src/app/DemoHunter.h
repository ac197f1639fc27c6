#pragma once
// Plays one round of the game the way a person with a mouse would, through the input system's
// scripted input: taps past the loading screen, starts the current level from the home screen's
// level panel, presses to raise the scope, drags to turn towards the nearest animal, lifts to
// fire, collects the reward on the result panel and waits until the home screen has credited
// it. Used by the app's demo hunt and by the whole-game tests.
//
// Call beforeFrame() once before every engine step; it looks at the game as the last frame
// left it and queues the input of the next step.
//
// Without a skill it plays as well as it can: dead on target, at once, watching the bullet offer
// once and collecting the plain reward. With a skill (the simulator's players) its aim strays,
// it takes time to react, and it takes or turns down each offer by chance, drawn from a source
// of its own so the game's random draws stay the game's. Like a person it fires once its sight
// sits well inside the animal as it sees it, so small and far animals take longer to aim at.
#include <functional>
#include <optional>
#include <string>
#include "hunt/HuntTally.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/scene/Ref.h"
#include "app/BotSkill.h"

namespace ws {

class AINPC;
class Camera;
class HitZone;
class Engine;
class GameManager;
class GameObject;
class Home;
class WeaponBasic;

class DemoHunter {
 public:
  enum class Stage { Loading, Home, Hunt, Result, Returning, Done, Stuck };

  struct Round {
    int level = 0;
    int score = 0;
    int target = 0;
    int stars = 0;
    int reward = 0;    // what the result panel paid out
    int goldWon = 0;   // what reached the profile's gold on the home screen
    bool doubled = false;  // the double-gold advertisement paid out
    int shots = 0;
    int hits = 0;      // shots that wounded or killed an animal (one per animal per frame)
    int kills = 0;
    int animals = 0;   // animals on the ground when the hunt began
    float huntSeconds = 0;  // game time from "play" to the end of the level
    bool outOfAmmo = false;  // the level ended because the bullets ran out
    bool finished = false;
    std::string problem;  // why the round did not finish
  };

  // Longest a stage may take (seconds of real time) before the hunter gives up.
  static constexpr float kStageLimit = 240;

  explicit DemoHunter(Engine& engine) : engine_(engine) {}

  // Plays with `skill`, its chances drawn from `seed`.
  void setSkill(const BotSkill& skill, uint64_t seed);
  // Picks level `level` in the home screen's level list before playing (0: the one it shows).
  void chooseLevel(int level) { wantedLevel_ = level; }

  void beforeFrame();
  // Plays another round from the home screen, once this one is done.
  void nextRound();
  // Ends the round unfinished, saying why.
  void stop(const std::string& why);
  Stage stage() const { return stage_; }
  bool done() const { return stage_ == Stage::Done || stage_ == Stage::Stuck; }
  const Round& round() const { return round_; }
  // One line: level, score and target, stars, gold won.
  std::string summary() const;

  // Called once at each picture-worthy moment: "start", "home", "scope", "bullet", "result".
  std::function<void(const std::string& moment)> onMoment;

 private:
  void Loading();
  void AtHome();
  void Hunting();
  // The parts of a hunting frame, in the order they are tried; each says whether it took the
  // frame. The result panel is up: the hunt is over.
  bool HuntEnded(GameManager& gm);
  // A bullet-camera shot is flying: watch it.
  bool WatchingShot(GameManager& gm);
  // The HUD asks something first: a tip to close, an advertisement, an offer of bullets.
  bool AnsweringHud();
  // Press on the nearest animal, or steer the held press onto it.
  void TakeAim(GameManager& gm);
  void AtResult();
  void Returning();

  void Enter(Stage next);
  void Moment(const char* name, bool& once);
  void Tap(GameObject& control);
  bool ClosePopups();
  bool ChoosingLevel(Home& home, bool panelOpen);
  void Aim(AINPC& target, Camera& camera);
  AINPC* NearestAnimal(const Camera& camera) const;
  bool Reacted() const;
  void ReactLater();
  bool Takes();
  float AimMiss();
  // The zone it aims at: none in a Classic hunt or for a skill that aims at the middle.
  HitZone* AimedZone(const AINPC& target) const;
  bool AimRayHits(const Camera& camera, const AINPC& target) const;
  // The weapon's scope sways (a Realistic hunt): the bot holds its breath to fire.
  bool SwayingScope(const WeaponBasic& weapon) const;
  Vec2 ScreenCentre() const;

  Engine& engine_;
  Stage stage_ = Stage::Loading;
  Round round_;
  float stageStart_ = 0;
  float huntStart_ = 0;
  int goldBefore_ = 0;
  bool pressing_ = false;
  bool holdingBreath_ = false;  // left Shift is down for a swaying scope
  float pressedAt_ = 0;
  int settledFrames_ = 0;
  int shotFrames_ = 0;
  bool sawShot_ = false;
  bool askedForBullets_ = false;
  int bulletOffersTaken_ = 0;
  std::optional<BotSkill> skill_;
  Random chance_;
  float readyAt_ = 0;     // unscaled time before which it does not act (its reaction)
  Vec2 aimMiss_{0};       // degrees the current shot strays, yaw and pitch
  bool askedDouble_ = false;
  float askedDoubleAt_ = 0;
  float huntClockStart_ = 0;
  HuntTally tally_;
  int wantedLevel_ = 0;
  bool tookStart_ = false, tookHome_ = false, tookScope_ = false, tookBullet_ = false, tookResult_ = false;
  bool tookKill_ = false;
  int tipFrames_ = 0;  // frames the first kill tip has been shown
};

}  // namespace ws
