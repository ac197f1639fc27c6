#include "ui/home/PanelComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Text.h"
#include "ui/home/Home.h"
#include "ui/home/DamegeTip.h"
#include "ui/home/OnlineRewardspanel.h"
#include "ui/home/ShopPanel.h"

namespace ws {

namespace {

// Calls of the weapon panel that content binds (the weapon tab fills the list when it opens).
void addWeaponPanelCalls(UiActions& actions) {
  actions.add("Home.ShowAllWepaon", [](GameObject& target, const Json& on) {
    if (!on.is_null() && !UiActions::truthy(on)) return;
    if (Home* home = target.getComponent<Home>()) home->ShowAllWepaon();
  });
  actions.add("Home.CurrentMaintextShow", [](GameObject& target, const Json&) {
    if (Home* home = target.getComponent<Home>()) home->CurrentMaintextShow();
  });
}

}  // namespace

void registerPanelComponents(ComponentRegistry& registry) {
  if (Engine::exists()) addWeaponPanelCalls(Engine::get().system<UiSystem>().actions());
  registry.add<ShopPanel>("ShopPanel")
      .field("_con", &ShopPanel::_con)
      .field("_ad", &ShopPanel::_ad)
      .field("_free", &ShopPanel::_free);

  registry.add<OnlineRewardspanel>("OnlineRewardspanel")
      .field("double_btn", &OnlineRewardspanel::double_btn)
      .field("get_btn", &OnlineRewardspanel::get_btn)
      .field("close_btn", &OnlineRewardspanel::close_btn)
      .field("onlineHomeBnt", &OnlineRewardspanel::onlineHomeBnt)
      .field("gold", &OnlineRewardspanel::gold);

  registry.add<DamegeTip>("DamegeTip")
      .field("_close", &DamegeTip::_close)
      .field("_Oneclickupgrade", &DamegeTip::_Oneclickupgrade)
      .field("_Damagebonus", &DamegeTip::_Damagebonus)
      .field("Text", &DamegeTip::Text)
      .field("home", &DamegeTip::home);
}

}  // namespace ws
