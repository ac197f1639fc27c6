#pragma once
// State of the current run of the game: the level being played, its target and score, the gold
// collected, the player's weapon rig, and counters the screens share. Turns score and gold
// changes into bus events, ends a level when its target is reached, and loads level scenes.
// Reached through GameManager::Get(); kept across scene loads.
#include <functional>
#include <memory>
#include <string>

#include "core/Gun.h"
#include "core/HuntScore.h"
#include "core/Level.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentSlot.h"
#include "platform/scene/Ref.h"
#include "platform/scene/EngineSlot.h"

namespace ws {

class GameObject;
class Home;
class WeaponBasic;
class FpsController;
class Inspect;

class GameManager : public Component {
 public:
  // The instance; made on an object "GameManager" when there is none.
  static GameManager* Get();

  Ref<GameObject> Home_Panel;
  Ref<GameObject> Player_Canvas;
  ComponentSlot<ws::Home> Home;
  bool isShotMove = false;
  // Seconds of play (game time, in hunts and at home) towards the online reward; kept across
  // restarts beside the profile.
  float playedTime = 0;
  bool isjumpPur = false;
  bool IsGameOver = false;
  int32_t LevelmaxScore = 0;
  int32_t LevelGold = 0;
  int32_t level = 1;
  int32_t adcount = 0;
  int32_t gunid = 0;  // 0: the profile's mainWeapon
  // An unowned weapon the player watched an advertisement to try: good for the next level only.
  int32_t trialWeapon = 0;
  std::shared_ptr<ws::Level> Level;
  int32_t score = 0;
  int32_t huntGold = 0;
  Ref<GameObject> weapon;  // the weapon rig, set by its first-person controller
  std::shared_ptr<ws::Gun> Gun;
  ComponentSlot<ws::WeaponBasic> WeaponBasic;
  ComponentSlot<ws::FpsController> fpsController;
  ComponentSlot<ws::Inspect> Inspect;

  int32_t Score() const { return score; }
  // The score line now: score, target and the hunt's gold.
  HuntScore ScoreLine() const { return {score, LevelmaxScore, huntGold}; }
  // Broadcasts GameDataReset with the new score line; reaching LevelmaxScore ends the level
  // (GameOver()).
  void Score(int32_t value);
  // Adds to the profile's gold (negative takes away), broadcasts HomeReset with the gold the
  // profile now holds and plays "Buy".
  void Gold(int32_t value);
  int32_t attributeDamage_Lv() const;
  void attributeDamage_Lv(int32_t value);
  int32_t attributeRewared_Lv() const;
  void attributeRewared_Lv(int32_t value);

  // Ends the level: GameOver is broadcast 2 s of game time later. Only once per level.
  void GameOver();
  // Ends the level at once (the player leaves it).
  void Exit();
  void ClearData();
  // Loads the scene of level `levelid` at once.
  void LoadScene(int levelid);
  // Loads scene `name` in the background, then runs `action`.
  void AnsycLoadScene(const std::string& name, std::function<void()> action);
  void PlayGame();
  // Loads the current level's ground again and starts its hunt as soon as its weapon is placed.
  void RestartLevel();
  void PlayClick();
  // Writes the seconds played towards the online reward (also done when the app pauses or quits).
  void KeepPlayedTime();

  void awake() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  static EngineSlot<GameManager> _instance;
  Routine GameOverDelay();
  Routine LoadInBackground(std::string name);
  Routine StartWhenPlaced();
  // Adds the seconds kept by the last run, once the profile's folder is known.
  void RestorePlayedTime();

  std::function<void()> LoadSceneEvent;
  float gameOverCountdown_ = 0;
  RoutineId gameOverRoutine_ = 0;
  bool playedTimeRestored_ = false;
};

}  // namespace ws
