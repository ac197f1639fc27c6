/*
 * Compares the player's weapons with what the level asks for and turns each button into a call on
 * the home screen or the advertisement service. onEnable refreshes the figure at each showing,
 * while start attaches the click handlers once. The handlers hide the tip and reach the home
 * screen through Screen, which may return null.
 */
#include "ui/home/DamageTip.h"

#include <spdlog/fmt/fmt.h>

#include "core/GameManager.h"
#include "core/GameTables.h"
#include "core/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "services/AdMgr.h"
#include "ui/home/Home.h"
#include "core/UIEventListener.h"

namespace ws {

// Each attribute level adds 2 % of the base damage: 50 damage at level 5 gives 55. A weapon
// missing from the table gives 0.
float DamageTip::EquippedDamage() {
  const PlayerInfo& profile = SaveManager::Get()->PlayerInfo;
  auto gun = GameTables::FindGun(profile.mainWeapon);
  if (!gun) return 0;
  const float damage = static_cast<float>(gun->damage);
  return static_cast<float>(profile.attributeDamage_Lv) * 2.0f / 100.0f * damage + damage;
}

int DamageTip::StrongerOwnedWeapon(int level) {
  const PlayerInfo& profile = SaveManager::Get()->PlayerInfo;
  // The bar starts at the recommendation and rises with each better weapon. With 40 recommended
  // and weapons of 45, 60 and 60, the first 60 wins. Base damage is compared, without the
  // attribute bonus.
  float bar = static_cast<float>(Home::RecommendedDamage(level));
  int best = 0;
  for (int id : profile.playerWeaponList) {
    auto gun = GameTables::FindGun(id);
    if (!gun || id == profile.mainWeapon) continue;
    if (static_cast<float>(gun->damage) > bar) {
      bar = static_cast<float>(gun->damage);
      best = id;
    }
  }
  return best;
}

void DamageTip::onEnable() {
  if (ws::Text* t = Text.get()) t->text = fmt::format("{}", EquippedDamage());
}

void DamageTip::start() {
  if (GameObject* b = _Oneclickupgrade.get()) UIEventListener::Get(b)->OnClick += [this](GameObject*) { OneClickUpgrade(); };
  if (GameObject* b = _Damagebonus.get()) UIEventListener::Get(b)->OnClick += [this](GameObject*) { DamageBonus(); };
  if (GameObject* b = _close.get()) UIEventListener::Get(b)->OnClick += [this](GameObject*) { CloseAndPlay(); };
}

void DamageTip::OneClickUpgrade() {
  GameManager::Get()->PlayClick();
  Hide();
  ws::Home* h = Screen();
  if (!h) return;
  int best = StrongerOwnedWeapon(GameManager::Get()->level);
  if (best != 0) {
    // ShowGunManager sets the position the weapon browser steps from; CutWeapon then equips the
    // weapon and refreshes the damage figures.
    h->ShowGunManager(best);
    h->CutWeapon(best);
  } else {
    h->SwitchPanel(Home::PanelType::Weapon);
  }
}

void DamageTip::DamageBonus() {
  GameManager::Get()->PlayClick();
  // The event type names the reward; Home listens for the same event and raises the attribute
  // there.
  if (AdMgr::_instance) AdMgr::_instance->ShowRewardedVideo(EventTypeEnum::Addattribute_Damage);
  Hide();
}

void DamageTip::CloseAndPlay() {
  Hide();
  if (ws::Home* h = Screen()) h->ActiveGame();
}

void DamageTip::Hide() { gameObject().setActive(false); }

ws::Home* DamageTip::Screen() const {
  if (ws::Home* h = home.get()) return h;
  if (ws::Home* h = GameManager::Get()->Home.get()) return h;
  logError("damage tip {}: there is no home screen to act on", gameObject().name());
  return nullptr;
}

}  // namespace ws
