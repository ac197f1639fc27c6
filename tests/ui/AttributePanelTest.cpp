// The two attribute upgrades of the home screen and the damage readout of the level panel.
#include <gtest/gtest.h>

#include "WeaponPanelWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "core/LevelSettlement.h"

namespace ws::test {
namespace {

// Attribute 0 is damage and attribute 1 is gold throughout. Tests write the stored levels to the
// profile first and then call `buildHome()`, since `shown()` reads from the home screen that it
// builds.
class Attributes : public PanelWorld {
 protected:
  void SetUp() override {
    PanelWorld::SetUp();
    profile().Level = 3;  // the upgrades are open
  }
  ws::attribute& shown(int index) { return home->attributes[static_cast<size_t>(index)]; }
};

// One stored level and what both attributes show for it. Each level adds 2 % damage or 5 % gold,
// so level 7 shows +14 % and +35 %, and the bar stands at 7/15. The offer ends at level 15.
struct LabelCase {
  int level;
  const char* damageBonus;
  const char* goldBonus;  // what the result panel pays on a won hunt, over the level's base gold
  const char* progress;
  float bar;
  bool offered;
};

// Each case runs once for damage and once for gold within the same test.
class AttributeLabels : public Attributes, public testing::WithParamInterface<LabelCase> {};

TEST_P(AttributeLabels, ShowTheLevelItsBonusAndProgressAndOfferAnUpgradeBelowTheTop) {
  const LabelCase& c = GetParam();
  for (int index : {0, 1}) {
    SCOPED_TRACE(index == 0 ? "damage" : "gold");
    // A new world for each attribute: otherwise the damage level set in the first pass would still
    // be there in the second, and the check that the other attribute reads 0/15 would fail. The
    // profile level has to be set again for the new world.
    freshWorld();
    profile().Level = 3;
    (index == 0 ? profile().attributeDamage_Lv : profile().attributeRewared_Lv) = c.level;
    buildHome();
    // Refreshes the labels from the profile explicitly; the start-up test below covers the screen
    // without this call.
    home->SetResetAttribute();
    ws::attribute& a = shown(index);
    EXPECT_EQ(a._attribute_lv_Text->text, std::to_string(c.level));
    EXPECT_EQ(a._value_text->text, index == 0 ? c.damageBonus : c.goldBonus);
    EXPECT_EQ(a._Slider_text->text, c.progress);
    EXPECT_FLOAT_EQ(a.Slider->value(), c.bar);
    EXPECT_EQ(a._attribute_Ads_Con->activeSelf(), c.offered);
    // `1 - index` swaps 0 and 1, which catches an attribute that reads or writes the other one's
    // level.
    ws::attribute& other = shown(1 - index);
    EXPECT_EQ(other._Slider_text->text, "0/15") << "the other attribute keeps its own level";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, AttributeLabels,
                         testing::Values(LabelCase{0, "+0 %", "+0 %", "0/15", 0.0f, true},
                                         LabelCase{7, "+14 %", "+35 %", "7/15", 7.0f / 15, true},
                                         LabelCase{14, "+28 %", "+70 %", "14/15", 14.0f / 15, true},
                                         LabelCase{15, "+30 %", "+75 %", "15/15", 1.0f, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(Attributes, TheGoldBonusShownIsTheBonusTheResultPanelPays) {
  for (int level : {1, 7, 15}) {
    freshWorld();
    profile().Level = 3;
    profile().attributeRewared_Lv = level;
    buildHome();
    home->SetResetAttribute();
    // With a base of 100 gold, the extra gold equals the percentage: level 7 pays 135, which
    // leaves 35 and the label "+35 %".
    const int paid = LevelSettlement::Reward(0, 100, level, true) - 100;  // a base of 100 gold
    EXPECT_EQ(shown(1)._value_text->text, "+" + std::to_string(paid) + " %") << "gold level " << level;
  }
}

TEST_F(Attributes, TheOfferAtStartUpFollowsTheStoredLevel) {
  profile().attributeDamage_Lv = 15;
  profile().attributeRewared_Lv = 3;
  // Nothing refreshes the labels here, so the home screen itself must apply the stored levels
  // while it starts. The two levels lie on either side of the limit to show that each offer
  // follows its own.
  buildHome();
  EXPECT_FALSE(shown(0)._attribute_Ads_Con->activeSelf());
  EXPECT_TRUE(shown(1)._attribute_Ads_Con->activeSelf());
}

TEST_F(Attributes, EachUpgradeRaisesItsOwnAttributeOnceTheAdvertisementIsWatched) {
  useSounds();
  useAds();
  buildHome();
  // The tap alone only asks for the advertisement; the level may rise only after `watchAd()`.
  tap(shown(0)._upgrade.get());
  EXPECT_EQ(profile().attributeDamage_Lv, 0) << "nothing before the reward";
  watchAd();
  EXPECT_EQ(profile().attributeDamage_Lv, 1);
  EXPECT_EQ(profile().attributeRewared_Lv, 0);
  EXPECT_EQ(shown(0)._Slider_text->text, "1/15");
  EXPECT_TRUE(shown(0).Particle->isPlaying());
  EXPECT_FALSE(shown(1).Particle->isPlaying());
  EXPECT_EQ(playing("LevelUp"), 1);

  tap(shown(1)._upgrade.get());
  watchAd();
  // Still 1 from the first upgrade: the second one must raise gold alone.
  EXPECT_EQ(profile().attributeDamage_Lv, 1);
  EXPECT_EQ(profile().attributeRewared_Lv, 1);
  EXPECT_EQ(shown(1)._value_text->text, "+5 %");
}

TEST_F(Attributes, TheLastUpgradeFillsTheBarAndTakesTheOfferAway) {
  useAds();
  profile().attributeDamage_Lv = 14;
  buildHome();
  tap(shown(0)._upgrade.get());
  watchAd();
  EXPECT_EQ(profile().attributeDamage_Lv, 15);
  EXPECT_EQ(shown(0)._Slider_text->text, "15/15");
  EXPECT_FLOAT_EQ(shown(0).Slider->value(), 1);
  EXPECT_FALSE(shown(0)._attribute_Ads_Con->activeSelf());
  // The button itself is checked as well as the container, because `activeInHierarchy()` also
  // takes inactive parents into account. No further upgrade can be tapped at the top level.
  EXPECT_FALSE(shown(0)._upgrade->activeInHierarchy());
}

TEST_F(Attributes, WithoutAnAdvertisementTheLevelStays) {
  buildHome();  // no ad manager: nothing can be watched
  tap(shown(0)._upgrade.get());
  // Leaves time for a late reward to show up before the level is checked.
  seconds(1);
  EXPECT_EQ(profile().attributeDamage_Lv, 0);
  EXPECT_EQ(shown(0)._Slider_text->text, "0/15");
}

// `shown` is the gun's damage raised by 2 % per attribute level: 50 at level 1 gives 51, and 35 at
// level 3 gives 37.1, with the decimal kept only when there is one. `strongEnough` also holds when
// the damage equals the recommendation, as 52 against 52 does.
struct ReadoutCase {
  int damage;
  int attributeLevel;
  int level;
  const char* shown;
  bool strongEnough;
};

class DamageReadout : public Attributes, public testing::WithParamInterface<ReadoutCase> {};

TEST_P(DamageReadout, ComparesTheRaisedDamageWithTheLevelsRecommendation) {
  const ReadoutCase& c = GetParam();
  // Changes the gun's row in place, so it has to happen before the home screen is built and reads
  // it.
  GameTables::FindGun(1000)->damage = c.damage;
  profile().attributeDamage_Lv = c.attributeLevel;
  profile().Level = c.level;
  buildHome();
  // The recommendation depends on the level to be played, so this makes sure the home screen took
  // it from the profile; otherwise the colours would be compared for the wrong level.
  ASSERT_EQ(gm().level, c.level);
  home->PlayGame();  // the level panel opens with the readout

  Text* value = home->tipDamage_text.get();
  EXPECT_EQ(value->text, c.shown);
  // Green when the damage is enough, red when it is not; the number and its caption must agree.
  const Vec4 expected = c.strongEnough ? Vec4(0, 1, 0, 1) : Vec4(1, 0, 0, 1);
  EXPECT_EQ(value->color, expected);
  EXPECT_EQ(home->tipdamageDes->color, expected);
}

// The cases at levels 12 and 9 sit around the limit: at level 12, 51 is too weak and 52 is enough.
// The generated names join the three inputs, which keeps them unique and made of letters and
// digits only, as the test framework requires.
INSTANTIATE_TEST_SUITE_P(Cases, DamageReadout,
                         testing::Values(ReadoutCase{50, 0, 12, "50", false},  // recommended 52
                                         ReadoutCase{50, 1, 12, "51", false},
                                         ReadoutCase{50, 2, 12, "52", true},
                                         ReadoutCase{40, 5, 9, "44", false},   // recommended 50
                                         ReadoutCase{50, 0, 9, "50", true},
                                         ReadoutCase{35, 3, 20, "37.1", false}),
                         [](const auto& info) {
                           return "Damage" + std::to_string(info.param.damage) + "Attribute" +
                                  std::to_string(info.param.attributeLevel) + "Level" + std::to_string(info.param.level);
                         });

TEST_F(Attributes, TheReadoutFollowsTheSelectedWeapon) {
  // Level 12 recommends 52, so the green expected below also means that gun 1001 reaches that
  // much. The damage attribute is left at 0, so the readout equals the damage in the table.
  profile().Level = 12;
  buildHome();
  showPage("Weapon");
  tap(home->R.get());  // 1001, not owned: the readout shows the weapon being looked at
  EXPECT_EQ(home->tipDamage_text->text, std::to_string(GameTables::FindGun(1001)->damage));
  EXPECT_EQ(home->tipDamage_text->color, Vec4(0, 1, 0, 1));
}

}  // namespace
}  // namespace ws::test
