/*
 * Runs a SnappingList through real frames and pointer drags and checks which entry it settles on,
 * at which offset, and how it reuses entry objects. The fixture's constructor builds the view, its
 * content and one template; init then has to be called with a count, which gives the list a
 * callback for creating entries by index. Each snap that comes to rest is appended to a record,
 * and the tests read its last element or wait for it to grow. Expected offsets follow from the 100
 * unit entry width.
 */
#include <gmock/gmock.h>

#include <set>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/SnappingList.h"

namespace ws::test {
namespace {

// A 300 x 100 view showing 100-wide entries, so three fit and entry i comes to rest centred
// at offset 100 i - 100.
struct SnappingListTest : UiFixture {
  SnappingList* list = nullptr;
  // Counts entries handed out, including reused objects but not gaps.
  int provided = 0;
  // Indices for which the callback returns null; to be filled before the list first asks for them.
  std::set<int> gapsAt;
  std::vector<SnappingListEntry> finished;

  SnappingListTest() {
    GameObject* c = canvas();
    GameObject* view = image(c, "Levels", Vec2(0), Vec2(300, 100));
    view->addComponent<RectMask2D>();
    list = view->addComponent<SnappingList>();
    GameObject* content = element(view, "Content", Vec2(0), Vec2(300, 100));
    list->content = Ref<RectTransform>(&RectTransform::of(*content));
    // The template, which newListItem finds under the name "Image".
    image(content, "Image", Vec2(0), Vec2(100, 100));
    list->onSnapFinished.addListener([this](const SnappingListEntry& e) { finished.push_back(e); });
  }
  void init(int count) {
    list->init(count, [this](SnappingList& l, int index) -> GameObject* {
      if (gapsAt.count(index)) return nullptr;
      ++provided;
      GameObject* entry = l.newListItem("Image");
      // Names the object after its index. A pooled object still has the name of its last use, so
      // it must be renamed each time.
      entry->setName(std::to_string(index));
      return entry;
    });
  }
  void runUntilFinished(int maxFrames = 600) {
    // Remembers the count so that a snap finished earlier is not taken for the new one. The
    // assertion can leave just this function, which is why it returns void.
    size_t before = finished.size();
    for (int i = 0; i < maxFrames && finished.size() == before; ++i) frame();
    ASSERT_GT(finished.size(), before) << "the list never came to rest";
  }
  std::vector<int> shownIndices() const {
    std::vector<int> out;
    for (const SnappingListEntry& e : list->shownEntries()) out.push_back(e.index);
    return out;
  }
};

TEST_F(SnappingListTest, SnapReportsTheEntryWithItsIndex) {
  init(20);
  frame();
  list->snapToIndex(7);
  runUntilFinished();
  const SnappingListEntry& e = finished.back();
  EXPECT_EQ(e.index, 7);
  ASSERT_TRUE(e.object);
  EXPECT_EQ(e.object->name(), "7");
  EXPECT_EQ(list->currentSnapIndex(), 7);
  // Entry 7 is centred at 100 x 7 - 100 = 600.
  EXPECT_FLOAT_EQ(list->scrollOffset(), 600);
  // Brings the distances up to date before they are read; entry 8 then lies at +100 and entry 6 at
  // -100.
  list->updateSnapDistances();
  for (const SnappingListEntry& shown : list->shownEntries())
    EXPECT_FLOAT_EQ(shown.distanceFromSnapCenter, 100.0f * (shown.index - 7)) << shown.index;
  EXPECT_EQ(list->shownEntryNamed(7), e.object.get());
}

TEST_F(SnappingListTest, MoveToIndexPutsItAtTheStartAndFinishingSnapsAtOnce) {
  init(20);
  list->moveToIndex(5);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 500);
  // Reports the snap within the call, so no frame is needed before checking the record.
  list->finishSnapImmediately();
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished.back().index, 6) << "entry 5 at the start puts entry 6 at the centre";
  // The ends of the content bound the scrolling: the first entry cannot reach the centre.
  list->moveToIndex(0);
  list->finishSnapImmediately();
  // Centring entry 0 would need an offset of -100, so the list stays at 0, where entry 1 is in the
  // middle.
  EXPECT_EQ(finished.back().index, 1);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
}

TEST_F(SnappingListTest, NearestToCentreFollowsADragThenSettles) {
  init(20);
  list->moveToIndex(5);
  list->finishSnapImmediately();
  std::vector<int> seen{list->currentSnapIndex()};
  pointer(Vec2(100, 0), true);
  // Ten steps of 23 move the content by about 230, from offset 500 to about 730. Entry 8 rests at
  // 700 and is the nearest to the centre there.
  for (int i = 1; i <= 10; ++i) {
    pointer(Vec2(100 - 23.0f * i, 0), true);  // dragging left shows later entries
    seen.push_back(list->currentSnapIndex());
  }
  EXPECT_TRUE(list->isDragging());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.front(), 6);
  EXPECT_EQ(seen.back(), 8);
  pointer(Vec2(-130, 0), false);
  runUntilFinished();
  EXPECT_FALSE(list->isDragging());
  EXPECT_EQ(finished.back().index, list->currentSnapIndex());
  EXPECT_GE(finished.back().index, 8) << "inertia carries it on, never back";
  EXPECT_FLOAT_EQ(list->scrollOffset(), 100.0f * finished.back().index - 100);
}

TEST_F(SnappingListTest, SnapAskedForDuringADragHappensOnRelease) {
  init(20);
  list->moveToIndex(2);
  list->finishSnapImmediately();
  pointer(Vec2(0), true);
  pointer(Vec2(-200, 0), true);
  list->snapToIndex(3);  // as the level list does to keep the player off locked levels
  // By now the drag alone would centre entry 6: 200 + 300 = 500. The requested entry 3 has to win
  // over both this and the inertia.
  pointer(Vec2(-300, 0), true);
  EXPECT_TRUE(list->isDragging());
  pointer(Vec2(-300, 0), false);
  // The record already ends with entry 3 from the setup above, so waiting for a new snap is what
  // gives the check below its meaning.
  runUntilFinished();
  EXPECT_EQ(finished.back().index, 3);
}

TEST_F(SnappingListTest, ReusesEntriesFromItsPool) {
  init(40);
  std::set<GameObject*> objects;
  std::map<GameObject*, std::set<int>> indicesOf;
  // Long jumps in both directions. With 40 entries the largest offset is 4000 - 300 = 3700, so 38
  // is the last entry that can be centred.
  for (int target : {10, 25, 38, 3}) {
    list->snapToIndex(target);
    for (int i = 0; i < 300 && list->isSnapping(); ++i) {
      frame();
      // Looks at each frame, not just at the end, to catch the entries that pass by. Objects are
      // told apart by address, which works because the pool keeps them alive.
      for (const SnappingListEntry& e : list->shownEntries()) {
        objects.insert(e.object.get());
        indicesOf[e.object.get()].insert(e.index);
      }
    }
    EXPECT_EQ(list->currentSnapIndex(), target);
  }
  EXPECT_LE(objects.size(), 8u) << "only about a view's worth of entries exists";
  EXPECT_GT(provided, 30) << "every index passed on the way was provided";
  for (auto& [object, indices] : indicesOf) EXPECT_GT(indices.size(), 1u) << object->name();
  // Entries outside the view are back in the pool, inactive.
  for (GameObject* o : objects) {
    bool shown = false;
    for (const SnappingListEntry& e : list->shownEntries()) shown = shown || e.object.get() == o;
    EXPECT_EQ(o->activeSelf(), shown);
  }
}

TEST_F(SnappingListTest, IndexWithoutAnEntryIsAGapAskedForOnce) {
  gapsAt = {3};
  init(10);
  // Offset 200 shows the places of entries 2, 3 and 4. The gap at 3 keeps its place and does not
  // stop entry 4 from appearing.
  list->moveToIndex(2);
  frames(5);
  std::vector<int> shown = shownIndices();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 3), 0);
  EXPECT_NE(std::find(shown.begin(), shown.end(), 4), shown.end());
  int before = provided;
  frames(5);
  EXPECT_EQ(provided, before);
  Log::startCapture();
  EXPECT_EQ(list->shownEntryNamed(3), nullptr);
  auto lines = Log::captured();
  // Capturing ends before the assertions, because a failing ASSERT leaves the test at once and
  // would let the capture run on.
  Log::stopCapture();
  ASSERT_FALSE(lines.empty());
  EXPECT_THAT(lines.back(), ::testing::HasSubstr("item==null"));
}

TEST_F(SnappingListTest, UnknownTemplateGivesNothingAndSaysSo) {
  init(0);
  Log::startCapture();
  EXPECT_EQ(list->newListItem("Missing"), nullptr);
  auto lines = Log::captured();
  Log::stopCapture();
  ASSERT_FALSE(lines.empty());
  EXPECT_THAT(lines.back(), ::testing::HasSubstr("Missing"));
  // An empty list has no entry to snap to and answers -1.
  EXPECT_EQ(list->currentSnapIndex(), -1);
}

}  // namespace
}  // namespace ws::test
