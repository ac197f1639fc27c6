/*
 * Plays the coin burst and flight as a timed routine. AddGold() raises the mask, writes the amount
 * and starts MoveGold(), which spawns the coins, sends them off and destroys them at the end; the
 * landing of the last coin lowers the mask again.
 */
#include "ui/home/GoldShow.h"

#include <vector>

#include "audio/AudioMgr.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace ws {

EngineSlot<GoldShow> GoldShow::_instance;

void GoldShow::start() { _instance = this; }

void GoldShow::onDestroy() {
  if (_instance == this) _instance = nullptr;
}

void GoldShow::AddGold(int amount) {
  if (GameObject* m = mask.get()) m->setActive(true);
  if (Text* t = goldText.get()) t->text = kCoin + std::to_string(amount);
  startRoutine(MoveGold());
}

// With ten coins 0.1 s apart, the first takes off after about 0.1 + 1.0 + 0.8 = 1.9 s; the tenth
// leaves near 2.8 s and lands near 3.3 s.
Routine GoldShow::MoveGold() {
  co_await Wait::seconds(0.1f);
  std::vector<Ref<GameObject>> coins;
  GameObject* source = GoldTemplate.get();
  GameObject* parent = canvas.get();
  for (int i = 0; i < 10 && source && parent; ++i) {
    GameObject* coin = engine().instantiate(*source, &parent->transform());
    coin->transform().setLocalPosition(Vec3(0));
    coin->setActive(true);
    const float dx = engine().random().range(-76.0f, 76.0f);
    const float dy = engine().random().range(-76.0f, 76.0f);
    Tweens::localJump(coin->transform(), Vec3(dx, dy, 0), 80, 1, 0.5f);
    PlaySound(goldaudio);
    coins.push_back(coin);
    co_await Wait::seconds(0.1f);
  }
  co_await Wait::seconds(0.8f);
  for (size_t i = 0; i < coins.size(); ++i) {
    GameObject* coin = coins[i].get();
    GameObject* target = gameGold.get();
    if (coin && target) {
      PlaySound(Move);
      const bool last = i + 1 == coins.size();
      // A Ref rather than a pointer, so a coin destroyed in flight reads as empty in the callback.
      Ref<GameObject> ref = coins[i];
      Tweens::move(coin->transform(), target->transform().position(), 0.5f).onComplete([this, ref, last] {
        if (GameObject* c = ref.get()) c->setActive(false);
        if (!last) return;
        PlaySound(jinbiaudio);
        if (GameObject* m = mask.get()) m->setActive(false);
      });
    }
    co_await Wait::seconds(0.1f);
  }
  // Far longer than the last 0.5 s flight, so the coins have landed before they are destroyed.
  co_await Wait::seconds(7);
  for (auto it = coins.rbegin(); it != coins.rend(); ++it)
    if (GameObject* coin = it->get()) engine().destroy(coin);
}

void GoldShow::PlaySound(const std::shared_ptr<AudioClip>& clip) {
  if (clip && AudioMgr::_instance) AudioMgr::_instance->PlayAudio(clip, transform().position(), 1, 1, false);
}

}  // namespace ws
