/*
 * Credits gold from three sources: packs bought by ID, rewarded videos and a free gift. A pack
 * changes the profile directly and then broadcasts HomeReset with the new total, while the other
 * two go through the game manager's Gold and the GoldShow display. Video gold is paid when the
 * ShopFree event arrives, not on the click. The gift is governed by the Countdown text in the
 * profile, which is checked whenever the page is enabled.
 */
#include "ui/home/ShopPanel.h"

#include <string>

#include "core/EventCenter.h"
#include "core/GameManager.h"
#include "core/GameTables.h"
#include "core/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/runtime/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "services/AdMgr.h"
#include "core/UIEventListener.h"
#include "ui/home/GoldShow.h"

namespace ws {

void ShopPanel::onEnable() {
  if (GameObject* f = _free.get()) f->setActive(FreeGiftReady());
}

void ShopPanel::start() {
  BuildEntries();
  if (GameObject* a = _ad.get())
    UIEventListener::Get(a)->OnClick += [this](GameObject*) {
      GameManager::Get()->PlayClick();
      if (AdMgr::_instance) AdMgr::_instance->ShowRewardedVideo(EventTypeEnum::ShopFree);
    };
  if (GameObject* f = _free.get()) UIEventListener::Get(f)->OnClick += [this](GameObject*) { TakeFreeGift(); };
  listeners_.Add(EventTypeEnum::ShopFree, CallBack(this, &ShopPanel::OnAdGold));
}

void ShopPanel::onDestroy() { listeners_.RemoveAll(); }

void ShopPanel::BuildEntries() {
  GameObject* con = _con.get();
  if (!con) {
    logError("shop panel {}: _con is not set", gameObject().name());
    return;
  }
  // A missing entry or record is logged and skipped, so the remaining packs still work.
  for (int i = 0; i < kPackCount; ++i) {
    Transform* entry = con->transform().child(i);
    if (!entry || i >= static_cast<int>(GameTables::shops.size())) {
      logError("shop panel {}: pack entry {} has no {} (five entries and five shop records are needed)",
               gameObject().name(), i, entry ? "shop record" : "object under _con");
      continue;
    }
    // The label takes its record by position, but the purchase looks one up by ID. Shown and
    // granted gold therefore agree only while the table lists IDs 1 to 5 in that order.
    if (Transform* count = entry->find("count"))
      if (Text* t = count->gameObject().getComponent<Text>()) t->text = std::to_string(GameTables::shops[i]->Awared);
    Transform* buy = entry->find("buy");
    if (!buy) {
      logError("shop panel {}: pack entry {} has no child \"buy\"", gameObject().name(), entry->gameObject().name());
      continue;
    }
    // IDs start at 1, so entry 0 buys pack 1. The lambda copies the value, since the loop has
    // moved on by the time of a click.
    const int id = i + 1;
    UIEventListener::Get(&buy->gameObject())->OnClick += [this, id](GameObject*) {
      GameManager::Get()->PlayClick();
      ShopEvent(id);
    };
  }
}

void ShopPanel::ShopEvent(int id) {
  auto pack = GameTables::FindShop(id);
  if (!pack) {
    logError("shop panel {}: no shop record with ID {}", gameObject().name(), id);
    return;
  }
  PlayerInfo& profile = SaveManager::Get()->PlayerInfo;
  profile.CreditGold(pack->Awared);
  if (id == 1) profile.RemoveAd = true;
  // Comes after both changes, so the gold and the RemoveAd flag are stored together.
  SaveManager::Get()->SetPlayerInfo();
  // The home screen's gold display follows at once.
  EventCenter::Broadcast(EventTypeEnum::HomeReset, profile.gold);
}

void ShopPanel::OnAdGold() {
  GameManager::Get()->Gold(kAdGold);
  ShowGold(kAdGold);
}

void ShopPanel::TakeFreeGift() {
  ShowGold(kFreeGold);
  GameManager::Get()->Gold(kFreeGold);
  // The gift returns one day after it was taken, not at midnight: taken at 18:00, it is ready
  // again once 18:00 has passed the next day.
  LocalDateTime next = engine().system<Clock>().now().addDays(1);
  SaveManager::Get()->PlayerInfo.Countdown = next.toString();
  SaveManager::Get()->SetPlayerInfo();
  // Hidden at once so that it cannot be taken twice while the page stays open; onEnable decides
  // when it shows again.
  if (GameObject* f = _free.get()) f->setActive(false);
}

bool ShopPanel::FreeGiftReady() {
  std::optional<LocalDateTime> at = StoredCountdown();
  // An empty or unreadable Countdown counts as ready. Otherwise the stored moment must have
  // passed; the exact moment itself is still too early.
  return !at || engine().system<Clock>().now() > *at;
}

std::optional<LocalDateTime> ShopPanel::StoredCountdown() {
  // A reference into the profile, not a copy, so the clear below changes the profile itself. The
  // warning is logged first because it quotes the text.
  std::string& text = SaveManager::Get()->PlayerInfo.Countdown;
  if (text.empty()) return std::nullopt;
  std::optional<LocalDateTime> at = LocalDateTime::parse(text);
  if (!at) {
    // Counts as never taken; cleared so that it is reported only once.
    logWarning("shop panel {}: the profile's Countdown \"{}\" is not a date and time (YYYY-MM-DD HH:MM:SS); "
               "the free gift is offered",
               gameObject().name(), text);
    text.clear();
  }
  return at;
}

void ShopPanel::ShowGold(int32_t gold) {
  if (GoldShow::_instance) GoldShow::_instance->AddGold(gold);
}

}  // namespace ws
