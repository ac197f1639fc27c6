#pragma once
// The online reward: gold for the time played since the last collection, 60 a whole minute,
// taken as it is or doubled after a rewarded advertisement. Opened by the home screen's
// online-reward button, which a collection hides again.
#include <cstdint>

#include "core/EventListeners.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace ws {

class GameObject;
class Text;

class OnlineRewardPanel : public Component {
 public:
  static constexpr int32_t kGoldPerMinute = 60;

  Ref<GameObject> double_btn;
  Ref<GameObject> get_btn;
  Ref<GameObject> close_btn;
  Ref<GameObject> onlineHomeBnt;  // the button that opens this panel; the home screen's when not set
  Ref<Text> gold;

  // The reward for `seconds` of play: whole minutes × 60.
  static int32_t Reward(float seconds);
  // The doubled reward: whole minutes × 120.
  static int32_t DoubleReward(float seconds);

  void onEnable() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void Collect();
  void AskForDouble();
  void OnDoubleEarned();
  void Close();
  // Closes after a collection: the reward starts again from zero and the button goes.
  void Collected();
  void SqueezeShut();
  GameObject* HomeButton() const;

  Tween scaleTween_;
  EventListeners listeners_;
};

}  // namespace ws
