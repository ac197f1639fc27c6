// The shop: gold packs, gold for an advertisement and the daily free gift.
#include <gtest/gtest.h>

#include "WeaponPanelWorld.h"
#include "core/EventCenter.h"
#include "platform/runtime/Clock.h"
#include "ui/home/ShopPanel.h"
#include "ui/home/GoldShow.h"

namespace ws::test {
namespace {

// A fixed start makes the stored gift moment exact. Its one-digit month, hour and minute also show
// that the stored text is padded with zeros.
const LocalDateTime kMorning{2024, 3, 9, 7, 5, 0};

class Shop : public PanelWorld {
 protected:
  void SetUp() override {
    PanelWorld::SetUp();
    clock().set(kMorning);
    // Keeps both the number of broadcasts and the last balance, so a test can tell one
    // announcement from two and a right sum from a wrong one.
    EventCenter::AddListener(EventTypeEnum::HomeReset, CallBack1<int32_t>([this](int32_t gold) {
                               ++homeResets;
                               goldCarried = gold;
                             }));
  }
  Clock& clock() { return engine->system<Clock>(); }
  // The shop page with the coin overlay above it, shown.
  ShopPanel* openShop() {
    overlay = layout("GoldShow");
    shopObject = layout("ShopPanel");
    // Child 0 is the overlay because it was laid out first. The page must be created second, or
    // this would raise the wrong one.
    canvas->transform().child(0)->setAsLastSibling();  // the overlay lies above the page
    frames(1);
    return shopObject->getComponent<ShopPanel>();
  }
  // The frame between the two switches lets the shop be hidden before it is shown again, which is
  // when the gift is decided anew.
  void reopen() {
    shopObject->setActive(false);
    frames(1);
    shopObject->setActive(true);
    frames(1);
  }
  GameObject* pack(int index) { return child(shopObject, "Packs/Pack" + std::to_string(index)); }
  GameObject* freeGift() { return child(shopObject, "Offers/Free"); }
  GameObject* adGold() { return child(shopObject, "Offers/Ad"); }
  std::string overlayText() { return part<Text>(overlay, "Mask/Amount")->text; }
  bool overlayShown() { return child(overlay, "Mask")->activeSelf(); }

  GameObject* overlay = nullptr;
  GameObject* shopObject = nullptr;
  int homeResets = 0;
  // Starts at -1, which no expected balance equals, so a broadcast that never came is not mistaken
  // for a balance of 0.
  int32_t goldCarried = -1;  // what the last HomeReset carried
};

TEST_F(Shop, EveryPackShowsItsGoldAndGrantsItWhenTaken) {
  openShop();
  int gold = 0;
  for (int i = 1; i <= ShopPanel::kPackCount; ++i) {
    SCOPED_TRACE(i);
    // Packs count from 1 and table rows from 0, so pack 1 shows row 0. The grant is looked up by
    // ID instead, and the test holds only while row order and IDs agree.
    const int awarded = GameTables::shops[static_cast<size_t>(i - 1)]->Awared;
    EXPECT_EQ(part<Text>(pack(i), "count")->text, std::to_string(awarded));
    EXPECT_EQ(part<Text>(pack(i), "buy/Text")->text, "GET") << "the label keeps its own text";
    const int resets = homeResets;
    tap(child(pack(i), "buy"));
    gold += GameTables::FindShop(i)->Awared;
    EXPECT_EQ(profile().gold, gold);
    EXPECT_EQ(homeResets, resets + 1) << "the home screen's gold display follows at once";
    EXPECT_EQ(goldCarried, gold) << "with the new balance";
  }
}

TEST_F(Shop, OnlyTheFirstPackRemovesTheAdvertisements) {
  openShop();
  // The other packs go first: once pack 1 has set the flag, nothing could be learned from them.
  for (int i = 2; i <= ShopPanel::kPackCount; ++i) tap(child(pack(i), "buy"));
  EXPECT_FALSE(profile().RemoveAd);
  tap(child(pack(1), "buy"));
  EXPECT_TRUE(profile().RemoveAd);
}

TEST_F(Shop, APackIdOutsideTheTableGrantsNothing) {
  ShopPanel* shop = openShop();
  shop->ShopEvent(99);
  EXPECT_EQ(profile().gold, 0);
  EXPECT_EQ(homeResets, 0);
  EXPECT_EQ(logLines("no shop record with ID 99"), 1);
}

TEST_F(Shop, EachWatchedAdvertisementGrantsFifteenHundredWithTheCoinOverlay) {
  useAds();
  openShop();
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    tap(adGold());
    EXPECT_EQ(profile().gold, 1500 * (round - 1)) << "nothing before the reward";
    watchAd();
    EXPECT_EQ(profile().gold, 1500 * round);
    EXPECT_EQ(overlayText(), std::string(GoldShow::kCoin) + "1500");
    EXPECT_TRUE(overlayShown());
    seconds(4);
    EXPECT_FALSE(overlayShown());
    ASSERT_TRUE(AdMgr::_instance->RewardedAd_All);
    // The next advertisement needs a few frames to load. Without this wait the second round could
    // tap before there is one to show.
    for (int i = 0; i < 30 && !AdMgr::_instance->RewardedAd_All->isLoaded(); ++i) frames(1);
  }
}

TEST_F(Shop, AFreshProfileIsOfferedTheGiftWhichThenWaitsADay) {
  // An empty moment means the gift was never taken, which is what makes it available on the first
  // visit.
  ASSERT_TRUE(profile().Countdown.empty());
  openShop();
  ASSERT_TRUE(freeGift()->activeSelf());
  tap(freeGift());

  EXPECT_EQ(profile().gold, 300);
  EXPECT_EQ(overlayText(), std::string(GoldShow::kCoin) + "300");
  EXPECT_FALSE(freeGift()->activeSelf());
  EXPECT_EQ(profile().Countdown, "2024-03-10 07:05:00");
}

// secondsLater counts from the taking of the gift and is negative where the clock is set back.
struct ReopenCase {
  const char* name;
  int64_t secondsLater;
  bool offered;
};

class ShopGiftReopened : public Shop, public testing::WithParamInterface<ReopenCase> {};

// The comparison is strict: at 86400 seconds the stored moment is reached but not passed, so the
// gift stays hidden, and at 86401 it returns. Setting the clock back only moves that moment
// further away.
TEST_P(ShopGiftReopened, IsOfferedAgainOnlyAfterTheStoredMoment) {
  openShop();
  tap(freeGift());
  clock().advance(GetParam().secondsLater);
  reopen();
  EXPECT_EQ(freeGift()->activeSelf(), GetParam().offered);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Clock, ShopGiftReopened,
                         testing::Values(ReopenCase{"AtOnce", 0, false},
                                         ReopenCase{"AlmostADayLater", 86400 - 60, false},
                                         ReopenCase{"ExactlyADayLater", 86400, false},
                                         ReopenCase{"JustOverADayLater", 86401, true},
                                         ReopenCase{"ClockSetBackADay", -86400, false},
                                         ReopenCase{"ClockSetBackAYear", -365 * 86400, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shop, TheGiftStaysHiddenWhileTheShopIsOpenEvenWhenItsTimeComes) {
  openShop();
  tap(freeGift());
  // Two days is well past the stored moment, so only the missing reopening can keep the gift
  // hidden here.
  clock().advance(2 * 86400);
  frames(10);
  EXPECT_FALSE(freeGift()->activeSelf()) << "decided when the shop is shown";
  reopen();
  EXPECT_TRUE(freeGift()->activeSelf());
}

TEST_F(Shop, AStoredMomentThatCannotBeReadCountsAsNeverTakenAndIsReportedOnce) {
  profile().Countdown = "next tuesday";
  openShop();
  EXPECT_TRUE(freeGift()->activeSelf());
  reopen();
  EXPECT_TRUE(freeGift()->activeSelf());
  EXPECT_EQ(logLines("next tuesday"), 1);
  // The unreadable text is cleared on the first opening. The second then finds an empty moment,
  // which is why the log holds one line and not two.
  EXPECT_TRUE(profile().Countdown.empty());
}

TEST_F(Shop, TheAdvertisementRewardIsNoLongerHeardOnceTheShopIsGone) {
  openShop();
  engine->destroy(shopObject);
  // Lets the destruction take effect before the event is sent; the broadcast then stands in for a
  // reward that arrives late.
  frames(1);
  EventCenter::Broadcast(EventTypeEnum::ShopFree);
  EXPECT_EQ(profile().gold, 0);
}

}  // namespace
}  // namespace ws::test
