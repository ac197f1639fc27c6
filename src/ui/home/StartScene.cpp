/*
 * Sets the game manager to the player's level, then runs a routine that loads the home and level
 * scenes side by side with activation held back. Once the home scene is far enough along, a tween
 * counts the label up to 100 and sets progressValue to 1. That value is the gate for OnTap, which
 * releases both scenes.
 */
#include "ui/home/StartScene.h"

#include <string>

#include "core/Constant.h"
#include "core/GameManager.h"
#include "core/LevelSceneRule.h"
#include "core/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "ui/home/PlayableLevel.h"
#include "core/UIEventListener.h"

namespace ws {

void StartScene::start() {
  // The first use of the game manager and of the profile owner: both come into being here.
  GameManager* gm = GameManager::Get();
  const int level = SaveManager::Get()->PlayerInfo.Level;
  gm->Level = PlayableLevel::Record(level);
  // Must be set before Loading runs, which picks the level scene from this number.
  gm->level = PlayableLevel::Number(level);
  if (Text* label = progress.get()) label->text = "0%";
  startRoutine(Loading());
  if (GameObject* target = _start.get()) UIEventListener::Get(target)->OnClick += [this](GameObject*) { OnTap(); };
}

Routine StartScene::Loading() {
  co_await Wait::seconds(0.3f);
  SceneManager& scenes = engine().scenes();
  async = scenes.loadSceneAsync(Constant::HomeScene);
  levelasync = scenes.loadSceneAsync(LevelSceneRule::SceneFor(GameManager::Get()->level));
  async->allowSceneActivation = false;
  levelasync->allowSceneActivation = false;
  co_await Wait::until([this] { return async->progress() >= 0.9f; });
  counter_ = 0;
  // Counts from 0 to 100 in one second whatever the real load speed; the label drops the fraction,
  // so 37.8 reads 37%.
  Tweens::to(
      this, [this] { return counter_; },
      [this](float v) {
        counter_ = v;
        ShowCount(v);
      },
      100, 1)
      .onComplete([this] {
        progressValue = 1;
        if (Text* label = progress.get()) label->text = kPrompt;
        logInfo("start screen: \"{}\"", kPrompt);
      });
}

void StartScene::ShowCount(float value) {
  if (Text* label = progress.get()) label->text = std::to_string(static_cast<int>(value)) + "%";
}

void StartScene::OnTap() {
  // Taps before the counter has finished are ignored, and the two loads exist only after the
  // routine's first wait.
  if (progressValue < 1 || !async || !levelasync) return;
  levelasync->allowSceneActivation = true;
  async->allowSceneActivation = true;
}

}  // namespace ws
