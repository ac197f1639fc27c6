// The weapon panel of the home screen: its list, buying, browsing, selecting and trying weapons.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "WeaponPanelWorld.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace ws::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Builds the home screen, taps its weapon panel and checks the profile, the selection, the list
// and the rig in the scene. Tests fill in the profile before `buildHome`, because the home
// screen's start-up runs inside it, and call `ShowAllWeapons` when they need the list entries
// filled. Two values must be kept apart: `gm().gunid` is the weapon being looked at,
// `profile().mainWeapon` the one equipped. The order of `GameTables::guns` is shared state too:
// browsing steps through it and owning weapons rearranges it.
std::vector<int> tableOrder() {
  std::vector<int> ids;
  for (const auto& g : GameTables::guns) ids.push_back(g->ID);
  return ids;
}

class WeaponPanel : public PanelWorld {
 protected:
  // Entries are named by weapon id, so the order of the content's children is the order of the
  // list.
  std::vector<std::string> listOrder() {
    std::vector<std::string> names;
    for (Transform* t : child(weaponPanel, "List/Viewport/Content")->transform().children())
      names.push_back(t->gameObject().name());
    return names;
  }
  // The first frame lets the list settle before it is moved, the second lets the new position take
  // effect. A vertical position of 0 is the bottom of the list, 1 the top.
  void scrollListToEnd() {
    frames(1);
    part<ScrollRect>(weaponPanel, "List")->setNormalizedPosition(Vec2(0, 0));
    frames(1);
  }
  // This and `pictureOf` return texture pointers, so comparing them tells whether the panel shows
  // the very texture that a weapon's preview camera renders into.
  Texture* shownPicture() { return home->_MainGunRawImage->texture.get(); }
  Texture* pictureOf(int id) { return preview(id)->Camera->targetTexture.get(); }
};

TEST_F(WeaponPanel, FillingTheListShowsEachWeaponAndGathersTheOwnedAtTheTop) {
  profile().playerWeaponList = {1000, 1002};
  buildHome();
  home->ShowAllWeapons();
  // Found from the table rather than written down, so the expected power bars follow a change of
  // damage values.
  int32_t strongest = 0;
  for (const auto& gun : GameTables::guns) strongest = std::max(strongest, gun->damage);
  std::set<float> powers;

  for (int id : kPanelWeapons) {
    SCOPED_TRACE(id);
    auto gun = GameTables::FindGun(id);
    ASSERT_TRUE(gun);
    GameObject* entry = item(id);
    bool owned = id == 1000 || id == 1002;
    EXPECT_EQ(child(entry, "Lock")->activeSelf(), !owned);
    EXPECT_EQ(child(entry, "Get")->activeSelf(), !owned);
    EXPECT_EQ(part<Text>(entry, "Get/Money")->text, std::to_string(gun->gold));
    EXPECT_EQ(part<Text>(entry, "Get/Money")->fontSize, 54);
    // The bullet bar is measured against 15 rounds, not against the largest magazine in the table:
    // 6 bullets give 0.4.
    EXPECT_FLOAT_EQ(part<ws::Slider>(entry, "BulletSlider")->value(), static_cast<float>(gun->bullet) / 15);
    EXPECT_EQ(part<Text>(entry, "Bullet")->text, "Bullet: " + std::to_string(gun->bullet));
    // The strongest weapon fills its bar; the others fill their share of it.
    const float power = part<ws::Slider>(entry, "PowerSlider")->value();
    EXPECT_FLOAT_EQ(power, static_cast<float>(gun->damage) / static_cast<float>(strongest));
    powers.insert(power);
    EXPECT_EQ(part<Text>(entry, "Power")->text, "Power: " + std::to_string(gun->damage));
    EXPECT_EQ(part<Text>(entry, "Name")->text, gun->Name_id);
    EXPECT_TRUE(preview(id)->Camera->enabled()) << "every preview runs once the list is filled";
  }
  // The set is sorted, so its last element is the fullest bar and its first the emptiest.
  EXPECT_EQ(*powers.rbegin(), 1.0f);
  EXPECT_LT(*powers.begin(), 0.5f) << "the starting weapon's bar is as full as the strongest one's";
  // The last owned weapon filled ends first.
  EXPECT_THAT(listOrder(), ElementsAre("1002", "1000", "1001", "1005", "1003", "1004"));
}

TEST_F(WeaponPanel, TheListOpensAtItsTopWithTheOwnedWeaponsFirst) {
  profile().playerWeaponList = {1000, 1003};
  buildHome();
  showPage("Weapon");
  home->ShowAllWeapons();
  seconds(1);
  EXPECT_FLOAT_EQ(part<ScrollRect>(weaponPanel, "List")->normalizedPosition().y, 1);
  // 1003 is filled after 1000, so it is the last one moved to the front.
  EXPECT_EQ(listOrder().front(), "1003");
}

TEST_F(WeaponPanel, EveryWeaponOfTheTableHasAListEntryAndAPreviewWithItsOwnPicture) {
  buildHome();
  std::set<Texture*> pictures;
  for (const auto& gun : GameTables::guns) {
    SCOPED_TRACE(gun->ID);
    EXPECT_NE(item(gun->ID), nullptr);
    ShowGun* p = preview(gun->ID);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->Camera);
    ASSERT_TRUE(p->GunObj);
    EXPECT_NE(p->GunObj->getComponent<TweenAnimation>(), nullptr) << "the model turns on a turntable";
    ASSERT_NE(home->GetShowRenderTexture(gun->ID), nullptr);
    pictures.insert(home->GetShowRenderTexture(gun->ID).get());
  }
  // The set drops duplicates, so two weapons sharing a texture would make it smaller than the
  // table.
  EXPECT_EQ(pictures.size(), GameTables::guns.size()) << "each preview renders into a texture of its own";
  EXPECT_EQ(home->GetShowRenderTexture(4242), nullptr);
  // An unknown id gives null and one log line. The count of exactly one also shows that the
  // lookups of known ids above logged nothing.
  EXPECT_EQ(logLines("未包含此武器"), 1);
}

struct PurchaseCase {
  // An offset from the price, not an amount: -1 is one coin short.
  int gold;
  bool bought;
};

class WeaponPurchase : public WeaponPanel, public testing::WithParamInterface<PurchaseCase> {};

TEST_P(WeaponPurchase, BuysWithAtLeastThePriceAndOtherwiseOpensTheShop) {
  const int price = GameTables::FindGun(1001)->gold;
  const int gold = price + GetParam().gold;
  profile().gold = gold;
  buildHome();
  showPage("Weapon");
  home->ShowAllWeapons();
  tap(child(item(1001), "Get"));

  const auto& owned = profile().playerWeaponList;
  // A refused purchase must leave gold, owned weapons and equipped weapon untouched; an accepted
  // one changes all three and stays on the weapon tab.
  if (GetParam().bought) {
    EXPECT_EQ(profile().gold, gold - price);
    EXPECT_THAT(owned, ElementsAre(1000, 1001));
    EXPECT_EQ(profile().mainWeapon, 1001);
    EXPECT_FALSE(child(item(1001), "Lock")->activeSelf());
    EXPECT_FALSE(child(item(1001), "Get")->activeSelf());
    EXPECT_EQ(shownTab(), "Weapon");
  } else {
    EXPECT_EQ(profile().gold, gold);
    EXPECT_THAT(owned, ElementsAre(1000));
    EXPECT_EQ(profile().mainWeapon, 1000);
    EXPECT_EQ(shownTab(), "Shop") << "short of gold, the shop opens instead";
  }
}

INSTANTIATE_TEST_SUITE_P(Gold, WeaponPurchase,
                         testing::Values(PurchaseCase{0, true}, PurchaseCase{1, true}, PurchaseCase{-1, false}),
                         [](const auto& info) {
                           // The explicit `std::string` gives the conditional, and so the lambda,
                           // a string type; the plain literals convert to it.
                           return info.param.gold == 0 ? std::string("ExactlyThePrice")
                                                       : info.param.gold > 0 ? "MoreThanThePrice" : "OneShort";
                         });

TEST_F(WeaponPanel, BuyingWhileAnotherIsEquippedEquipsTheNewOneAndMovesItAmongTheOwned) {
  buildGround();
  useSounds();
  profile().playerWeaponList = {1000, 1005};
  profile().mainWeapon = 1005;
  const int gold = GameTables::FindGun(1003)->gold + 1000;  // more than the price
  profile().gold = gold;
  // Checked before the home screen exists, as the expected order after the purchase only makes
  // sense from this starting order.
  ASSERT_THAT(tableOrder(), ElementsAre(1000, 1001, 1005, 1002, 1003, 1004));
  buildHome();
  showPage("Weapon");
  home->ShowAllWeapons();
  // `tap` fails unless the element is under the pointer, so the entry, fifth once the owned ones
  // have moved up, is scrolled into view first.
  scrollListToEnd();
  tap(child(item(1003), "Get"));

  EXPECT_EQ(profile().mainWeapon, 1003);
  EXPECT_EQ(gm().gunid, 1003);
  EXPECT_EQ(profile().gold, 1000);
  // The owned weapons 1000, 1005 and 1003 come first, then the others, each group in its earlier
  // relative order.
  EXPECT_THAT(tableOrder(), ElementsAre(1000, 1005, 1003, 1001, 1002, 1004));
  EXPECT_EQ(shownPicture(), pictureOf(1003));
  EXPECT_EQ(rigName(), "Rig_1003");
  // Names are matched whole and with case, so "UI_BUY" and "Buy" are two separate sounds, each
  // expected once.
  EXPECT_EQ(playing("UI_BUY"), 1);
  EXPECT_EQ(playing("Buy"), 1);

  // Browsing now follows the new order: left of the new weapon is the other owned one.
  tap(home->L.get());
  // In the old order the left neighbour of 1003 was 1002, so reaching 1005 proves that browsing
  // uses the rearranged table.
  EXPECT_EQ(gm().gunid, 1005);
}

struct BrowseCase {
  const char* name;
  // Equal `from` and `to` mark a step that an end of the table stops.
  int from;
  const char* button;
  int to;
};

class WeaponBrowse : public WeaponPanel, public testing::WithParamInterface<BrowseCase> {};

TEST_P(WeaponBrowse, StepsThroughTheTableAndStopsAtItsEnds) {
  useSounds();
  gm().gunid = GetParam().from;
  buildHome();
  showPage("Weapon");
  // 70 frames are about 1.17 seconds, longer than the one-second clips, so the counts below
  // include only sounds begun by the tap.
  frames(70);  // the sounds of the start-up are over
  tap(GetParam().button == std::string("L") ? home->L.get() : home->R.get());

  EXPECT_EQ(gm().gunid, GetParam().to);
  EXPECT_EQ(playing("UIClick"), 1) << "the button clicks whether or not it moves";
  // At an end the selection stays and the switch sound must be missing, although the click is
  // heard.
  EXPECT_EQ(playing("UI_SwitchIn"), GetParam().from == GetParam().to ? 0 : 1);
  EXPECT_EQ(shownPicture(), pictureOf(GetParam().to));
}

INSTANTIATE_TEST_SUITE_P(Ends, WeaponBrowse,
                         testing::Values(BrowseCase{"LeftOfTheFirst", 1000, "L", 1000},
                                         BrowseCase{"RightOfTheLast", 1004, "R", 1004},
                                         BrowseCase{"RightOfTheFirst", 1000, "R", 1001},
                                         BrowseCase{"LeftOfTheLast", 1004, "L", 1003}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponPanel, SelectingAnUnownedWeaponPutsItInTheSceneButKeepsTheEquippedOne) {
  buildGround();
  buildHome();
  showPage("Weapon");
  frames(1);
  // The starting rig is asserted first, so the later change to 1001 can only come from browsing.
  ASSERT_EQ(rigName(), "Rig_1000");
  EXPECT_TRUE(home->_Start_btn_text->activeSelf());
  EXPECT_FALSE(home->_TryWeapon_Bnt->activeSelf());

  tap(home->R.get());
  EXPECT_EQ(gm().gunid, 1001);
  EXPECT_EQ(rigName(), "Rig_1001");
  EXPECT_EQ(profile().mainWeapon, 1000);
  EXPECT_FALSE(home->_Start_btn_text->activeSelf());
  EXPECT_TRUE(home->_TryWeapon_Bnt->activeSelf()) << "the start button offers a trial";
  EXPECT_EQ(shownPicture(), pictureOf(1001));
  EXPECT_TRUE(preview(1001)->Camera->enabled());
  EXPECT_TRUE(preview(1000)->Camera->enabled()) << "previews shown before keep running";

  // Going back to the equipped weapon must undo the trial offer as well as the change of rig.
  tap(home->L.get());
  EXPECT_EQ(gm().gunid, 1000);
  EXPECT_EQ(rigName(), "Rig_1000");
  EXPECT_TRUE(home->_Start_btn_text->activeSelf());
}

TEST_F(WeaponPanel, FillingTheListAgainStillBuysOncePerClick) {
  profile().gold = 10000;
  buildHome();
  showPage("Weapon");
  home->ShowAllWeapons();
  // Repeated fills must not stack click handlers: with three of them, one click could pay or add
  // the weapon more than once.
  home->ShowAllWeapons();
  home->ShowAllWeapons();
  tap(child(item(1001), "Get"));

  EXPECT_EQ(profile().gold, 10000 - GameTables::FindGun(1001)->gold);
  EXPECT_THAT(profile().playerWeaponList, ElementsAre(1000, 1001));
}

TEST_F(WeaponPanel, ATrialFromTheWeaponTabPlaysOneLevelWithTheTriedWeapon) {
  buildGround();
  // Waits until a rewarded advertisement is loaded, so the trial tap below has one to show.
  useAds();
  buildHome();
  showPage("Weapon");
  EXPECT_FALSE(home->previewTry->activeSelf()) << "the equipped weapon needs no trial";
  tap(home->R.get());
  ASSERT_EQ(gm().gunid, 1001);
  tap(home->previewTry.get());
  EXPECT_EQ(engine->time().timeScale(), 0) << "the advertisement plays";
  EXPECT_FALSE(levelPanel->activeSelf());
  // Runs 60 frames, one second, against an advertisement page of half a second. Game time is
  // scaled to 0 meanwhile, so the advertisement has to advance without it.
  watchAd();
  ASSERT_TRUE(levelPanel->activeSelf()) << "the reward opens the level panel";
  EXPECT_EQ(shownTab(), "Home");
  tap(playButton);
  frames(1);
  // `home` is a `Ref` that turns false once its object is gone, which is how the tests notice that
  // a level has begun.
  EXPECT_FALSE(home) << "the level has started";
  EXPECT_EQ(rigName(), "Rig_1001");
  EXPECT_EQ(gm().gunid, 1001);
  // The trial changes only the selection and the rig; the weapon is neither equipped nor owned
  // afterwards.
  EXPECT_EQ(profile().mainWeapon, 1000);
  EXPECT_THAT(profile().playerWeaponList, ElementsAre(1000));

  // Back from the level: the trial is over and the equipped weapon is back.
  clearCanvas();
  // The canvas was emptied first, so this home screen starts up alone and has to choose the weapon
  // from the profile, not from the trial.
  buildHome();
  frames(1);
  EXPECT_EQ(gm().gunid, 1000);
  EXPECT_EQ(rigName(), "Rig_1000");
  EXPECT_EQ(shownPicture(), pictureOf(1000));
  EXPECT_TRUE(home->_Start_btn_text->activeSelf());
  EXPECT_FALSE(home->_TryWeapon_Bnt->activeSelf());
  home->PlayGame();  // the level panel opens by itself after a level
  seconds(0.6f);
  tap(playButton);
  frames(1);
  EXPECT_FALSE(home) << "the next level has started";
  EXPECT_EQ(rigName(), "Rig_1000") << "the next level is hunted with the equipped weapon";
}

TEST_F(WeaponPanel, AWeaponOnlyLookedAtIsNeverTheHunts) {
  buildGround();
  buildHome();
  showPage("Weapon");
  tap(home->R.get());
  ASSERT_EQ(gm().gunid, 1001);
  // Switching the tab alone must restore the selection, without a tap on the start button.
  showPage("Home");
  EXPECT_EQ(gm().gunid, 1000) << "back on the hunt tab the equipped weapon is selected again";
  EXPECT_EQ(rigName(), "Rig_1000");
  EXPECT_TRUE(home->_Start_btn_text->activeSelf()) << "PLAY, not a trial";
  EXPECT_FALSE(home->_TryWeapon_Bnt->activeSelf());

  // Paged to a locked weapon and the level panel opened without the hunt tab: Play still
  // hunts with an owned weapon.
  showPage("Weapon");
  tap(home->R.get());
  ASSERT_EQ(gm().gunid, 1001);
  // Called directly, so the return to the hunt tab cannot restore the equipped weapon; starting
  // the level has to do it.
  home->PlayGame();
  seconds(0.6f);
  tap(playButton);
  frames(1);
  EXPECT_FALSE(home) << "the level has started";
  EXPECT_EQ(rigName(), "Rig_1000");
  EXPECT_EQ(gm().gunid, 1000);
}

TEST_F(WeaponPanel, StartingWithAnOwnedWeaponOpensTheLevelPanelWithoutAnAdvertisement) {
  useAds();
  buildHome();
  tap(startButton);
  EXPECT_TRUE(levelPanel->activeSelf());
  // An advertisement would stop game time, as in the trial test, so a scale of 1 shows that none
  // began even though one was loaded.
  EXPECT_EQ(engine->time().timeScale(), 1);
}

TEST_F(WeaponPanel, TheMessageFlashesInAndOutAndARepeatFinishesTheRunningFlash) {
  buildHome();
  Text* message = home->_miangunText.get();
  ASSERT_FLOAT_EQ(message->color.a, 0);
  home->CurrentMaintextShow();
  // Half a second is the peak of the flash, where the text is almost fully opaque.
  seconds(0.5f);
  EXPECT_NEAR(message->color.a, 1, 0.05f);
  home->CurrentMaintextShow();  // the first flash jumps to its end, a new one begins
  frames(1);
  // One frame after the repeat the text is nearly clear again; had the first flash simply gone on,
  // it would still be close to 1.
  EXPECT_LT(message->color.a, 0.2f);
  // 66 frames are enough for the whole second flash, which must end as transparent as it began.
  seconds(1.1f);
  EXPECT_NEAR(message->color.a, 0, 0.01f);
}

}  // namespace
}  // namespace ws::test
