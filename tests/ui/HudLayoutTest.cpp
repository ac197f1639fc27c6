// The hunt's display on the shipped canvas laid out for a desktop window, a 4:3 window and a wide
// phone screen: nothing covers anything else, and the scope's circle leaves the side helps free.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InGameWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace ws::test {
namespace {

struct Screen {
  int width, height;
};

// Runs each test once per screen size. The size goes to the renderer and to the interface before
// the hunt starts, so the canvas is built for it, and both have to be given the same numbers.
class HudLayout : public InGameWorld, public testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    InGameWorld::SetUp();
    const Screen s = GetParam();
    engine->system<RenderSystem>().setSize(s.width, s.height);
    engine->system<UiSystem>().setScreenSize(Vec2(static_cast<float>(s.width), static_cast<float>(s.height)));
    startHunt();
    // Shown by hand so that they take part in the measurements without waiting for the moments in
    // a hunt that bring them up.
    for (const char* shown : {"Wind", "Hint", "Lure"}) at(shown)->setActive(true);
    frames(1);
    engine->system<UiSystem>().layout();
  }
  // The element's rectangle on the screen in pixels: min x, min y, max x, max y.
  Vec4 rectOf(const std::string& path) {
    // Corners 0 and 2 lie diagonally opposite; sorting their coordinates keeps min below max,
    // which overlap() relies on.
    Vec3 c[4];
    RectTransform::of(*at(path)).worldCorners(c);
    return Vec4(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y));
  }
  // The comparisons are strict, so rectangles that merely touch do not overlap: one ending at x =
  // 10 and another starting at x = 10 pass.
  static bool overlap(Vec4 a, Vec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }
};

TEST_P(HudLayout, NothingCoversAnythingElse) {
  const std::vector<std::string> parts = {"Back", "Gold", "Wind", "TopBar", "PauseMenu/PauseButton", "Hint", "Lure",
                                          "Bullets"};
  const Screen s = GetParam();
  for (size_t i = 0; i < parts.size(); ++i) {
    const Vec4 a = rectOf(parts[i]);
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.z <= s.width && a.w <= s.height) << parts[i] << " runs off the screen";
    // Starting at i + 1 tests each pair once and no part against itself, which makes 28 pairs for
    // the 8 parts.
    for (size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(overlap(a, rectOf(parts[j]))) << parts[i] << " covers " << parts[j];
  }
}

TEST_P(HudLayout, TheScopesCircleLeavesTheSideHelpsFree) {
  // The scope's lens fills all but a rim of the screen's height, about the middle.
  const Screen s = GetParam();
  const Vec2 middle(s.width / 2.0f, s.height / 2.0f);
  const float radius = 0.48f * static_cast<float>(s.height);
  for (const char* help : {"Hint", "Lure"}) {
    const Vec4 r = rectOf(help);
    // Clamping the circle's middle into the rectangle gives the rectangle's point nearest to it.
    // At 1280x720 the middle is (640, 360) and the radius 345.6, so a help starting at x = 1000
    // beside the middle is 360 away and passes. If the middle lay inside the rectangle, the
    // distance would be 0 and the check would fail.
    const Vec2 nearest(std::clamp(middle.x, r.x, r.z), std::clamp(middle.y, r.y, r.w));
    EXPECT_GT(glm::length(nearest - middle), radius) << help << " lies over the scope's circle";
  }
}

// The 4:3 window is the tightest for the circle: its radius of 368.64 leaves about 143 pixels on
// either side, against 294 at 1280x720 and 681 at 2400x1080.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         testing::Values(Screen{1280, 720}, Screen{1024, 768}, Screen{2400, 1080}),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace ws::test

namespace ws::test {
namespace {

class HudMarks : public InGameWorld {};

// Whether the level list's entry marks its stars with `symbol`.
bool listMarksStarsWith(Engine& engine, const std::string& symbol) {
  // Reads the template itself without placing a copy in a scene, and includes inactive children,
  // since stars not yet earned may be hidden.
  auto item = engine.resources().loadTemplate("Ui/HomeLevelItem");
  for (Text* t : item->root().getComponentsInChildren<Text>(true))
    if (t->text == symbol) return true;
  return false;
}

TEST_F(HudMarks, StarsAreOneSymbolInTheHuntTheResultAndTheList) {
  const std::string star = "\u2605";
  ASSERT_TRUE(listMarksStarsWith(*engine, star));
  startHunt();
  std::vector<std::string> marks = {"TopBar/Slot1", "TopBar/Slot2", "TopBar/Slot3", "StarSource/Star"};
  for (const char* panel : {"Stars/Slot1", "Stars/Slot2", "Stars/Slot3", "Stars/Lit1", "Stars/Lit2", "Stars/Lit3",
                            "Stars/Fly1", "Stars/Fly2", "Stars/Fly3", "High/Star1", "High/Star2", "High/Star3"})
    marks.push_back(std::string("GameOverPanel/") + panel);
  for (const std::string& path : marks) {
    SCOPED_TRACE(path);
    GameObject* mark = at(path);
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->transform().localEulerAngles().z, 0, 0.01f) << "not a square turned into a diamond";
    Text* glyph = mark->getComponentInChildren<Text>(true);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->text, star);
  }
}

TEST_F(HudMarks, TheScorePanelStandsBackWhileTheBulletCameraFollowsAShot) {
  startHunt();
  CanvasGroup* panel = at("TopBar")->getComponent<CanvasGroup>();
  ASSERT_NE(panel, nullptr);
  frames(5);
  EXPECT_FLOAT_EQ(panel->alpha, 1);
  gm->isShotMove = true;
  // With game time at a standstill the panel still has to fade within 30 frames, half a second, so
  // the fade must run on real time.
  engine->time().setTimeScale(0);  // the bullet camera's frozen time
  frames(30);
  EXPECT_LT(panel->alpha, 0.3f) << "the score panel would hide the animal the shot flies to";
  gm->isShotMove = false;
  engine->time().setTimeScale(1);
  frames(30);
  EXPECT_FLOAT_EQ(panel->alpha, 1);
}

}  // namespace
}  // namespace ws::test
