#pragma once
// Plays one round of the game the way a person with a mouse would, through the input system's
// scripted input: taps past the loading screen, starts the current level from the home screen's
// level panel, presses to raise the scope, drags to turn towards the nearest animal, lifts to
// fire, collects the reward on the result panel and waits until the home screen has credited
// it. Used by the app's demo hunt and by the whole-game tests.
//
// Call beforeFrame() once before every engine step; it looks at the game as the last frame
// left it and queues the input of the next step.
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

namespace ws {

class AINPC;
class Camera;
class Engine;
class GameObject;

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
    int shots = 0;
    bool finished = false;
    std::string problem;  // why the round did not finish
  };

  // Longest a stage may take (seconds of real time) before the hunter gives up.
  static constexpr float kStageLimit = 240;

  explicit DemoHunter(Engine& engine) : engine_(engine) {}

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
  void AtResult();
  void Returning();

  void Enter(Stage next);
  void Moment(const char* name, bool& once);
  void Tap(GameObject& control);
  bool ClosePopups();
  void Aim(AINPC& target, Camera& camera);
  AINPC* NearestAnimal(const Camera& camera) const;
  bool AimRayHits(const Camera& camera, const AINPC& target) const;
  Vec2 ScreenCentre() const;

  Engine& engine_;
  Stage stage_ = Stage::Loading;
  Round round_;
  float stageStart_ = 0;
  float huntStart_ = 0;
  int goldBefore_ = 0;
  bool pressing_ = false;
  float pressedAt_ = 0;
  int settledFrames_ = 0;
  int shotFrames_ = 0;
  bool sawShot_ = false;
  bool askedForBullets_ = false;
  bool tookStart_ = false, tookHome_ = false, tookScope_ = false, tookBullet_ = false, tookResult_ = false;
};

}  // namespace ws
