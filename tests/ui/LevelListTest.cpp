// The level list of the home screen: its entries, the spacers, springing back from locked
// levels and loading the scene of the level it comes to rest on; and the simple level row.
#include <string>

#include "HomeWorld.h"
#include "core/LevelSceneRule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SnappingList.h"
#include "platform/ui/Text.h"
#include "ui/home/CenterOnChild.h"
#include "ui/home/ListItem.h"
#include "ui/home/PlayableLevel.h"
#include "ui/home/StorePanel.h"

namespace ws::test {

// Tests on the loaded home scene. open() has to come first, because panel() and list() reach
// through `home`; settle() follows where a test needs the list uncovered and at rest.
class LevelListTest : public HomeWorld {
 protected:
  // Sets the saved level before the scene loads, so that the home screen starts up on it. `more`
  // runs after Level is set and can therefore override it as well as add stars.
  Home* open(int level, const std::function<void(PlayerInfo&)>& more = {}) {
    GameTables::Create();
    profile().Level = level;
    if (more) more(profile());
    engine->scenes().loadScene(Constant::HomeScene);
    home = gm().Home.get();
    return home;
  }
  StorePanel& panel() { return *home->StorePanel; }
  SnappingList& list() { return *panel().list; }
  // Looks only among the entries the list is showing now, so a level scrolled far away gives null.
  // Index 0 is the spacer and index n is level n.
  ListItem* entry(int index) {
    for (const SnappingListEntry& e : list().shownEntries())
      if (e.index == index && e.object) return e.object->getComponent<ListItem>();
    return nullptr;
  }
  // Waits for the opening fade and the level panel, then closes the panel so the list is usable.
  void settle() {
    runUntil([&] { return home->levelPanel->activeSelf() && !home->Mask_input->activeSelf(); }, 600);
    seconds(1.5f);
    tap(*home->Close_bnt);
    seconds(0.5f);
  }
  // Drags the list by `dx` screen pixels through the input system and lets go.
  void drag(float dx) {
    // A negative `dx` pulls later levels towards the centre. The frames after the release let the
    // gesture play out before the caller looks at the list.
    Vec2 from = centreOf(list().gameObject());
    engine->system<InputSystem>().scripted().press(from).dragBy(Vec2(dx, 0), 20).release();
    frames(24);
  }
  // Counts captured log lines that hold both "scene " and " loaded". The load done by open() may
  // be among them, so callers compare the count before and after a step instead of expecting a
  // fixed number.
  int sceneLoadsStarted() {
    int n = 0;
    for (const auto& line : Log::captured()) n += line.find("scene ") != std::string::npos && line.find(" loaded") != std::string::npos;
    return n;
  }

  // Taken once by open() and not refreshed. Tests go on using it after the ground scene has
  // changed, which relies on the home screen surviving that change.
  Home* home = nullptr;
};

TEST_F(LevelListTest, EveryLevelHasAnEntryAfterTheSpacer) {
  open(1);
  EXPECT_EQ(list().itemCount(), PlayableLevel::Last() + 2) << "the spacer, one entry per level, a place after the last";
  ListItem* spacer = entry(0);
  ASSERT_NE(spacer, nullptr);
  // The spacer is a real entry with its content hidden; it takes up the room that lets level 1
  // reach the centre.
  EXPECT_FALSE(spacer->mContentRootObj->activeSelf());
  ListItem* first = entry(1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->mContentRootObj->activeSelf());
  EXPECT_EQ(first->mNameText->text, "1");
  EXPECT_EQ(first->gameObject().name(), "1");
  EXPECT_EQ(list().currentSnapIndex(), 1) << "a new player's list rests on level 1";

  // The last level can come to the centre.
  settle();
  // The profile is raised before the jump, because a list that rests on a locked level springs
  // back to the highest unlocked one.
  profile().Level = PlayableLevel::Last();
  panel().Jump(PlayableLevel::Last());
  seconds(4);
  EXPECT_EQ(list().currentSnapIndex(), PlayableLevel::Last());
  ListItem* last = entry(PlayableLevel::Last());
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->mContentRootObj->activeSelf());
  EXPECT_EQ(last->mNameText->text, std::to_string(PlayableLevel::Last()));
}

TEST_F(LevelListTest, EntriesShowLockStarsAndTheNewAnimal) {
  // Levels 5, 6 and 7 introduce the boar, the pheasant and the fox; levels 1 and 8 nothing (in the
  // game's tables).
  ASSERT_TRUE(GameTables::Loaded() || (GameTables::Create(), true));
  for (int introducing : {5, 6, 7}) ASSERT_NE(GameTables::FindLevelLock(introducing), nullptr) << introducing;
  for (int plain : {1, 8}) ASSERT_EQ(GameTables::FindLevelLock(plain), nullptr) << plain;
  open(6, [](PlayerInfo& p) { p.levelStar = {LevelStar(1, 3), LevelStar(5, 1)}; });
  struct Case {
    int level;
    bool locked, starsShown;
    int stars;
    bool icon;
    float nameHeight;
  };
  const Case cases[] = {
      {1, false, true, 3, false, ListItem::kNameHeightAlone},
      {5, false, true, 1, true, ListItem::kNameHeightWithIcon},  // introduces an animal, completed: it keeps its picture
      {6, false, false, 0, true, ListItem::kNameHeightWithIcon},  // introduces an animal, current
      {7, true, false, 0, true, ListItem::kNameHeightWithIcon},   // introduces an animal, to come
      {8, true, false, 0, false, ListItem::kNameHeightAlone},
  };
  ListItem* item = entry(6);
  ASSERT_NE(item, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // One entry reused for every level, as the pool does.
    item->SetItemData(*GameTables::FindLevel(c.level), c.level);
    EXPECT_EQ(item->mNameText->text, std::to_string(c.level));
    EXPECT_EQ(item->_unlock->activeSelf(), c.locked);
    EXPECT_EQ(item->star_con->activeSelf(), c.starsShown);
    int lit = 0;
    for (Transform* mark : item->star_con->transform().children()) lit += mark->gameObject().activeSelf();
    EXPECT_EQ(lit, c.stars);
    EXPECT_EQ(item->_icon->enabled(), c.icon);
    EXPECT_EQ(item->imageBg->activeSelf(), !c.icon);
    EXPECT_FLOAT_EQ(item->mNameText->transform().localPosition().y, c.nameHeight);
    if (c.icon) {
      EXPECT_NE(item->_icon->sprite, nullptr);
    }
  }
}

TEST_F(LevelListTest, TheCentreEntryIsLargestAndHighlighted) {
  open(5);
  settle();
  int centre = list().currentSnapIndex();
  ASSERT_EQ(centre, 5);
  for (const SnappingListEntry& e : list().shownEntries()) {
    ListItem* item = e.object ? e.object->getComponent<ListItem>() : nullptr;
    // A shown entry can be without an object or a ListItem; such entries have nothing to check.
    if (!item) continue;
    SCOPED_TRACE("entry " + std::to_string(e.index));
    float scale = e.object->transform().localScale().x;
    EXPECT_EQ(item->select_image->activeSelf(), e.index == centre);
    if (e.index == centre) {
      EXPECT_FLOAT_EQ(scale, 1);
    } else {
      EXPECT_LT(scale, 1);
      EXPECT_GE(scale, 0.8f);
      // Size and opacity share one factor, so a neighbour scaled to 0.8 is also drawn at alpha
      // 0.8.
      EXPECT_FLOAT_EQ(item->mContentRootObj->getComponent<CanvasGroup>()->alpha, scale);
    }
  }
}

TEST_F(LevelListTest, DraggingIntoLockedLevelsSpringsBackToTheHighestUnlocked) {
  open(3);
  settle();
  ASSERT_EQ(list().currentSnapIndex(), 3);
  drag(-700);  // towards later levels
  // Without this check the test would also pass if the drag had not moved the list at all, since
  // it starts and ends on level 3.
  EXPECT_GT(list().currentSnapIndex(), 3) << "the drag did not reach the locked levels";
  seconds(3);
  EXPECT_EQ(list().currentSnapIndex(), 3);
  EXPECT_EQ(gm().level, 3);
  EXPECT_FALSE(list().isSnapping());
}

TEST_F(LevelListTest, TheMouseWheelOverTheListStepsItOneLevel) {
  open(5);
  settle();
  ASSERT_EQ(list().currentSnapIndex(), 5);
  InputSystem& input = engine->system<InputSystem>();
  auto wheel = [&](Vec2 at, float notches) {
    // The scroll event carries no position, so the pointer is moved first; where it rests decides
    // whether the list gets the wheel.
    input.submit(InputEvent::pointerMove(at));
    input.submit(InputEvent::scrolled(Vec2(0, notches)));
    seconds(1.5f);
  };
  // The level panel squeezed away, so the list is what the pointer is over.
  for (int i = 0; i < 3 && home->LevelPanel->transform().localScale().x > 0; ++i) {
    // settle() has already tapped Close once. The loop taps again while the panel still has width,
    // at most three times, so a panel that stays open cannot hang the test.
    tap(*home->Close_bnt);
    seconds(0.5f);
  }
  wheel(centreOf(list().gameObject()), 1);
  EXPECT_EQ(list().currentSnapIndex(), 4) << "the wheel away from the player goes back a level";
  EXPECT_EQ(gm().level, 4);
  wheel(centreOf(list().gameObject()), -1);
  EXPECT_EQ(list().currentSnapIndex(), 5);
  // Level 6 is locked for a profile at level 5. The step towards it and the way back both fit into
  // the wait inside wheel().
  wheel(centreOf(list().gameObject()), -1);
  EXPECT_EQ(list().currentSnapIndex(), 5) << "a locked level springs back";
  wheel(centreOf(*home->_start_btn), 1);
  EXPECT_EQ(list().currentSnapIndex(), 5) << "the wheel elsewhere leaves the list alone";
}

TEST_F(LevelListTest, SettlingOnAnotherLevelLoadsItsSceneButTheLoadedLevelLoadsNothing) {
  open(6);
  settle();
  ASSERT_EQ(gm().level, 6);
  // Back onto the same level: nothing loads, the cover stays away.
  int loadsBefore = sceneLoadsStarted();
  panel().Jump(6);
  // A nudge of 40 pixels makes the list come to rest again on the level whose scene is already
  // loaded.
  drag(40);
  seconds(2);
  EXPECT_EQ(list().currentSnapIndex(), 6);
  EXPECT_EQ(sceneLoadsStarted(), loadsBefore);
  EXPECT_FALSE(panel().bgMask->gameObject().activeSelf());

  // Two levels back: the level is selected and its scene comes in behind the home screen.
  panel().Jump(4);
  // The cover is gone again once the load is over, so it is sampled at each look while waiting and
  // remembered if seen even once.
  bool covered = false;
  ASSERT_TRUE(runUntil([&] {
    covered = covered || panel().bgMask->gameObject().activeSelf();
    return engine->scenes().activeSceneName() == LevelSceneRule::SceneFor(4);
  }, 300));
  EXPECT_TRUE(covered) << "the scene changed without the cover";
  EXPECT_EQ(gm().level, 4);
  EXPECT_EQ(gm().Level->ID, 4);
  ASSERT_NE(gm().Home.get(), nullptr) << "the home screen went with the old scene";
  // Time for the cover to fade out after the new scene has become active.
  seconds(1);
  EXPECT_FALSE(panel().bgMask->gameObject().activeSelf()) << "the cover stayed after the load";
}

TEST_F(LevelListTest, TheLoadingLabelShowsOnlyOnTheOpaqueCoverNeverOverTheList) {
  open(6);
  CanvasGroup& cover = *panel().bgMask;
  GameObject& label = cover.transform().find("Label")->gameObject();
  // Two counters, because zero bad frames proves nothing if the label did not show at all;
  // labelShown rules that out.
  int labelOverList = 0, labelShown = 0;
  auto look = [&] {
    if (!label.activeInHierarchy()) return;
    ++labelShown;
    // Adds one for a frame in which the label is visible while the cover is less than opaque. The
    // 0.99 leaves room for rounding at the end of a fade.
    labelOverList += cover.alpha < 0.99f;
  };
  // The home screen opens: the cover fades away from the loaded ground.
  for (int i = 0; i < 120; ++i) {
    frames(1);
    look();
  }
  settle();
  // Another level: the cover comes, says it is loading, and fades away once it has.
  panel().Jump(4);
  runUntil([&] {
    look();
    return engine->scenes().activeSceneName() == LevelSceneRule::SceneFor(4);
  }, 300);
  // Keeps looking after the scene change, since the fade-out is when a label left on would show
  // over the list.
  for (int i = 0; i < 60; ++i) {
    frames(1);
    look();
  }
  EXPECT_GT(labelShown, 0) << "the load said nothing";
  EXPECT_EQ(labelOverList, 0) << "the label showed through a fading cover";
}

TEST_F(LevelListTest, RestingOnTheSpacerLoadsNothing) {
  open(4);
  settle();
  int loadsBefore = sceneLoadsStarted();
  // Reports the spacer's index 0 by hand, as if the list had come to rest there. The handler has
  // to ignore it, because no level belongs to that index.
  list().onSnapFinished.invoke(SnappingListEntry{0, {}, 0});
  seconds(1);
  EXPECT_EQ(gm().level, 4);
  EXPECT_EQ(sceneLoadsStarted(), loadsBefore);
}

TEST_F(LevelListTest, AProfileBeyondTheLastLevelReplaysTheLastLevel) {
  int last = 0;
  // Created here already, because Last() is asked before open() gets to create the tables.
  GameTables::Create();
  last = PlayableLevel::Last();
  open(last + 1);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(gm().level, last);
  ASSERT_NE(gm().Level, nullptr);
  EXPECT_EQ(gm().Level->ID, last);
  settle();
  EXPECT_EQ(list().currentSnapIndex(), last);
  EXPECT_EQ(home->Level_text->text, std::to_string(last));
}

// The simple row: three children 200 wide, 20 apart, in a view 600 wide.
class CenterOnChildTest : public HomeWorld {
 protected:
  void SetUp() override {
    HomeWorld::SetUp();
    GameTables::Create();
    profile().Level = 2;
    GameObject* canvas = engine->createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    GameObject* view = engine->createObject("Row", &canvas->transform());
    RectTransform::of(*view).sizeDelta = Vec2(600, 200);
    GameObject* content = engine->createObject("Content", &view->transform());
    RectTransform::of(*content).sizeDelta = Vec2(660, 200);
    content->addComponent<HorizontalLayoutGroup>()->spacing = 20;
    for (int i = 0; i < 3; ++i) {
      GameObject* child = engine->createObject("Level" + std::to_string(i + 1), &content->transform());
      RectTransform::of(*child).sizeDelta = Vec2(200, 200);
    }
    // The row stays inactive while its parts are put together, so that CenterOnChild starts with
    // the scroll view, its content and the children in place.
    view->setActive(false);
    view->addComponent<ScrollRect>()->content = &RectTransform::of(*content);
    row = view->addComponent<CenterOnChild>();
    view->setActive(true);
  }
  CenterOnChild* row = nullptr;
};

TEST_F(CenterOnChildTest, CentresTheChildOfTheProfilesLevelAndClampsDragsToUnlockedOnes) {
  ASSERT_EQ(row->_childrenPos.size(), 3u);
  // Content positions that centre each child. The first is half the view less half a child, 300 -
  // 100 = 200; each further child lies 200 + 20 = 220 lower, giving -20 and -240.
  EXPECT_FLOAT_EQ(row->_childrenPos[0], 200);
  EXPECT_FLOAT_EQ(row->_childrenPos[1], -20);
  EXPECT_FLOAT_EQ(row->_childrenPos[2], -240);
  EXPECT_EQ(row->_scrollView->movementType, ScrollRect::MovementType::Unrestricted);
  frames(1);
  // Child indices start at 0, so the profile's level 2 is child 1.
  EXPECT_EQ(row->_curCenterChildIndex, 1);
  EXPECT_FLOAT_EQ(row->_targetPos, -20);
  seconds(3);
  EXPECT_NEAR(row->_content->transform().localPosition().x, -20, 0.05f);

  // A drag that ends nearest the third child (locked at level 2) comes back to the second.
  PointerEventData e;
  row->onBeginDrag(e);
  Vec3 p = row->_content->transform().localPosition();
  // At -230 the content is 10 away from the third child's -240 and 210 away from the second's -20.
  // The handlers are called directly, so the position is set by hand between them.
  row->_content->transform().setLocalPosition(Vec3(-230, p.y, p.z));
  row->onDrag(e);
  // While the drag lasts, a locked child may be the centre one; the clamp to unlocked levels comes
  // when the drag ends.
  EXPECT_EQ(row->_curCenterChildIndex, 2);
  row->onEndDrag(e);
  EXPECT_EQ(row->_curCenterChildIndex, 1);
  EXPECT_FLOAT_EQ(row->_targetPos, -20);
  EXPECT_TRUE(row->_isCentering);
  EXPECT_FLOAT_EQ(row->_content->transform().child(1)->localScale().x, row->CenterScale);
  EXPECT_FLOAT_EQ(row->_content->transform().child(2)->localScale().x, row->UnCenterScale);
}

}  // namespace ws::test
