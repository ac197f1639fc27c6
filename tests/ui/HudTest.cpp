/*
 * Drives the hunt's display through the game state, calls and events behind it and reads the
 * texts, positions and visibility back from the canvas. A test starts a hunt first, as `hud`,
 * `canvas` and the elements found by path belong to it, and then changes the score, the
 * ammunition, the clock or the ads. `hud` and WeaponHud::Current() are the same object, reached
 * directly or the way the weapon reaches it. Time passes only through stepped frames, so durations
 * are exact to a frame, and setting the time scale to 0 shows which animations run on real time. A
 * second hunt within one test needs freshWorld(), or the old canvas destroyed if the profile is to
 * be kept.
 */
#include <gmock/gmock.h>

#include "core/GameTables.h"

#include "InGameWorld.h"
#include "core/EventCenter.h"
#include "core/NPC.h"
#include "hunt/AINPC.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "core/UIEventListener.h"
#include "weapons/WeaponHud.h"

namespace ws::test {
namespace {

using ::testing::ElementsAre;

class Hud : public InGameWorld {
 protected:
  // The bullet icons that show, by index.
  std::vector<bool> iconsShown() const {
    std::vector<bool> out;
    for (const Ref<GameObject>& b : hud->bullets) out.push_back(b && b->activeSelf());
    return out;
  }
  // Star copies in flight (the template itself stays hidden).
  std::vector<GameObject*> flyingStars() const {
    std::vector<GameObject*> out;
    // A star that has landed can still be among the children while its removal is pending, so it
    // is left out along with the hidden template.
    for (Transform* t : at("StarSource")->transform().children())
      if (t->gameObject().activeSelf() && !t->gameObject().isDestroyPending()) out.push_back(&t->gameObject());
    return out;
  }
  Vec3 slot(int i) const { return hud->_stra[static_cast<size_t>(i)]->transform().position(); }
  // Stands in for a real kill: the score is set directly and the display is then told of the kill,
  // which is when it awards stars.
  void kill(int newScore) {
    gm->score = newScore;
    hud->ShowKillPartean();
  }
};

TEST_F(Hud, ScoreLineBarAndGoldFollowTheGame) {
  struct Case {
    int score, target, gold;
    const char* line;
    float bar;
  };
  // The bar is the score over the target, held at 1: 30 of 40 gives 0.75, while 52 of 40 would be
  // 1.3 and shows as full. The text keeps the real score.
  for (Case c : {Case{0, 40, 0, "<color=#F0E68C>0</color> / 40", 0}, Case{30, 40, 250, "<color=#F0E68C>30</color> / 40", 0.75f},
                 Case{52, 40, 900, "<color=#F0E68C>52</color> / 40", 1}}) {
    SCOPED_TRACE(c.line);
    freshWorld();
    startHunt(c.target);
    // Set before Score(), whose redraw writes the gold as well.
    gm->huntGold = c.gold;
    gm->Score(c.score);
    EXPECT_EQ(textAt("TopBar/Score"), c.line);
    EXPECT_FLOAT_EQ(hud->Slider->value(), c.bar);
    EXPECT_EQ(textAt("Gold/Money"), std::to_string(c.gold));
  }
}

// isShow holds the 50, 70 and 90 % stars in that order, while `index` counts the stars awarded and
// so gives the next free slot. One kill brings two stars at most: 95 of 100 takes the 90 and 70 %
// stars, and the 50 % star waits for the next kill.
TEST_F(Hud, StarsAreAwardedHighestFirstIntoTheSlotsInOrder) {
  startHunt(100);
  frames(5);  // laid out, so the slots have their places
  kill(45);
  EXPECT_EQ(hud->isShow, (std::array<bool, 3>{false, false, false}));
  kill(75);
  EXPECT_EQ(hud->isShow, (std::array<bool, 3>{true, true, false})) << "70 % then 50 %";
  EXPECT_EQ(hud->index, 2);
  ASSERT_EQ(flyingStars().size(), 2u);
  // The pointers are kept from the start of the flight. The stars are at their slots by 0.65 s and
  // gone by 0.85 s, so they are read in between.
  std::vector<GameObject*> stars = flyingStars();
  seconds(0.65f);
  EXPECT_LT(glm::distance(stars[0]->transform().position(), slot(0)), 5.0f);
  EXPECT_LT(glm::distance(stars[1]->transform().position(), slot(1)), 5.0f);
  seconds(0.2f);
  EXPECT_TRUE(flyingStars().empty()) << "a star goes once it has landed";

  freshWorld();
  startHunt(100);
  frames(5);
  kill(10);
  kill(95);
  EXPECT_EQ(hud->isShow, (std::array<bool, 3>{false, true, true})) << "90 % and 70 % at once";
  kill(96);
  EXPECT_EQ(hud->isShow, (std::array<bool, 3>{true, true, true})) << "the 50 % star with the next kill";
  EXPECT_EQ(hud->index, 3);
  EXPECT_EQ(flyingStars().size(), 3u);
  kill(100);
  EXPECT_EQ(flyingStars().size(), 3u) << "three stars at most";
}

TEST_F(Hud, OneIconPerBulletHiddenFromTheEndOfTheRow) {
  struct Case {
    int ammo, bulletcount;
    size_t icons;
  };
  // Without a bulletcount the row follows the ammunition, 5 icons for 5 rounds. A bulletcount
  // above zero takes its place: 6 icons although only 1 round is loaded.
  for (Case c : {Case{5, 0, 5}, Case{1, 6, 6}}) {
    SCOPED_TRACE(c.bulletcount);
    freshWorld();
    startHunt(40, c.ammo, c.bulletcount);
    EXPECT_EQ(hud->bullets.size(), c.icons);
    EXPECT_FALSE(at("Bullets")->transform().child(0)->gameObject().activeSelf()) << "the template stays hidden";
  }

  freshWorld();
  startHunt(40, 5);
  weapon->currentAmmo = 4;
  // The number of rounds left is also the index of the icon to hide: with 4 of 5 left, icon 4
  // goes, the last of the row.
  WeaponHud::Current()->ResetBulletShow(4);
  EXPECT_EQ(iconsShown(), (std::vector<bool>{true, true, true, true, false}));
  for (int left = 3; left >= 0; --left) {
    weapon->currentAmmo = left;
    WeaponHud::Current()->ResetBulletShow(left);
  }
  EXPECT_EQ(iconsShown(), (std::vector<bool>(5, false)));
  hud->ResetBulletShow(9);
  EXPECT_EQ(logLines("no bullet icon 9"), 1) << "an index past the row is reported, not a crash";
}

TEST_F(Hud, KillTipsSlideInAtTheirHeightsAndOut) {
  NPC deer;
  deer.NpcName = "Deer";
  deer.Icon = "Deer";
  deer.Gold = 120;
  startHunt();
  engine->time().setTimeScale(0);  // the slides run on real time
  // The first argument chooses the tips. With 1 the new animal's tip comes at height 0 and the
  // money tip below it at -250; with 0 the money tip comes alone and takes height 0. Both start
  // 1844 to the left and slide to x = 0.
  hud->ShowTip(1, deer);
  GameObject* lockTip = at("Tips/NewAnimalTip");
  GameObject* moneyTip = at("Tips/MoneyTip");
  EXPECT_EQ(lockTip->transform().localPosition(), Vec3(-1844, 0, 0));
  EXPECT_EQ(moneyTip->transform().localPosition(), Vec3(-1844, -250, 0));
  EXPECT_TRUE(shown("Tips"));
  EXPECT_EQ(textAt("Tips/MoneyTip/Money"), "120");
  EXPECT_NE(at("Tips/NewAnimalTip/Icon")->getComponent<Image>()->sprite, nullptr);
  seconds(0.35f);
  EXPECT_EQ(lockTip->transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(moneyTip->transform().localPosition(), Vec3(0, -250, 0));
  seconds(2.4f);
  EXPECT_FALSE(lockTip->activeSelf());
  EXPECT_FALSE(moneyTip->activeSelf());
  EXPECT_FALSE(shown("Tips"));

  hud->ShowTip(1, deer);
  EXPECT_FALSE(moneyTip->activeSelf()) << "the new animal's tip comes once a hunt";
  hud->ShowTip(0, deer);
  EXPECT_FALSE(lockTip->activeSelf());
  EXPECT_EQ(moneyTip->transform().localPosition(), Vec3(-1844, 0, 0));
  seconds(1.5f);
  // Restarts the tip 1.5 s into its course. At the check 3.5 s have passed since the first call,
  // later than the 2.75 s after which a tip was gone above, so a leftover slide-out would have
  // hidden it.
  hud->ShowTip(0, deer);  // the next kill before the last tip has gone
  seconds(2.0f);
  EXPECT_TRUE(moneyTip->activeSelf()) << "the earlier slide does not hide the new tip";
  EXPECT_EQ(moneyTip->transform().localPosition(), Vec3(0, 0, 0));
}

// Two loads are in play. The panel offers the main weapon's load, but the refill belongs to the
// rifle in hand, which holds 4 more: if the main load were 5, the panel would read X5 and the row
// would return with 9 icons.
TEST_F(Hud, OutOfAmmunitionOffersTheMainWeaponsLoadAndTheRewardRefills) {
  profile->mainWeapon = 1000;
  const int mainLoad = GameTables::FindGun(1000)->bullet;
  arm(mainLoad + 4, 0, 1003);  // trying a rifle of a larger load
  startHunt();
  adsReady();
  auto& input = engine->system<InputSystem>();
  input.setCursorLockState(CursorLockMode::Locked);
  input.setCursorVisible(false);
  for (int left = mainLoad + 3; left >= 0; --left) {
    weapon->currentAmmo = left;
    hud->ResetBulletShow(left);
  }
  WeaponHud::Current()->OpenBulletAdPanel();
  EXPECT_TRUE(shown("AddBulletPanel"));
  EXPECT_EQ(textAt("AddBulletPanel/Count"), "X" + std::to_string(mainLoad));
  // The cursor is locked and hidden while hunting, so it has to be released for the panel's
  // buttons to be clicked, and locked again once the panel has gone.
  EXPECT_EQ(input.cursorLockState(), CursorLockMode::None);
  EXPECT_TRUE(input.cursorVisible());

  tap("AddBulletPanel/GetAd");
  EXPECT_TRUE(adsService().showing());
  EXPECT_EQ(engine->time().timeScale(), 0.0f);
  watchAd();
  EXPECT_THAT(weapon->reloads, ElementsAre(0)) << "a full load";
  EXPECT_FALSE(shown("AddBulletPanel"));
  EXPECT_EQ(hud->bullets.size(), static_cast<size_t>(mainLoad + 4));
  for (const Ref<GameObject>& icon : hud->bullets) EXPECT_TRUE(icon->activeSelf());
  EXPECT_EQ(input.cursorLockState(), CursorLockMode::Locked);
  EXPECT_FALSE(input.cursorVisible());
}

TEST_F(Hud, DecliningTheOfferEndsTheHuntWithTheResultPanel) {
  startHunt();
  hud->OpenBulletAdPanel();
  tap("AddBulletPanel/NO");
  EXPECT_FALSE(shown("AddBulletPanel"));
  EXPECT_TRUE(gm->IsGameOver);
  EXPECT_TRUE(shown("GameOverPanel"));
}

TEST_F(Hud, TheResultPanelPutsAwayTheHelpLeftOpen) {
  startHunt();
  seconds(2.5f);
  ASSERT_TRUE(shown("HelpPanel"));
  EventCenter::Broadcast(EventTypeEnum::GameOver);
  frames(1);
  EXPECT_TRUE(shown("GameOverPanel"));
  EXPECT_FALSE(shown("HelpPanel")) << "the help would stand out beside the result card";
}

TEST_F(Hud, BackButtonAsksFirstThenLeavesTheHunt) {
  startHunt();
  tap("Back");
  EXPECT_FALSE(gm->IsGameOver) << "the back button asks before it ends the hunt";
  EXPECT_TRUE(shown("PauseMenu/Menu"));
  EXPECT_EQ(engine->time().timeScale(), 0);
  tap("PauseMenu/Menu/Frame/Home");
  // The menu stopped the clock, so leaving through it has to start the clock again before the
  // result panel takes over.
  EXPECT_EQ(engine->time().timeScale(), 1);
  EXPECT_FALSE(shown("PauseMenu/Menu"));
  EXPECT_TRUE(gm->IsGameOver);
  EXPECT_TRUE(shown("GameOverPanel"));
}

TEST_F(Hud, PauseStopsTheClockAndResumeGoesOnWhereItStood) {
  struct Case {
    const char* what;
    std::function<void()> pause;
  };
  // Each entry looks up the engine when it is called, not when the table is built, so it acts on
  // the world that freshWorld() has just made.
  const Case cases[] = {
      {"pause button", [&] { tap("PauseMenu/PauseButton"); }},
      {"escape", [&] {
         engine->system<InputSystem>().submit(InputEvent::keyDown(Key::Escape));
         frames(1);
         engine->system<InputSystem>().submit(InputEvent::keyUp(Key::Escape));
         frames(1);
       }},
      {"losing the window's focus", [&] {
         engine->applicationPause(true);
         frames(1);
         // The focus is back before the menu is checked: returning to the window does not resume
         // the hunt, only the Resume button does.
         engine->applicationPause(false);
         frames(1);
       }},
  };
  for (const Case& c : cases) {
    freshWorld();
    startHunt();
    seconds(1);
    c.pause();
    EXPECT_TRUE(shown("PauseMenu/Menu")) << c.what;
    const float stood = engine->time().time();
    seconds(2);
    EXPECT_FLOAT_EQ(engine->time().time(), stood) << c.what << ": time stops";
    tap("PauseMenu/Menu/Frame/Resume");
    EXPECT_FALSE(shown("PauseMenu/Menu")) << c.what;
    seconds(1);
    EXPECT_GT(engine->time().time(), stood + 0.5f) << c.what << ": time goes on";
    EXPECT_FALSE(gm->IsGameOver) << c.what;
  }
}

TEST_F(Hud, EscapeWhileAimingOrDuringAShotDoesNotPause) {
  startHunt();
  seconds(1);
  InputSystem& input = engine->system<InputSystem>();
  // Holding the pointer down on the touch surface is aiming. Key and pointer are both released
  // afterwards, or the second half would begin in the middle of a shot.
  input.submit(InputEvent::pointerDown(screenCentre(*at("TouchSurface"))));
  frames(1);
  input.submit(InputEvent::keyDown(Key::Escape));
  frames(1);
  EXPECT_FALSE(shown("PauseMenu/Menu")) << "escape while aiming belongs to the shot";
  input.submit(InputEvent::keyUp(Key::Escape));
  input.submit(InputEvent::pointerUp(screenCentre(*at("TouchSurface"))));
  frames(2);

  // A bullet-camera shot runs the frozen clock: the menu waits for its end.
  gm->isShotMove = true;
  // The press is remembered and not lost: nothing opens during the shot, and one frame after it
  // ends the menu is there without another tap.
  tap("PauseMenu/PauseButton");
  EXPECT_FALSE(shown("PauseMenu/Menu"));
  gm->isShotMove = false;
  frames(1);
  EXPECT_TRUE(shown("PauseMenu/Menu"));
  EXPECT_EQ(engine->time().timeScale(), 0);
}

// The waits add up along the banner's course: "ready" in place at 0.55 s, "go" at 1.05 s, still at
// full height at 1.35 s and folded away at 2.3 s, when the helps appear. This is why other tests
// here wait 2.5 s before they use the helps.
TEST_F(Hud, ReadyGoBannerThenTheHelpsAndTheirOneTimePanel) {
  startHunt();
  GameObject* banner = at("ReadyGo/Banner");
  EXPECT_FALSE(shown("Hint"));
  seconds(0.55f);
  EXPECT_NEAR(banner->transform().localPosition().y, 662.45f, 0.01f);
  EXPECT_EQ(textAt("ReadyGo/Banner/Text"), "ready");
  seconds(0.5f);
  EXPECT_EQ(textAt("ReadyGo/Banner/Text"), "go");
  seconds(0.3f);
  EXPECT_NEAR(banner->transform().localScale().y, 1, 1e-4f);
  seconds(0.95f);
  EXPECT_NEAR(banner->transform().localScale().y, 0, 1e-4f);
  EXPECT_TRUE(shown("Hint"));
  EXPECT_TRUE(shown("Lure"));
  EXPECT_TRUE(shown("HelpPanel")) << "the first hunt of a profile explains the helps";
  EXPECT_TRUE(profile->Hit);
  tap("HelpPanel/Close");
  EXPECT_FALSE(shown("HelpPanel"));

  // Only the canvas is destroyed, so the next hunt runs on the same profile with Hit already set.
  // freshWorld() would not do here.
  engine->destroy(canvas);
  frames(1);
  startHunt();
  seconds(2.5f);
  EXPECT_TRUE(shown("Hint"));
  EXPECT_FALSE(shown("HelpPanel")) << "once per profile";
}

TEST_F(Hud, TheFirstHelpTeachesTheControlsBeforeTheHelps) {
  startHunt();
  seconds(2.5f);
  ASSERT_TRUE(shown("HelpPanel"));
  // Title and text are joined so that the order can be compared across both, wherever a phrase
  // stands.
  const std::string help = textAt("HelpPanel/Title") + "\n" + textAt("HelpPanel/Text");
  const size_t hint = help.find("Hint");
  ASSERT_NE(hint, std::string::npos);
  for (const char* control : {"Hold to aim", "Drag to turn", "Release to fire"}) {
    const size_t at = help.find(control);
    EXPECT_NE(at, std::string::npos) << control;
    EXPECT_LT(at, hint) << control << " comes after the helps";
  }
}

TEST_F(Hud, HintIsBoughtOncePerHuntAndDrainsOnRealTime) {
  startHunt();
  adsReady();
  seconds(2.5f);
  tap("HelpPanel/Close");
  tap("Hint");
  EXPECT_EQ(ads->type, EventTypeEnum::hint);
  watchAd();
  EXPECT_EQ(logLines("hint----------"), 1);
  EXPECT_TRUE(shown("NpcDetection"));
  Image* fill = at("Hint/Fill")->getComponent<Image>();
  EXPECT_GT(fill->fillAmount, 0.9f) << "the fill starts full as the reward arrives";
  // The drain has to go on with game time stopped. The fill is partly used after 5 s and
  // everything is gone after 10.1 s, so the help lasts about ten seconds.
  engine->time().setTimeScale(0);
  seconds(5);
  EXPECT_LT(fill->fillAmount, 0.9f);
  EXPECT_GT(fill->fillAmount, 0.0f);
  EXPECT_TRUE(UIEventListener::Get(at("Hint"))->OnClick.empty()) << "bought once";
  seconds(5.1f);
  EXPECT_FALSE(shown("Hint"));
  EXPECT_FALSE(shown("NpcDetection"));
}

TEST_F(Hud, LureRewardHidesItsButton) {
  startHunt();
  seconds(2.5f);
  EventCenter::Broadcast(EventTypeEnum::SeductionTips);
  EXPECT_FALSE(shown("Lure"));
  EXPECT_TRUE(shown("Hint"));
}

TEST_F(Hud, DamageNumberRisesThenFades) {
  struct Case {
    float damage;
    const char* text;
  };
  startHunt();
  // Numbers are written with up to seven significant digits and no trailing zeros, so 12345678
  // turns to exponent form. The calls follow each other without a frame, so each one must replace
  // the text at once.
  for (Case c : {Case{35, "35"}, Case{17.5f, "17.5"}, Case{0.1234567891f, "0.1234568"}, Case{12345678, "1.234568e+07"}}) {
    hud->ShowDamageText(c.damage, nullptr);
    EXPECT_EQ(textAt("DamageAnchor/Damage/Value"), c.text);
  }
  CanvasGroup* group = at("DamageAnchor/Damage")->getComponent<CanvasGroup>();
  EXPECT_EQ(group->alpha, 1);
  EXPECT_EQ(group->transform().localPosition(), Vec3(0));
  seconds(0.45f);
  EXPECT_GT(group->transform().localPosition().y, 140);
  EXPECT_EQ(group->alpha, 1);
  hud->ShowDamageText(20, nullptr);  // the next hit before the last number has gone
  EXPECT_EQ(group->transform().localPosition(), Vec3(0));
  // This is 0.75 s after the first number appeared and 0.3 s after the second. A fade left over
  // from the first would show as an alpha below 1.
  seconds(0.3f);
  EXPECT_EQ(group->alpha, 1) << "the last number's fade does not dim the new one";
  seconds(0.55f);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_NEAR(group->transform().localPosition().y, 151, 0.01f);
}

TEST_F(Hud, AimedAnimalShowsItsHealthAndGoldOnlyIfItIsAnAnimal) {
  startHunt();
  GameObject* deer = engine->createObject("Deer");
  AINPC* animal = deer->addComponent<AINPC>();
  // A copy of the table's entry, so the changed health and gold stay out of the tables that other
  // lookups read.
  animal->_nPC = std::make_shared<NPC>(*GameTables::FindNpc(1));
  animal->_nPC->HP = 50;
  animal->_nPC->Gold = 140;
  animal->currHP = 20;
  GameObject* antler = engine->createObject("Antler", &deer->transform());
  GameObject* rock = engine->createObject("Rock");
  auto alpha = [this](const char* path) { return at(path)->getComponent<CanvasGroup>()->alpha; };

  // The antler carries no AINPC itself; the animal is found through its parent. Health 20 of 50
  // puts the slider at 0.4.
  WeaponHud::Current()->ActiveHPShow(antler);
  EXPECT_EQ(alpha("TargetHp"), 1);
  EXPECT_EQ(alpha("TargetMoney"), 1);
  EXPECT_FLOAT_EQ(hud->_targetHpSlider->value(), 0.4f);
  EXPECT_EQ(textAt("TargetMoney/Value"), "140");
  WeaponHud::Current()->ActiveHPShow(rock);
  EXPECT_EQ(alpha("TargetHp"), 0) << "no animal, nothing to show";
  // Shows the animal again first, so that the zero below comes from the null target and is not
  // left over from the rock.
  WeaponHud::Current()->ActiveHPShow(deer);
  WeaponHud::Current()->ActiveHPShow(nullptr);
  EXPECT_EQ(alpha("TargetMoney"), 0);
}

TEST_F(Hud, GoingAwayLeavesNothingBehind) {
  startHunt();
  EXPECT_EQ(GameUI::_instance, hud);
  EXPECT_EQ(WeaponHud::Current(), hud);
  engine->destroy(canvas);
  frames(1);
  EXPECT_EQ(GameUI::_instance, nullptr);
  EXPECT_EQ(WeaponHud::Current(), nullptr);
  // An entry left behind would call into a destroyed display at the next broadcast, so each of
  // these events must have no listener once the canvas is gone.
  for (EventTypeEnum e : {EventTypeEnum::GameDataReset, EventTypeEnum::AddBullet, EventTypeEnum::hint,
                          EventTypeEnum::SeductionTips, EventTypeEnum::GameOver})
    EXPECT_FALSE(EventCenter::HasEntry(e)) << EventTypeName(e);
  gm->Score(10);  // nobody to redraw: no harm
}

TEST_F(Hud, GoingAwayKeepsOtherListenersOfItsEvents) {
  std::vector<int32_t> seen;
  int gameOvers = 0;
  // Added before the hunt starts, so these listeners share the events with the display and must
  // survive its leaving. Score() sets the score instead of adding to it, hence 5 and 7 and not 5
  // and 12.
  EventCenter::AddListener(EventTypeEnum::GameDataReset, CallBack1<HuntScore>([&](HuntScore s) { seen.push_back(s.score); }));
  EventCenter::AddListener(EventTypeEnum::GameOver, CallBack([&] { ++gameOvers; }));
  startHunt();
  gm->Score(5);
  engine->destroy(canvas);
  frames(1);
  gm->Score(7);
  gm->Exit();
  EXPECT_EQ(seen, (std::vector<int32_t>{5, 7}));
  EXPECT_EQ(gameOvers, 1);
}

}  // namespace
}  // namespace ws::test
