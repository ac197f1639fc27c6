#pragma once
// A small overlay that celebrates a gold gain: the coin and the amount, ten coins bursting from its
// centre and flying one after another to the gold display. It never changes the player's gold;
// the caller credits it. Runs may overlap, each with its own coins. Reached through
// GoldShow::_instance, set on its first frame.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/EngineSlot.h"

namespace ws {

class GameObject;
class Text;

class GoldShow : public Component {
 public:
  static EngineSlot<GoldShow> _instance;
  // The game's one gold symbol, drawn before every amount of gold.
  static constexpr const char* kCoin = "\u25CF";

  Ref<GameObject> mask;          // covers the screen while coins fly
  Ref<GameObject> GoldTemplate;  // one coin
  Ref<GameObject> gameGold;      // where the coins fly to
  Ref<GameObject> canvas;        // parent of the coins
  std::shared_ptr<AudioClip> goldaudio;
  std::shared_ptr<AudioClip> Move;
  std::shared_ptr<AudioClip> jinbiaudio;
  Ref<Text> goldText;

  void AddGold(int gold);
  void TestMove() { AddGold(100); }

  void start() override;
  void onDestroy() override;

 private:
  Routine MoveGold();
  void PlaySound(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace ws
