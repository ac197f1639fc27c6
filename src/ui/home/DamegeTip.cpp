/*
 * Offers the same choices as DamageTip, but reads the profile through SaveManangr and the weapon
 * table through MyGame. The buttons are wired in start and the damage text is rewritten whenever
 * the tip is enabled. Each handler hides the tip; those that need the home screen ask Screen for
 * it and do nothing more when it returns null.
 */
#include "ui/home/DamegeTip.h"

#include <spdlog/fmt/fmt.h>

#include "core/GameManager.h"
#include "core/MyGame.h"
#include "core/SaveManangr.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "services/AdMgr.h"
#include "ui/home/Home.h"
#include "ui/home/UIEventListener.h"

namespace ws {

// The same formula stands in DamageTip and in Home::ResetData, so a change to the 2 % step has to
// be made in all three. For example, 80 damage at attribute level 10 gives 96.
float DamegeTip::EquippedDamage() {
  const PlayerInfo& profile = SaveManangr::Get()->PlayerInfo;
  auto gun = MyGame::FindGun(profile.mainWeapon);
  if (!gun) return 0;
  const float damage = static_cast<float>(gun->damage);
  return static_cast<float>(profile.attributeDamage_Lv) * 2.0f / 100.0f * damage + damage;
}

int DamegeTip::StrongerOwnedWeapon(int level) {
  const PlayerInfo& profile = SaveManangr::Get()->PlayerInfo;
  float bar = static_cast<float>(Home::RecommendedDamage(level));
  int best = 0;
  for (int id : profile.playerWeaponList) {
    auto gun = MyGame::FindGun(id);
    // The equipped weapon is passed over even when it beats the bar, so a result of 0 does not
    // mean that the equipped weapon is too weak.
    if (!gun || id == profile.mainWeapon) continue;
    if (static_cast<float>(gun->damage) > bar) {
      bar = static_cast<float>(gun->damage);
      best = id;
    }
  }
  return best;
}

void DamegeTip::onEnable() {
  if (ws::Text* t = Text.get()) t->text = fmt::format("{}", EquippedDamage());
}

void DamegeTip::start() {
  if (GameObject* b = _Oneclickupgrade.get()) UIEventListener::Get(b)->OnClick += [this](GameObject*) { OneClickUpgrade(); };
  if (GameObject* b = _Damagebonus.get()) UIEventListener::Get(b)->OnClick += [this](GameObject*) { DamageBonus(); };
  if (GameObject* b = _close.get()) UIEventListener::Get(b)->OnClick += [this](GameObject*) { CloseAndPlay(); };
}

void DamegeTip::OneClickUpgrade() {
  GameManager::Get()->PlayClick();
  Hide();
  ws::Home* h = Screen();
  if (!h) return;
  // Uses the game manager's current level, the same one that ActiveGame reports when the hunt
  // starts.
  int best = StrongerOwnedWeapon(GameManager::Get()->level);
  if (best != 0) {
    h->ShowGunManager(best);
    h->CutWeapon(best);
  } else {
    h->CutPanle(Home::PanelType::Weapon);
  }
}

void DamegeTip::DamageBonus() {
  GameManager::Get()->PlayClick();
  if (AdMgr::_instance) AdMgr::_instance->ShowRewardedVideo(EventTypeEnum::Addattribute_Damage);
  Hide();
}

void DamegeTip::CloseAndPlay() {
  Hide();
  if (ws::Home* h = Screen()) h->ActiveGame();
}

void DamegeTip::Hide() { gameObject().setActive(false); }

// The reference set on the component wins over the one the game manager holds.
ws::Home* DamegeTip::Screen() const {
  if (ws::Home* h = home.get()) return h;
  if (ws::Home* h = GameManager::Get()->Home.get()) return h;
  logError("damage tip {}: there is no home screen to act on", gameObject().name());
  return nullptr;
}

}  // namespace ws
