// The damage tip: the equipped weapon's damage and the three ways on from it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WeaponPanelWorld.h"
#include "ui/home/DamageTip.h"

namespace ws::test {
namespace {

class DamageTipWorld : public PanelWorld {
 protected:
  // The tip as the home scene holds it, opened over the home screen.
  DamageTip* openTip() {
    // A home screen the test has already built is kept, so a test may prepare its own before
    // opening the tip.
    if (!home) buildHome();
    tipObject = layout("DamageTip");
    tipObject->setActive(true);
    return tipObject->getComponent<DamageTip>();
  }
  GameObject* control(const std::string& name) { return child(tipObject, "Frame/" + name); }
  // Writes to the table entry itself, so later lookups of this weapon find the new damage.
  void setDamage(int id, int damage) { GameTables::FindGun(id)->damage = damage; }

  // Set by openTip(). control() searches below it, so the tip has to be opened first.
  GameObject* tipObject = nullptr;
};

// Each attribute level adds 2 %: 40 x 1.10 = 44 at level 5 and 40 x 1.20 = 48 at level 10.
TEST_F(DamageTipWorld, ShowsTheEquippedWeaponsDamageRaisedByTheAttribute) {
  setDamage(1000, 40);
  profile().attributeDamage_Lv = 5;
  DamageTip* tip = openTip();
  EXPECT_EQ(tip->Text->text, "44");

  // Shown again later, it reads the profile again.
  tipObject->setActive(false);
  // Changed while the tip is hidden, so "48" can appear only if showing the tip works the damage
  // out again.
  profile().attributeDamage_Lv = 10;
  tipObject->setActive(true);
  EXPECT_EQ(tip->Text->text, "48");
}

// With no second weapon there is nothing to switch to: the tap closes the tip, shows the weapon
// tab and leaves 1000 equipped.
TEST_F(DamageTipWorld, WithOnlyTheStartingWeaponTheUpgradeOpensTheWeaponPanel) {
  profile().Level = 5;
  openTip();
  tap(control("OneClickUpgrade"));
  EXPECT_FALSE(tipObject->activeSelf());
  EXPECT_EQ(shownTab(), "Weapon");
  EXPECT_EQ(profile().mainWeapon, 1000);
}

// A weapon is taken only if its damage is above the recommendation of 50: 50 itself leads to the
// weapon panel, 51 is taken. Of two equal weapons the one owned first wins, so 1003 is chosen when
// 1003 and 1002 both have 70.
struct ChoiceCase {
  const char* name;
  std::vector<std::pair<int, int>> owned;  // weapon and its damage, in the order owned
  int chosen;                               // 0: none, the weapon panel opens
};

class DamageTipChoice : public DamageTipWorld, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(DamageTipChoice, TakesTheStrongestOwnedWeaponAboveTheRecommendation) {
  profile().Level = 5;  // recommended 50
  setDamage(1000, 35);
  // The list is rebuilt in the order of the case, because that order decides between equal
  // weapons.
  profile().playerWeaponList = {1000};
  for (auto [id, damage] : GetParam().owned) {
    setDamage(id, damage);
    profile().playerWeaponList.push_back(id);
  }
  buildGround();
  openTip();
  tap(control("OneClickUpgrade"));

  EXPECT_FALSE(tipObject->activeSelf());
  if (GetParam().chosen) {
    // The choice must reach the profile, the game manager, the rig and the picture on the home
    // screen; if one were left behind, it would disagree with the saved weapon.
    EXPECT_EQ(profile().mainWeapon, GetParam().chosen);
    EXPECT_EQ(gm().gunid, GetParam().chosen);
    EXPECT_EQ(rigName(), "Rig_" + std::to_string(GetParam().chosen));
    EXPECT_EQ(home->_MainGunRawImage->texture, home->GetShowRenderTexture(GetParam().chosen));
    EXPECT_EQ(shownTab(), "Home");
  } else {
    EXPECT_EQ(profile().mainWeapon, 1000);
    EXPECT_EQ(shownTab(), "Weapon");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Owned, DamageTipChoice,
    testing::Values(ChoiceCase{"SixtyThenSeventy", {{1001, 60}, {1002, 70}}, 1002},
                    ChoiceCase{"SeventyThenSixty", {{1002, 70}, {1001, 60}}, 1002},
                    ChoiceCase{"EqualDamageTakesTheEarlier", {{1003, 70}, {1002, 70}}, 1003},
                    ChoiceCase{"DamageEqualToTheRecommendation", {{1001, 50}}, 0},
                    ChoiceCase{"OnlyWeakerWeapons", {{1001, 45}, {1005, 30}}, 0},
                    ChoiceCase{"OneAboveAmongWeaker", {{1001, 45}, {1005, 51}}, 1005}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamageTipWorld, TheEquippedWeaponIsNeverTheChoice) {
  profile().Level = 5;
  profile().playerWeaponList = {1000, 1004};
  profile().mainWeapon = 1004;  // the strongest, already in hand
  // 60 is above the recommendation of 50, so 1000 qualifies once the equipped 1004 is left out.
  setDamage(1000, 60);
  openTip();
  tap(control("OneClickUpgrade"));
  EXPECT_EQ(profile().mainWeapon, 1000) << "the strongest of the others";
}

TEST_F(DamageTipWorld, TheBonusRaisesTheDamageAttributeAfterTheAdvertisement) {
  useAds();
  openTip();
  tap(control("DamageBonus"));
  // The tip is already closed when the reward arrives, so granting it must not depend on the tip
  // being active.
  EXPECT_FALSE(tipObject->activeSelf());
  EXPECT_EQ(profile().attributeDamage_Lv, 0);
  watchAd();
  EXPECT_EQ(profile().attributeDamage_Lv, 1);
  EXPECT_EQ(profile().attributeRewared_Lv, 0);
}

TEST_F(DamageTipWorld, ClosingItStartsTheLevel) {
  openTip();
  // Read after the tip is open, so the difference below counts only what closing it does.
  const int starts = gm().adcount;
  tap(control("Close"));
  frames(1);
  EXPECT_FALSE(home) << "the level has started and the home screen is gone";
  EXPECT_EQ(gm().adcount, starts + 1);
}

}  // namespace
}  // namespace ws::test
