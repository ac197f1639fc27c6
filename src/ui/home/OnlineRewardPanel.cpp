/*
 * Pays gold for whole minutes of play and then shuts the panel. Two paths lead to payment: the get
 * button pays at once, while the double button only requests a rewarded video, and the payment
 * follows when the OnlineAwared event arrives. Both read playedTime from the game manager before
 * Collected sets it to zero, so payment has to come first. Closing without collecting leaves the
 * time untouched.
 */
#include "ui/home/OnlineRewardPanel.h"

#include <string>

#include "core/EventCenter.h"
#include "core/GameManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "services/AdMgr.h"
#include "ui/home/Home.h"
#include "core/UIEventListener.h"

namespace ws {

namespace {
constexpr float kPopSeconds = 0.2f;

// The cast drops the fraction before the integer division, so 119.9 seconds become 119 and then 1
// minute, worth 60 gold. Zero or negative time gives 0.
int32_t wholeMinutes(float seconds) { return seconds > 0 ? static_cast<int32_t>(seconds) / 60 : 0; }
}  // namespace

int32_t OnlineRewardPanel::Reward(float seconds) { return wholeMinutes(seconds) * kGoldPerMinute; }
int32_t OnlineRewardPanel::DoubleReward(float seconds) { return wholeMinutes(seconds) * kGoldPerMinute * 2; }

void OnlineRewardPanel::onEnable() {
  // Reopening during the closing shrink would otherwise leave that tween running, and its
  // completion would switch the panel off again.
  scaleTween_.kill();
  transform().setLocalScale(Vec3(0));
  scaleTween_ = Tweens::scale(transform(), Vec3(1), kPopSeconds);
}

void OnlineRewardPanel::start() {
  if (GameObject* b = get_btn.get()) UIEventListener::Get(b)->OnClick += [this](GameObject*) { Collect(); };
  if (GameObject* b = double_btn.get()) UIEventListener::Get(b)->OnClick += [this](GameObject*) { AskForDouble(); };
  if (GameObject* b = close_btn.get()) UIEventListener::Get(b)->OnClick += [this](GameObject*) { Close(); };
  listeners_.Add(EventTypeEnum::OnlineAwared, CallBack(this, &OnlineRewardPanel::OnDoubleEarned));
}

void OnlineRewardPanel::update() {
  if (Text* t = gold.get()) t->text = std::to_string(Reward(GameManager::Get()->playedTime));
}

void OnlineRewardPanel::onDestroy() {
  listeners_.RemoveAll();
}

void OnlineRewardPanel::Collect() {
  engine().time().setTimeScale(1);
  GameManager* gm = GameManager::Get();
  gm->Gold(Reward(gm->playedTime));
  EventCenter::Broadcast(EventTypeEnum::GameDataReset, gm->ScoreLine());
  Collected();
}

void OnlineRewardPanel::AskForDouble() {
  GameManager::Get()->PlayClick();
  if (AdMgr::_instance) AdMgr::_instance->ShowRewardedVideo(EventTypeEnum::OnlineAwared);
}

// Runs on the event, not on the click, so the doubled amount is worked out from playedTime at that
// moment.
void OnlineRewardPanel::OnDoubleEarned() {
  GameManager* gm = GameManager::Get();
  gm->Gold(DoubleReward(gm->playedTime));
  Collected();
}

void OnlineRewardPanel::Close() {
  GameManager::Get()->PlayClick();
  SqueezeShut();
}

void OnlineRewardPanel::Collected() {
  GameManager::Get()->playedTime = 0;
  GameManager::Get()->KeepPlayedTime();  // a restart must not pay the same minutes again
  if (GameObject* b = HomeButton()) b->setActive(false);
  SqueezeShut();
}

GameObject* OnlineRewardPanel::HomeButton() const {
  if (GameObject* b = onlineHomeBnt.get()) return b;
  ws::Home* home = GameManager::Get()->Home.get();
  return home ? home->online_btn.get() : nullptr;
}

void OnlineRewardPanel::SqueezeShut() {
  scaleTween_.kill();
  // The tween finishes later, so its callback holds a Ref and checks it instead of relying on the
  // panel still existing. Deactivation waits for the end so that the shrink can be seen.
  Ref<GameObject> self(&gameObject());
  scaleTween_ = Tweens::scale(transform(), Vec3(0), kPopSeconds).onComplete([self] {
    if (GameObject* go = self.get()) go->setActive(false);
  });
}

}  // namespace ws
