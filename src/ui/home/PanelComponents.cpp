/*
 * Makes the home screen's shop, online reward and damage tip panels creatable by name and ties
 * their public references to field names, so that scene content can fill them in. It also gives
 * content two calls into the weapon panel, each of which looks up Home on the target object and
 * does nothing when there is none.
 */
#include "ui/home/PanelComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Text.h"
#include "ui/home/Home.h"
#include "ui/home/DamageTip.h"
#include "ui/home/OnlineRewardPanel.h"
#include "ui/home/ShopPanel.h"

namespace ws {

namespace {

// Calls of the weapon panel that content binds (the weapon tab fills the list when it opens).
void addWeaponPanelCalls(UiActions& actions) {
  actions.add("Home.ShowAllWeapons", [](GameObject& target, const Json& on) {
    // No argument counts as yes; only a given value that is falsy, such as false from a tab being
    // switched off, stops the call.
    if (!on.is_null() && !UiActions::truthy(on)) return;
    if (Home* home = target.getComponent<Home>()) home->ShowAllWeapons();
  });
  actions.add("Home.CurrentMaintextShow", [](GameObject& target, const Json&) {
    if (Home* home = target.getComponent<Home>()) home->CurrentMaintextShow();
  });
}

}  // namespace

void registerPanelComponents(ComponentRegistry& registry) {
  // The calls live in the UI system, so they are added only when an engine exists; the components
  // register either way.
  if (Engine::exists()) addWeaponPanelCalls(Engine::get().system<UiSystem>().actions());
  registry.add<ShopPanel>("ShopPanel")
      .field("_con", &ShopPanel::_con)
      .field("_ad", &ShopPanel::_ad)
      .field("_free", &ShopPanel::_free);

  registry.add<OnlineRewardPanel>("OnlineRewardPanel")
      .field("double_btn", &OnlineRewardPanel::double_btn)
      .field("get_btn", &OnlineRewardPanel::get_btn)
      .field("close_btn", &OnlineRewardPanel::close_btn)
      .field("onlineHomeBnt", &OnlineRewardPanel::onlineHomeBnt)
      .field("gold", &OnlineRewardPanel::gold);

  registry.add<DamageTip>("DamageTip")
      .field("_close", &DamageTip::_close)
      .field("_Oneclickupgrade", &DamageTip::_Oneclickupgrade)
      .field("_Damagebonus", &DamageTip::_Damagebonus)
      .field("Text", &DamageTip::Text)
      .field("home", &DamageTip::home);
}

}  // namespace ws
