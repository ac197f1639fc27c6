#include "ui/home/PanelComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "ui/home/Home.h"
#include "ui/home/DamegeTip.h"
#include "ui/home/OnlineRewardspanel.h"

namespace ws {

void registerPanelComponents(ComponentRegistry& registry) {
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
