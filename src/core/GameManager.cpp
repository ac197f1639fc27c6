/*
 * Holds the state of the current hunt and moves the game between scenes, as one object kept across
 * loads. A hunt ends through GameOver, when the score reaches its limit, or through Exit;
 * IsGameOver lets just the first of them count until ClearData resets it. Score and gold changes
 * go out on the event bus. Work that must follow a scene change runs as a routine on this object,
 * which outlives the scenes. Play time is counted per frame and kept through PlayTimeFile.
 */
#include "core/GameManager.h"

#include <algorithm>

#include "core/GameSounds.h"
#include "core/EventCenter.h"
#include "core/LevelSceneRule.h"
#include "core/PlayTimeFile.h"
#include "core/ProfileLimits.h"
#include "core/SaveManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace ws {

EngineSlot<GameManager> GameManager::_instance;

GameManager* GameManager::Get() {
  if (_instance) return _instance;
  GameObject* go = Engine::get().createObject("GameManager");
  _instance = go->addComponent<GameManager>();
  return _instance;
}

void GameManager::awake() {
  // Made by a scene rather than by Get(): be the instance from the start. Kept across loads
  // from the start too, so that a scene loaded before its first frame does not take it away.
  if (!_instance) _instance = this;
  engine().dontDestroyOnLoad(&gameObject());
}

void GameManager::start() {
  _instance = this;
  engine().time().setTargetFrameRate(60);
  engine().dontDestroyOnLoad(&gameObject());
}

void GameManager::update() {
  RestorePlayedTime();
  playedTime += engine().time().deltaTime();
}

void GameManager::RestorePlayedTime() {
  if (playedTimeRestored_) return;
  SaveManager* save = SaveManager::Find();
  if (!save) return;
  playedTimeRestored_ = true;
  // Added rather than assigned, so frames counted before the save manager appeared are kept: 3
  // seconds counted and 100 on file give 103.
  playedTime += PlayTimeFile::Read(save->savePath());
}

void GameManager::KeepPlayedTime() {
  SaveManager* save = SaveManager::Find();
  // Before the last run's seconds are read back, writing would lose them.
  if (!playedTimeRestored_ || !save || !save->canSave()) return;
  PlayTimeFile::Write(save->savePath(), playedTime);
}

void GameManager::onApplicationPause(bool) { KeepPlayedTime(); }

void GameManager::onApplicationQuit() { KeepPlayedTime(); }

void GameManager::onDestroy() {
  // A second manager going away must not empty a slot that holds another one.
  if (_instance == this) _instance = nullptr;
}

// Takes the new total, not an increase. Reaching the limit is enough: with LevelmaxScore 10, a
// score of 10 starts the end, after the listeners have run.
void GameManager::Score(int32_t value) {
  score = value;
  EventCenter::Broadcast(EventTypeEnum::GameDataReset, ScoreLine());
  if (score >= LevelmaxScore && !IsGameOver) GameOver();
}

void GameManager::Gold(int32_t value) {
  SaveManager* save = SaveManager::Get();
  save->PlayerInfo.CreditGold(value);
  save->SetPlayerInfo();
  // Sends the gold held after the credit, not the amount credited. The payload's type selects the
  // signature, so HomeReset listeners must be registered with that same type or the broadcast
  // throws.
  EventCenter::Broadcast(EventTypeEnum::HomeReset, save->PlayerInfo.gold);
  if (GameSounds* sounds = GameSounds::Current()) sounds->PlayAudio(transform().position(), "Buy", 1, false);
}

int32_t GameManager::attributeDamage_Lv() const { return SaveManager::Get()->PlayerInfo.attributeDamage_Lv; }
void GameManager::attributeDamage_Lv(int32_t value) {
  SaveManager* save = SaveManager::Get();
  // Keeps the level between 0 and the maximum: -1 becomes 0.
  save->PlayerInfo.attributeDamage_Lv = std::clamp(value, 0, ProfileLimits::kMaxAttributeLevel);
  save->SetPlayerInfo();
}
int32_t GameManager::attributeRewared_Lv() const { return SaveManager::Get()->PlayerInfo.attributeRewared_Lv; }
void GameManager::attributeRewared_Lv(int32_t value) {
  SaveManager* save = SaveManager::Get();
  save->PlayerInfo.attributeRewared_Lv = std::clamp(value, 0, ProfileLimits::kMaxAttributeLevel);
  save->SetPlayerInfo();
}

void GameManager::GameOver() {
  if (IsGameOver) return;
  IsGameOver = true;
  // Remembered so that ClearData can stop the wait.
  gameOverRoutine_ = startRoutine(GameOverDelay());
}

Routine GameManager::GameOverDelay() {
  // Game time: the count stands still while time is frozen (a bullet-camera shot).
  gameOverCountdown_ = 2;
  co_await Wait::seconds(2);
  gameOverCountdown_ = 0;
  EventCenter::Broadcast(EventTypeEnum::GameOver);
}

// Ends the hunt at once, without the two-second delay. If GameOver has already begun that delay,
// its own broadcast is left to come, so the event goes out once.
void GameManager::Exit() {
  if (IsGameOver) return;
  IsGameOver = true;
  EventCenter::Broadcast(EventTypeEnum::GameOver);
}

// Leaves level, LevelmaxScore and the played time as they are.
void GameManager::ClearData() {
  // A level that ended moments ago must not end the next one with its pending broadcast.
  stopRoutine(gameOverRoutine_);
  gameOverRoutine_ = 0;
  gameOverCountdown_ = 0;
  weapon = nullptr;
  score = 0;
  huntGold = 0;
  LevelGold = 0;
  IsGameOver = false;
}

void GameManager::LoadScene(int levelid) {
  std::string scene = LevelSceneRule::SceneFor(levelid);
  if (scene.empty()) return;
  engine().scenes().loadScene(scene);
}

void GameManager::AnsycLoadScene(const std::string& name, std::function<void()> action) {
  LoadSceneEvent = std::move(action);
  startRoutine(LoadInBackground(name));
}

// The name is taken by value because the routine outlives the caller's string. The fixed waits
// alone put the action at least 0.1 + 0.1 + 0.2 = 0.4 seconds after the start.
Routine GameManager::LoadInBackground(std::string name) {
  co_await Wait::seconds(0.1f);
  std::shared_ptr<AsyncLoad> load = engine().scenes().loadSceneAsync(name);
  // Set before the routine first waits on the load, so the new scene is held back until activation
  // is allowed below.
  load->allowSceneActivation = false;
  // Built outside the co_await: GCC 12 destroys a capturing lambda made inside it twice.
  Wait loaded = Wait::until([load] { return load->progress() >= 0.9f || load->isDone(); });
  co_await std::move(loaded);
  // A load that is already done needs no activation; the routine ends here and LoadSceneEvent is
  // not run.
  if (load->isDone()) co_return;
  co_await Wait::seconds(0.1f);
  load->allowSceneActivation = true;
  co_await Wait::seconds(0.2f);
  if (LoadSceneEvent) LoadSceneEvent();
}

void GameManager::PlayGame() {
  if (GameObject* home = Home_Panel.get()) engine().destroy(home);
  if (GameObject* canvas = Player_Canvas.get()) canvas->setActive(true);
  if (Component* c = fpsController.component()) c->setEnabled(true);
  if (Component* c = WeaponBasic.component()) c->setEnabled(true);
  if (Component* c = Inspect.component()) c->setEnabled(false);
  if (GameSounds* sounds = GameSounds::Current()) sounds->SetMusicVolume(3);
}

void GameManager::RestartLevel() {
  // Looked up before anything is cleared: a level without a scene leaves the current run
  // untouched.
  const std::string scene = LevelSceneRule::SceneFor(level);
  if (scene.empty()) return;
  ClearData();
  // Without this, the wait in StartWhenPlaced could be met at once by the old scene's rig.
  fpsController = nullptr;
  engine().scenes().loadScene(scene);
  startRoutine(StartWhenPlaced());
}

Routine GameManager::StartWhenPlaced() {
  // The new ground's wave manager places the weapon rig on its first frame.
  Wait placed = Wait::until([this] { return fpsController.component() != nullptr; });
  co_await std::move(placed);
  // Cleared a second time so that score, gold or a pending end from the time of loading does not
  // carry into the new run.
  ClearData();
  PlayGame();
}

void GameManager::PlayClick() {
  GameSounds* sounds = GameSounds::Current();
  if (!sounds) return;
  Component* weaponPart = WeaponBasic.component();
  Vec3 at = weaponPart ? weaponPart->transform().position() : transform().position();
  sounds->PlayAudio(at, "UIClick", 1, false);
}

}  // namespace ws
