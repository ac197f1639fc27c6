#pragma once
// The shop page of the home screen: five gold packs from the shop table, 1500 gold for each
// rewarded advertisement watched, and a free gift of 300 gold once a day. The gift's next
// moment is kept in the profile (Countdown) as local date and time text.
#include <cstdint>
#include <optional>

#include "core/EventListeners.h"
#include "platform/runtime/LocalDateTime.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class GameObject;

class ShopPanel : public Component {
 public:
  static constexpr int kPackCount = 5;
  static constexpr int32_t kAdGold = 1500;
  static constexpr int32_t kFreeGold = 300;

  Ref<GameObject> _con;   // its first five children are the pack entries ("count", "buy")
  Ref<GameObject> _ad;    // gold for an advertisement
  Ref<GameObject> _free;  // the daily free gift

  // Grants the pack whose ID is `id`; pack 1 also removes the advertisements.
  void ShopEvent(int id);

  void onEnable() override;
  void start() override;
  void onDestroy() override;

 private:
  void BuildEntries();
  void OnAdGold();
  void TakeFreeGift();
  bool FreeGiftReady();
  // The moment stored in the profile; nothing when it is empty or cannot be read.
  std::optional<LocalDateTime> StoredCountdown();
  void ShowGold(int32_t gold);

  EventListeners listeners_;
};

}  // namespace ws
