// The home panels as the home scene places and wires them.
#include <gtest/gtest.h>

#include <set>

#include "HomeWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiSystem.h"
#include "ui/home/DamageTip.h"
#include "ui/home/OnlineRewardPanel.h"
#include "ui/home/ShopPanel.h"
#include "ui/home/GoldShow.h"

namespace ws::test {
namespace {

// Works on the home screen that HomeWorld opens, reached through GameManager, so these tests check
// the scene's own wiring. WeaponPanelTest.cpp instead wires a home screen by hand.
class HomeScenePanels : public HomeWorld {
 protected:
  // An object of the home screen by its path under the screen's root ("Panels/ShopPanel").
  GameObject* at(const std::string& path) {
    // Null comes back both when there is no home screen and when nothing lies at the path, so a
    // test can assert on the pointer. Inactive objects are found too: the damage tip is looked up
    // while it is still switched off.
    Home* home = GameManager::Get()->Home.get();
    Transform* t = home ? home->transform().find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  // The home screen once its level panel has opened and the input cover is gone.
  Home* openedHome() {
    Home* home = openHome();
    EXPECT_NE(home, nullptr);
    // Callers start with the level panel open. A test that works on what lies behind it has to put
    // it away first.
    EXPECT_TRUE(runUntil([home] { return home->levelPanel && home->levelPanel->activeSelf(); }));
    return home;
  }
};

TEST_F(HomeScenePanels, TheWeaponPanelKnowsEveryWeaponWithAListEntryAndAPreview) {
  Home* home = openedHome();
  ASSERT_NE(home, nullptr);
  std::set<Texture*> pictures;
  for (const auto& gun : GameTables::guns) {
    SCOPED_TRACE(gun->ID);
    int entries = 0;
    // The comparison adds 1 for a match and 0 otherwise, so a missing entry gives 0 and a
    // duplicate gives 2. The null check comes first because name() is called on the entry.
    for (const auto& item : home->gunItem) entries += item && item->name() == std::to_string(gun->ID);
    EXPECT_EQ(entries, 1);
    const ShowGun* preview = nullptr;
    for (const ShowGun& g : home->showGuns)
      if (g.id == gun->ID) preview = &g;
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->Camera);
    ASSERT_TRUE(preview->GunObj);
    EXPECT_NE(preview->GunObj->getComponent<TweenAnimation>(), nullptr);
    ASSERT_TRUE(preview->Picture());
    // Collected by address: two previews rendering into one texture would leave the set smaller
    // than the table, which the size check after the loop catches.
    pictures.insert(preview->Picture().get());
  }
  EXPECT_EQ(pictures.size(), GameTables::guns.size());
  // With one matching entry per weapon already checked, equal sizes also rule out empty or surplus
  // entries.
  EXPECT_EQ(home->gunItem.size(), GameTables::guns.size());
  ASSERT_TRUE(home->_MainGunRawImage);
  EXPECT_EQ(home->_MainGunRawImage->texture, home->GetShowRenderTexture(profile().mainWeapon))
      << "the equipped weapon is shown from the start";
  EXPECT_TRUE(home->L && home->R && home->_miangunText);
  EXPECT_TRUE(home->weaponDotDestorObj) << "the previews live and go with the home screen";
}

TEST_F(HomeScenePanels, TheWeaponTabFillsTheListWhenItOpens) {
  Home* home = openedHome();
  ASSERT_NE(home, nullptr);
  GameObject* item = home->gunItem[1].get();
  ASSERT_NE(item, nullptr);
  Text* price = item->transform().find("Get/Money")->gameObject().getComponent<Text>();
  // The price has to be blank before the tab opens; otherwise the last check could pass without
  // the opening having filled anything.
  ASSERT_TRUE(price->text.empty());
  home->SwitchPanel(Home::PanelType::Weapon);
  frames(1);
  EXPECT_TRUE(at("Panels/WeaponPanel")->activeInHierarchy());
  // An entry is named after its weapon's id, so the expected price is looked up from the entry
  // itself.
  EXPECT_EQ(price->text, std::to_string(GameTables::FindGun(std::stoi(item->name()))->gold));
}

TEST_F(HomeScenePanels, ThePreviewNamesItsWeaponAndSaysWhichOneIsEquipped) {
  Home* home = openedHome();
  ASSERT_NE(home, nullptr);
  // openedHome() returns with the level panel active, so it is hidden before the arrows are
  // tapped.
  home->LevelPanel->setActive(false);
  home->SwitchPanel(Home::PanelType::Weapon);
  frames(1);
  ASSERT_TRUE(home->previewName && home->previewState);
  const std::string starting = GameTables::FindGun(profile().mainWeapon)->Name_id;
  EXPECT_EQ(home->previewName->text, starting);
  EXPECT_EQ(home->previewState->text, "Equipped");

  tap(*home->R);
  const auto next = GameTables::FindGun(gm().gunid);
  // Browsing changes gunid while mainWeapon stays with the equipped weapon. The checks below mean
  // something only if the step really left the equipped one.
  ASSERT_NE(next->ID, profile().mainWeapon);
  EXPECT_EQ(home->previewName->text, next->Name_id);
  EXPECT_NE(home->previewState->text.find("Not owned"), std::string::npos) << home->previewState->text;
  EXPECT_NE(home->previewState->text.find(starting), std::string::npos) << "names the equipped weapon";
  tap(*home->L);
  EXPECT_EQ(home->previewState->text, "Equipped");
}

TEST_F(HomeScenePanels, TheLockAndThePriceOfAWeaponLeaveItsStatsClear) {
  Home* home = openedHome();
  ASSERT_NE(home, nullptr);
  home->SwitchPanel(Home::PanelType::Weapon);
  frames(1);
  // The corners read below come from the layout, so it is brought up to date before measuring.
  engine->system<UiSystem>().layout();
  auto rectOf = [](GameObject& entry, const char* path) {
    Vec3 c[4];
    RectTransform::of(entry.transform().find(path)->gameObject()).worldCorners(c);
    // Corners 0 and 2 are diagonal opposites. Taking minimum and maximum packs the rectangle as x,
    // y = lower edges and z, w = upper edges, whichever way the corners run.
    return glm::vec4(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                     std::max(c[0].y, c[2].y));
  };
  // Strict comparisons let rectangles touch: if one ends at x = 10 and the other starts there, 10
  // < 10 is false and they do not overlap.
  auto overlap = [](glm::vec4 a, glm::vec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; };
  for (const Ref<GameObject>& ref : home->gunItem) {
    GameObject& entry = *ref;
    SCOPED_TRACE(entry.name());
    for (const char* mark : {"Lock", "Get"})
      for (const char* stat : {"Name", "Bullet", "BulletSlider", "Power", "PowerSlider"})
        EXPECT_FALSE(overlap(rectOf(entry, mark), rectOf(entry, stat))) << mark << " covers " << stat;
    EXPECT_FALSE(overlap(rectOf(entry, "Lock"), rectOf(entry, "Get")));
  }
}

TEST_F(HomeScenePanels, TheAttributesShowTheProfileLevels) {
  // The levels are set before the screen opens, so its start-up already finds them.
  profile().Level = 3;
  profile().attributeDamage_Lv = 7;
  profile().attributeRewared_Lv = 15;
  Home* home = openedHome();
  ASSERT_NE(home, nullptr);
  // Stops the test here if the count is wrong, since entries 0 and 1 are indexed below.
  ASSERT_EQ(home->attributes.size(), 2u);
  for (const ws::attribute& a : home->attributes) {
    EXPECT_TRUE(a._attribute_lv_Text && a._value_text && a._Slider_text && a.Slider && a._upgrade &&
                a._attribute_Ads_Con && a.Particle);
  }
  EXPECT_TRUE(home->attribute->activeInHierarchy());
  // Damage level 7 reads as 7 of 15 steps and as a 14 % bonus; the second attribute, set to 15,
  // stands at the top and so has no offer.
  EXPECT_EQ(home->attributes[0]._Slider_text->text, "7/15");
  EXPECT_EQ(home->attributes[0]._value_text->text, "+14 %");
  EXPECT_TRUE(home->attributes[0]._attribute_Ads_Con->activeSelf());
  EXPECT_FALSE(home->attributes[1]._attribute_Ads_Con->activeSelf()) << "no offer at the top level";
}

TEST_F(HomeScenePanels, TheShopOnlineRewardDamageTipAndCoinOverlayAreInPlace) {
  Home* home = openedHome();
  ASSERT_NE(home, nullptr);
  EXPECT_NE(GoldShow::_instance, nullptr) << "the coin overlay starts with the home screen";
  ASSERT_NE(at("Panels/ShopPanel"), nullptr);
  EXPECT_NE(at("Panels/ShopPanel")->getComponent<ShopPanel>(), nullptr);
  ASSERT_TRUE(home->online_Panel);
  EXPECT_NE(home->online_Panel->getComponent<OnlineRewardPanel>(), nullptr);

  GameObject* tip = at("DamageTip");
  ASSERT_NE(tip, nullptr);
  ASSERT_NE(tip->getComponent<DamageTip>(), nullptr);
  EXPECT_FALSE(tip->activeSelf());
  frames(30);  // the level panel has finished opening
  tap(*at("LevelPanel/DamageAdvice"));
  EXPECT_TRUE(tip->activeSelf()) << "the readout's advice button opens the tip";
}

}  // namespace
}  // namespace ws::test
