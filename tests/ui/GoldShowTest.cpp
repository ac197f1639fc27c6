#include <gtest/gtest.h>

#include "InGameWorld.h"
#include "ui/home/GoldShow.h"

namespace ws::test {
namespace {

class GoldCounter : public InGameWorld {
 protected:
  void SetUp() override {
    InGameWorld::SetUp();
    overlay = engine->instantiate(*engine->resources().loadTemplate("Ui/GoldShow"));
    frames(1);
    show = GoldShow::_instance;
  }
  int coins() const {
    int n = 0;
    for (Transform* t : at("Coins", overlay)->transform().children()) n += !t->gameObject().isDestroyPending();
    return n;
  }
  int coinsShown() const {
    int n = 0;
    for (Transform* t : at("Coins", overlay)->transform().children()) n += t->gameObject().activeSelf();
    return n;
  }
  bool masked() const { return at("Mask", overlay)->activeSelf(); }

  GameObject* overlay = nullptr;
  GoldShow* show = nullptr;
};

TEST_F(GoldCounter, ShowsTheAmountFliesTenCoinsThenClearsUp) {
  // 0.1 s, ten coins 0.1 s apart, 0.8 s, ten flights 0.1 s apart of 0.5 s each: the last coin
  // arrives 3.3 s in; the coins go 7 s after the last one set off, 9.9 s in.
  for (int amount : {1500, 0}) {
    SCOPED_TRACE(amount);
    freshWorld();
    ASSERT_EQ(show, overlay->getComponent<GoldShow>());
    const int goldBefore = profile->gold;
    show->AddGold(amount);
    EXPECT_TRUE(masked());
    EXPECT_EQ(textAt("Mask/Amount", overlay), GoldShow::kCoin + std::to_string(amount));
    seconds(1.3f);
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(coinsShown(), 10);
    seconds(1.8f);  // 3.1 s: the last coin is on its way
    EXPECT_TRUE(masked());
    EXPECT_GT(coinsShown(), 0);
    seconds(0.5f);  // 3.6 s
    EXPECT_FALSE(masked());
    EXPECT_EQ(coinsShown(), 0);
    EXPECT_EQ(coins(), 10) << "hidden, not yet destroyed";
    seconds(6);  // 9.6 s
    EXPECT_EQ(coins(), 10);
    seconds(0.6f);  // 10.2 s
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(profile->gold, goldBefore) << "the caller credits the gold";
  }
}

TEST_F(GoldCounter, OverlappingRunsEachFlyTheirOwnCoins) {
  show->AddGold(100);
  seconds(0.5f);
  show->AddGold(200);
  EXPECT_EQ(textAt("Mask/Amount", overlay), std::string(GoldShow::kCoin) + "200");
  seconds(1.2f);
  EXPECT_EQ(coins(), 20);
  seconds(1.9f);  // 3.6 s: the first run is over and takes the mask with it
  EXPECT_FALSE(masked());
  EXPECT_GT(coinsShown(), 0) << "the second run's coins still fly";
  seconds(0.9f);
  EXPECT_EQ(coinsShown(), 0);
}

TEST_F(GoldCounter, InstanceGoesWithItsObject) {
  engine->destroy(overlay);
  frames(1);
  EXPECT_EQ(GoldShow::_instance, nullptr);
}

}  // namespace
}  // namespace ws::test
