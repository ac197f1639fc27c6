#pragma once
// Plays one hunt the way a person with a mouse would, through the real input path: taps past the
// loading screen, opens the level panel, starts the player's current level, presses on the ground,
// turns towards the nearest animal by dragging, lets go to fire, and at the result panel collects
// the reward and goes home. It can take screenshots of the moments worth seeing.
#include <filesystem>
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

namespace ws {

class Engine;
class GameObject;
class AINPC;

class DemoBot {
 public:
  enum class Stage { Loading, Home, Hunting, Result, Returning, Done, Failed };

  // `shotsDir` empty: no screenshots.
  DemoBot(Engine& engine, std::filesystem::path shotsDir);
  // One frame of the bot; call before each engine step.
  void step();
  bool finished() const { return stage_ == Stage::Done || stage_ == Stage::Failed; }
  bool succeeded() const { return stage_ == Stage::Done; }
  // "level 3: score 40 of 40, 3 stars, 157 gold"
  std::string summary() const;

 private:
  void loading();
  void home();
  void hunting();
  void result();
  void returning();
  void aimAt(AINPC& target);
  AINPC* nearestAnimal() const;
  bool tapIfActive(const std::string& path);
  void tap(GameObject& go);
  void screenshot(const std::string& name);
  Vec2 screenCentre() const;

  Engine& engine_;
  std::filesystem::path shotsDir_;
  Stage stage_ = Stage::Loading;
  long frame_ = 0;
  long stageFrame_ = 0;
  long coolDown_ = 0;
  bool pressed_ = false;
  int steadyFrames_ = 0;
  long aimFrames_ = 0;
  Vec2 sign_{1, 1};
  Vec2 lastOffset_{0};
  bool shotStart_ = false, shotHome_ = false, shotAim_ = false, shotBullet_ = false, shotResult_ = false;
  int level_ = 0, score_ = 0, target_ = 0, stars_ = 0, gold_ = 0;
  std::string failure_;
};

}  // namespace ws
