// The home screen drawn offscreen by the real renderer over a plain backdrop: the level list's
// centre entry is highlighted, the level panel covers the list, and a picture of each is written
// for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "OffscreenOrSkip.h"
#include "HomeWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/SnappingList.h"
#include "ui/home/ListItem.h"
#include "ui/home/StorePanel.h"

namespace ws::test {

namespace {
constexpr int kWidth = 1280, kHeight = 720;
const Vec3 kBackdrop{0.35f, 0.45f, 0.55f};
const Vec3 kHighlight{1, 0.84f, 0.3f};
}  // namespace

class HomeScreenPictureTest : public HomeWorld {
 protected:
  void SetUp() override {
    HomeWorld::SetUp();
    OPEN_OFFSCREEN_OR_SKIP(engine->system<RenderSystem>(), kWidth, kHeight);
    folder = std::filesystem::path(testing::TempDir()) / "wildscope-home-pictures";
    std::filesystem::create_directories(folder);
  }
  Home* open(int level) {
    GameTables::Create();
    profile().Level = level;
    profile().GoogleInAppReview = true;  // no rating prompt in the pictures
    engine->scenes().loadScene(Constant::HomeScene);
    // The level's own camera, as the backdrop of the home screen.
    Camera* backdrop = engine->createObject("Backdrop")->addComponent<Camera>();
    backdrop->clearFlags = CameraClearFlags::SolidColor;
    backdrop->backgroundColor = Vec4(kBackdrop, 1);
    return gm().Home.get();
  }
  RgbImage draw(const std::string& name) {
    frames(1);
    RgbImage img = engine->system<RenderSystem>().readFrame();
    std::string error;
    EXPECT_TRUE(PngWriter::write(folder / (name + ".png"), img, &error)) << error;
    std::cout << "picture: " << (folder / (name + ".png")).string() << "\n";
    return img;
  }
  // The colour of the frame at a screen point (y up).
  Vec3 colourAt(const RgbImage& img, Vec2 p) {
    int x = std::clamp(static_cast<int>(p.x), 0, img.width - 1);
    int y = std::clamp(img.height - 1 - static_cast<int>(p.y), 0, img.height - 1);
    return img.at(x, y);
  }
  std::filesystem::path folder;
};

TEST_F(HomeScreenPictureTest, TheCentreEntryIsHighlightedAndTheLevelPanelCoversTheList) {
  Home* home = open(4);
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(runUntil([&] { return home->levelPanel->activeSelf() && !home->Mask_input->activeSelf(); }, 600));
  seconds(0.5f);
  RgbImage withPanel = draw("home-level-panel");
  ASSERT_FALSE(withPanel.empty());
  Vec2 panelCentre = centreOf(*home->levelPanel);
  EXPECT_GT(glm::length(colourAt(withPanel, panelCentre) - kBackdrop), 0.2f) << "the level panel is not drawn";

  tap(*home->Close_bnt);
  seconds(0.5f);
  RgbImage list = draw("home-level-list");
  SnappingList& levels = *home->StorePanel->list;
  GameObject* centre = levels.shownEntryNamed(levels.currentSnapIndex());
  ASSERT_NE(centre, nullptr);
  ListItem* item = centre->getComponent<ListItem>();
  // Just inside the highlight's edge, outside the card: the highlight's colour.
  Vec3 corners[4];
  RectTransform::of(*item->select_image).worldCorners(corners);
  Vec2 edge((corners[0].x + corners[2].x) * 0.5f, corners[2].y - 3);
  EXPECT_LT(glm::length(colourAt(list, edge) - kHighlight), 0.15f) << "the centre entry is not highlighted";
  // The same place on the next (locked) entry is no highlight.
  GameObject* next = levels.shownEntryNamed(levels.currentSnapIndex() + 1);
  ASSERT_NE(next, nullptr);
  Vec3 nextCorners[4];
  RectTransform::of(*next->getComponent<ListItem>()->select_image).worldCorners(nextCorners);
  Vec2 nextEdge((nextCorners[0].x + nextCorners[2].x) * 0.5f, nextCorners[2].y - 3);
  EXPECT_GT(glm::length(colourAt(list, nextEdge) - kHighlight), 0.3f);
}

}  // namespace ws::test
