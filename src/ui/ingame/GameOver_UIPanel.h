#pragma once
// The end-of-level panel, shown by the HUD when the hunt ends. On its first frame it settles the
// hunt (LevelSettlement: the gold reward, the next level unlocked and the level's best stars) and
// writes the profile. Then it plays the reveal of that one outcome
// (banner, stars, coins flying to the gold display, the reward counting up) while the home scene
// and the next level's scene load behind it. Once the count-up is over the player collects the
// reward (perhaps after an interstitial) or watches an ad to collect double; either way the
// reward goes to the game manager as LevelGold and the two scenes are let in. A lost hunt may
// instead be tried again: its kill gold is credited and the same level starts over.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/EventListeners.h"
#include "core/LevelSettlement.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class AsyncLoad;
class GameObject;
class Text;

class GameOver_UIPanel : public Component {
 public:
  Ref<GameObject> low;   // success below 90 % of the target
  Ref<GameObject> high;  // success at 90 % or more
  std::vector<Ref<GameObject>> stalist;      // star slots: where flying stars land
  std::vector<Ref<GameObject>> gameStalist;  // where flying stars start
  std::vector<Ref<GameObject>> activeSta;    // lit stars, one per slot
  std::vector<Ref<GameObject>> movesta;      // flying stars; their count also sets a pause
  std::shared_ptr<AudioClip> move;
  std::shared_ptr<AudioClip> active;
  Ref<Text> gold;
  Ref<Text> score;
  Ref<GameObject> Get_btn;
  Ref<GameObject> Double_btn;
  Ref<GameObject> Retry_btn;  // a lost hunt offers the same level again
  Ref<GameObject> gameGold;     // where coins are spawned
  Ref<GameObject> goldTemplate;  // one coin
  Ref<GameObject> ShowgoldObj;  // where coins fly to
  std::shared_ptr<AudioClip> goldAudioClip;
  std::shared_ptr<AudioClip> goldAudioClip2;
  Ref<GameObject> Canvas;  // parent of the spawned coins
  int32_t rewardGold = 0;
  std::shared_ptr<AudioClip> rewardgold;
  Ref<GameObject> failureobj;
  Ref<GameObject> failureobjLow;
  bool IsExit = false;
  int32_t starcount = 0;
  std::shared_ptr<AsyncLoad> HomeSceneasync;
  std::shared_ptr<AsyncLoad> GameSceneasync;

  void AddEvent();
  // Leaves for the home screen over the next level's scene.
  void Home();

  // What the hunt came to, settled on the panel's first frame.
  const LevelSettlement& settlement() const { return settlement_; }

  void start() override;
  void onDestroy() override;

 private:
  void Settle();
  Routine Open();
  Routine LoadScene();
  Routine ActiveScene();
  Routine RevealSuccess(bool atNinety);
  Routine CoinBurst();
  void CountUp();
  void OnGetClick(GameObject* go);
  void OnDoubleClick(GameObject* go);
  void OnDoubleGame();
  void OnRetryClick(GameObject* go);
  void PlaySound(const std::shared_ptr<AudioClip>& clip, float pitch);

  EventListeners listeners_;
  LevelSettlement settlement_;
  bool leaving_ = false;  // collected or doubled: the buttons are done
  int32_t shownGold_ = 0;  // the count-up's current value
};

}  // namespace ws
