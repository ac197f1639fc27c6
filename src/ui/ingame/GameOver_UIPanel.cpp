/*
 * Settles a finished hunt, plays out its result and leads on to the next scenes. The result is
 * saved before anything is animated; then two routines run side by side. Open plays the reveal and
 * ends in CountUp, which sets IsExit and thereby unlocks the buttons, while LoadScene loads the
 * home scene and the next ground with their activation held back. Collecting or doubling goes
 * through Home to ActiveScene, which releases both loads; a retry cancels them and restarts the
 * level. The leaving_ flag makes later button presses do nothing.
 */
#include "ui/ingame/GameOver_UIPanel.h"

#include <algorithm>
#include <string>

#include "audio/AudioMgr.h"
#include "core/EventCenter.h"
#include "core/GameManager.h"
#include "core/LevelSceneRule.h"
#include "core/Saturating.h"
#include "core/GameTables.h"
#include "core/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "services/AdMgr.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/home/Home.h"
#include "core/UIEventListener.h"
#include "core/UiHelpers.h"

namespace ws {

namespace {

// Gives null for an index outside the list, so a star without a slot is skipped by the caller.
GameObject* at(const std::vector<Ref<GameObject>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

}  // namespace

void GameOver_UIPanel::start() {
  // Must come first: Open reads settlement_, and LoadScene picks the ground from the profile level
  // that Settle has brought up to date.
  Settle();
  startRoutine(Open());
  AddEvent();
  startRoutine(LoadScene());
}

void GameOver_UIPanel::onDestroy() { listeners_.RemoveAll(); }

void GameOver_UIPanel::Settle() {
  Tweens::scale(transform(), 1.0f, 0.3f);
  GameManager* gm = GameManager::Get();
  SaveManager* save = SaveManager::Get();
  setText(gold, "0");
  setText(score, "score: <color=#F0E68C>" + std::to_string(gm->score));

  const LevelSettlement::Hunt hunt{gm->level, gm->score, gm->LevelmaxScore, gm->huntGold, gm->Level ? gm->Level->gold : 0};
  settlement_ = LevelSettlement::Settle(hunt, save->PlayerInfo);
  rewardGold = settlement_.reward;
  starcount = settlement_.stars;
  show(Double_btn, rewardGold > 0);  // twice nothing is nothing
  show(Retry_btn, !settlement_.won);
  // The result is decided: it is written now, the reward with it, though it is collected later.
  save->HoldReward(rewardGold);
  settlement_.ApplyTo(save->PlayerInfo);
  save->SetPlayerInfo();
}

// Both outcomes end in CountUp. A lost hunt needs it too, as its kill gold is counted and the
// buttons wait for IsExit.
Routine GameOver_UIPanel::Open() {
  co_await Wait::seconds(0.3f);
  if (!settlement_.won) {
    show(failureobj, true);
    co_await Wait::seconds(0.5f);
  } else {
    co_await RevealSuccess(settlement_.highBanner);
    co_await CoinBurst();
  }
  CountUp();
}

Routine GameOver_UIPanel::RevealSuccess(bool atNinety) {
  // The pause depends on how many flying stars are set up, not on how many were earned: three give
  // 0.9 seconds.
  const float pause = static_cast<float>(movesta.size()) * 0.3f;
  // The high banner appears alone; the flying stars belong to the low one.
  if (atNinety) {
    if (GameObject* banner = high.get()) {
      banner->setActive(true);
      Tweens::scale(banner->transform(), Vec3(1), 0.2f);
    }
    co_await Wait::seconds(pause);
    co_return;
  }
  if (GameObject* banner = low.get()) {
    // Starts with no width, so the banner unfolds sideways.
    banner->transform().setLocalScale(Vec3(0, 1, 1));
    banner->setActive(true);
    Tweens::scale(banner->transform(), 1.0f, 0.3f).setDelay(0.1f);
  }
  for (int i = 0; i < starcount; ++i) {
    // Stars start 0.3 seconds apart but fly for 0.5, so each takes off before the one ahead has
    // landed.
    co_await Wait::seconds(0.3f);
    GameObject* star = at(movesta, i);
    GameObject* from = at(gameStalist, i);
    GameObject* to = at(stalist, i);
    if (!star || !from || !to) continue;
    star->transform().setPosition(from->transform().position());
    star->setActive(true);
    // The flight outlasts this turn of the loop, so its end looks the objects up through
    // references instead of raw pointers.
    Ref<GameObject> flying(star), lit(at(activeSta, i));
    Tweens::move(star->transform(), to->transform().position(), 0.5f).onComplete([this, flying, lit] {
      show(flying, false);
      PlaySound(active, 1);
      show(lit, true);
    });
    PlaySound(move, 1);
  }
  co_await Wait::seconds(pause);
}

// Ten coins appear 0.1 seconds apart, rest 0.8 seconds, leave for the display 0.1 seconds apart
// and get one more second to land, about 3.8 seconds in all. If the template, the spawn point or
// the parent is not set, the list stays empty and only the 1.8 seconds of fixed waits remain.
Routine GameOver_UIPanel::CoinBurst() {
  std::vector<Ref<GameObject>> coins;
  GameObject* source = goldTemplate.get();
  GameObject* spawn = gameGold.get();
  GameObject* parent = Canvas.get();
  if (source && spawn && parent) {
    for (int i = 0; i < 10; ++i) {
      GameObject* coin = engine().instantiate(*source, &parent->transform());
      coin->setActive(true);
      coin->transform().setPosition(spawn->transform().position());
      PlaySound(goldAudioClip2, 0.5f);
      const float dx = static_cast<float>(engine().random().range(-150, 150));
      const float dy = static_cast<float>(engine().random().range(-150, 150));
      Tweens::localJump(coin->transform(), spawn->transform().localPosition() + Vec3(dx, dy, 0), 150, 1, 0.5f);
      coins.push_back(coin);
      co_await Wait::seconds(0.1f);
    }
  }
  // Long enough for the last coin's half-second jump to finish before the first coin flies off.
  co_await Wait::seconds(0.8f);
  for (const Ref<GameObject>& ref : coins) {
    // Looked up anew on each turn, as the routine sleeps in between and an object may be gone by
    // then.
    GameObject* coin = ref.get();
    GameObject* display = ShowgoldObj.get();
    if (coin && display) {
      PlaySound(goldAudioClip, 0.5f);
      Tweens::move(coin->transform(), display->transform().position(), 0.5f).onComplete([ref] { show(ref, false); });
    }
    co_await Wait::seconds(0.1f);
  }
  co_await Wait::seconds(1);
}

void GameOver_UIPanel::CountUp() {
  PlaySound(rewardgold, 1);
  shownGold_ = 0;
  Tweens::to(this, [this] { return shownGold_; }, [this](int v) { shownGold_ = v; }, rewardGold, 1)
      .onUpdate([this] { setText(gold, std::to_string(shownGold_)); })
      .onComplete([this] {
        // Writes the exact sum at the end, whatever the last step showed. Only from here on do the
        // buttons respond.
        setText(gold, std::to_string(rewardGold));
        IsExit = true;
        logInfo("result panel: score {} of {}, {} stars, {} gold to collect", GameManager::Get()->score,
                GameManager::Get()->LevelmaxScore, starcount, rewardGold);
      });
}

// The loads run one after the other, home first, and both stay inactive until ActiveScene lets
// them in.
Routine GameOver_UIPanel::LoadScene() {
  co_await Wait::seconds(0.2f);
  SceneManager& scenes = engine().scenes();
  HomeSceneasync = scenes.loadSceneAsync("HomeScene");
  HomeSceneasync->allowSceneActivation = false;
  co_await Wait::seconds(0.3f);
  // The condition owns its own share of the load, so it depends neither on the panel nor on the
  // member.
  std::shared_ptr<AsyncLoad> home = HomeSceneasync;
  // Built outside the co_await (GCC 12 destroys a capturing lambda made inside it twice).
  Wait homeLoaded = Wait::until([home] { return home->progress() >= 0.9f || home->isDone(); });
  co_await std::move(homeLoaded);
  const int next = SaveManager::Get()->PlayerInfo.Level;
  std::string scene = LevelSceneRule::SceneFor(next);
  if (scene.empty()) {
    // Past the last level of the table: the ground just played comes again.
    scene = LevelSceneRule::SceneFor(GameManager::Get()->level);
    logWarning("level {} has no record; the home screen opens over {}", next, scene);
  }
  GameSceneasync = scenes.loadSceneAsync(scene);
  GameSceneasync->allowSceneActivation = false;
}

void GameOver_UIPanel::AddEvent() {
  if (GameObject* b = Get_btn.get())
    UIEventListener::Get(b)->OnClick += UIEventListener::UIEventProxy(this, &GameOver_UIPanel::OnGetClick);
  if (GameObject* b = Double_btn.get())
    UIEventListener::Get(b)->OnClick += UIEventListener::UIEventProxy(this, &GameOver_UIPanel::OnDoubleClick);
  listeners_.Add(EventTypeEnum::DoubleGame, CallBack(this, &GameOver_UIPanel::OnDoubleGame));
  if (GameObject* b = Retry_btn.get())
    UIEventListener::Get(b)->OnClick += UIEventListener::UIEventProxy(this, &GameOver_UIPanel::OnRetryClick);
}

void GameOver_UIPanel::OnRetryClick(GameObject*) {
  // A won hunt has already moved on, so only a lost one can be retried, and only after the
  // count-up.
  if (!IsExit || leaving_ || settlement_.won) return;
  leaving_ = true;
  // The home screen and the next ground are not wanted now: their held loads would stand in
  // front of every later load.
  stopAllRoutines();
  SceneManager& scenes = engine().scenes();
  if (HomeSceneasync) scenes.cancelLoad(HomeSceneasync);
  if (GameSceneasync) scenes.cancelLoad(GameSceneasync);
  SaveManager::Get()->CollectReward(rewardGold);  // the kill gold is the player's either way
  engine().time().setTimeScale(1);
  GameManager::Get()->RestartLevel();
}

void GameOver_UIPanel::OnGetClick(GameObject*) {
  // Once leaving has begun a second press must not take back a doubled reward.
  if (!IsExit || leaving_) return;
  GameManager* gm = GameManager::Get();
  const PlayerInfo& profile = SaveManager::Get()->PlayerInfo;
  // The interstitial needs a profile level above 3, a nonzero adcount and no RemoveAd. The counter
  // goes back to 0 even when there is no ad manager.
  if (profile.Level > 3 && gm->adcount > 0 && !profile.RemoveAd) {
    if (AdMgr::_instance) AdMgr::_instance->ShowInterstitial();
    gm->adcount = 0;
  }
  gm->LevelGold = rewardGold;
  Home();
}

void GameOver_UIPanel::OnDoubleClick(GameObject*) {
  if (!IsExit || leaving_) return;
  // Only asks for the video; the doubling itself happens in OnDoubleGame when the DoubleGame event
  // arrives.
  if (AdMgr::_instance) AdMgr::_instance->ShowRewardedVideo(EventTypeEnum::DoubleGame);
}

void GameOver_UIPanel::OnDoubleGame() {
  // A saturating sum stops at the limit instead of wrapping round: 1200 becomes 2400, while a
  // reward near the integer maximum stays there.
  GameManager::Get()->LevelGold = Saturating::add(rewardGold, rewardGold);
  // Settle reported only the single reward to the save manager, so the doubled one is reported
  // before leaving.
  SaveManager::Get()->HoldReward(GameManager::Get()->LevelGold);
  Home();
}

void GameOver_UIPanel::Home() {
  leaving_ = true;
  // Clicks made while the home screen loads and credits the reward would land on it: input
  // waits until its level panel opens.
  if (auto* ui = engine().findSystem<UiEventSystem>())
    ui->holdInputWhile([] {
      ws::Home* home = GameManager::Get()->Home.get();
      GameObject* cover = home ? home->Mask_input.get() : nullptr;
      return !home || (cover && cover->activeInHierarchy());
    });
  startRoutine(ActiveScene());
}

Routine GameOver_UIPanel::ActiveScene() {
  engine().time().setTimeScale(1);
  co_await Wait::seconds(0.1f);
  GameManager* gm = GameManager::Get();
  const int next = SaveManager::Get()->PlayerInfo.Level;
  // Past the last level there is no record: Level then keeps the one just played while the number
  // still moves on, matching the ground LoadScene falls back to.
  if (auto record = GameTables::FindLevel(next)) gm->Level = record;
  gm->level = next;
  // A very slow home-scene load may not have let the level's load start yet: wait for it.
  Wait preloadsStarted = Wait::until([this] { return HomeSceneasync && GameSceneasync; });
  co_await std::move(preloadsStarted);
  // Released in the order they were loaded, home before the ground.
  HomeSceneasync->allowSceneActivation = true;
  GameSceneasync->allowSceneActivation = true;
}

void GameOver_UIPanel::PlaySound(const std::shared_ptr<AudioClip>& clip, float pitch) {
  if (clip && AudioMgr::_instance) AudioMgr::_instance->PlayAudio(clip, transform().position(), pitch, 1, false);
}

}  // namespace ws
