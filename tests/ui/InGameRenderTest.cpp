/*
 * Draws the hunt's interface offscreen and judges it by its pixels, not by widget state. Each test
 * brings up a screen, takes a picture, hides or opens one element, takes another and compares the
 * two inside a rectangle found with pixelsOf. That rectangle and the pictures must use the same
 * row order, so the conversion from interface coordinates is shared by all tests. The saved files
 * are not compared with anything. The whole suite runs once for each screen size listed at the
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "OffscreenOrSkip.h"
#include "InGameWorld.h"
#include "core/NPC.h"
#include "hunt/AINPC.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "ui/ingame/GameOver_UIPanel.h"

namespace ws::test {
namespace {

namespace fs = std::filesystem;

struct Screen {
  int width, height;
};

// The hunt's interface drawn offscreen over a sunny hunting ground, as a player sees it on a
// desktop window and on a phone-shaped screen. The pictures are kept for a look by eye.
class InGameRender : public InGameWorld, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    // Must come first, since the renderer is fetched from the engine that exists only after it.
    InGameWorld::SetUp();
    render = &engine->system<RenderSystem>();
    OPEN_OFFSCREEN_OR_SKIP(*render, GetParam().width, GetParam().height);
    groundAndSky();
    // One folder per size, because both sizes save under the same file names.
    shots = fs::path(::testing::TempDir()) / "wildscope-ingame-shots" /
            (std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
    fs::create_directories(shots);
  }

  void groundAndSky() {
    auto* air = engine->createObject("Sky")->addComponent<RenderSettings>();
    air->skyTopColor = {0.28f, 0.5f, 0.86f, 1};
    air->skyHorizonColor = {0.82f, 0.89f, 0.95f, 1};
    GameObject* cam = engine->createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition(Vec3(0, 1.7f, 0));
    cam->transform().setEulerAngles(Vec3(-8, 0, 0));
    cam->addComponent<Camera>()->fieldOfView = 60;
    GameObject* sun = engine->createObject("Sun");
    sun->transform().setEulerAngles(Vec3(50, 30, 0));
    sun->addComponent<Light>()->intensity = 0.7f;
    GameObject* ground = engine->createObject("Ground");
    auto* mesh = ground->addComponent<MeshRenderer>();
    mesh->shape = MeshShape::plane(Vec2(400, 400));
    mesh->color = {0.36f, 0.52f, 0.27f, 1};
    for (int i = 0; i < 6; ++i) {
      GameObject* tree = engine->createObject("Tree");
      // Spreads the trees from x = -30 to 30 in steps of 12, with depths repeating 40, 47, 54 so
      // they do not stand in one line.
      tree->transform().setPosition(Vec3(-30.0f + 12.0f * static_cast<float>(i), 3, 40.0f + 7.0f * static_cast<float>(i % 3)));
      auto* crown = tree->addComponent<MeshRenderer>();
      crown->shape = MeshShape::cone(2.5f, 7);
      crown->color = {0.18f, 0.36f, 0.2f, 1};
    }
  }

  RgbImage frame() {
    // A change to a widget reaches the picture only when a frame is drawn, so one is stepped
    // before reading back.
    frames(1);
    return render->readFrame();
  }
  void save(const std::string& name) {
    fs::path file = shots / (name + ".png");
    EXPECT_TRUE(render->capturePng(file)) << file;
  }
  // The element's rectangle in picture pixels (rows from the top): x0, y0, x1, y1.
  glm::ivec4 pixelsOf(GameObject& go) {
    engine->system<UiSystem>().layout();
    Vec3 c[4];
    RectTransform::of(go).worldCorners(c);
    const int h = GetParam().height;
    int x0 = static_cast<int>(std::min(c[0].x, c[2].x)), x1 = static_cast<int>(std::max(c[0].x, c[2].x));
    // Interface y grows upwards and picture rows downwards, so top and bottom swap: on a 720 high
    // screen, y from 650 to 700 becomes rows 20 to 70. The result is then cut to the picture, so
    // its corners can be used as pixel indices.
    int y0 = h - static_cast<int>(std::max(c[0].y, c[2].y)), y1 = h - static_cast<int>(std::min(c[0].y, c[2].y));
    return {std::max(x0, 0), std::max(y0, 0), std::min(x1, GetParam().width - 1), std::min(y1, h - 1)};
  }
  // Pixels of `area` that differ between the two pictures.
  static int changed(const RgbImage& a, const RgbImage& b, glm::ivec4 area) {
    int n = 0;
    // Both ends belong to the area, which is why pixels() adds 1 to each side. Colour differences
    // up to 0.1 are ignored.
    for (int y = area.y; y <= area.w; ++y)
      for (int x = area.x; x <= area.z; ++x) n += glm::length(a.at(x, y) - b.at(x, y)) > 0.1f;
    return n;
  }
  static int pixels(glm::ivec4 area) { return (area.z - area.x + 1) * (area.w - area.y + 1); }

  RenderSystem* render = nullptr;
  fs::path shots;
};

TEST_P(InGameRender, ScoreLineIsDrawnDuringTheHunt) {
  startHunt(40, 5);
  adsReady();
  gm->huntGold = 300;
  gm->Score(18);
  save("hunt-first-time");
  tap("HelpPanel/Close");
  hud->ResetBulletShow(4);
  NPC deer = *GameTables::FindNpc(1);
  hud->ShowTip(1, deer);
  hud->ShowDamageText(35, nullptr);
  GameObject* aimed = engine->createObject("Deer");
  AINPC* animal = aimed->addComponent<AINPC>();
  animal->_nPC = std::make_shared<NPC>(deer);
  animal->currHP = deer.HP * 0.6f;
  hud->ActiveHPShow(aimed);
  // Long enough for the tips to finish sliding in, and short enough that the damage number is
  // still up.
  seconds(0.35f);
  RgbImage withScore = frame();
  save("hunt");

  GameObject* scoreLine = at("TopBar/Score");
  // Measured before the text is emptied, so that the area is that of the full line.
  const glm::ivec4 area = pixelsOf(*scoreLine);
  scoreLine->getComponent<Text>()->text = "";
  RgbImage without = frame();
  // Thin glyphs fill little of their rectangle, so 2 % of its pixels is enough here, where a solid
  // banner has to change half.
  EXPECT_GT(changed(withScore, without, area), pixels(area) / 50) << "the score's glyphs stand out";

  scoreLine->getComponent<Text>()->text = "<color=#F0E68C>18</color> / 40";
  hud->OpenBulletAdPanel();
  frame();
  save("out-of-bullets");
  tap("AddBulletPanel/GetAd");
  seconds(1);
  save("ad-page");
}

TEST_P(InGameRender, ResultBannerIsDrawnAfterTheHunt) {
  profile->Level = 5;
  // Marks the helps as already explained, so their panel does not open over this hunt.
  profile->Hit = true;
  startHunt(40, 5);
  gm->level = 5;
  gm->Level = GameTables::FindLevel(5);
  gm->huntGold = 300;
  // 30 of 40 is short of the target and brings up the Low banner; the perfect hunt below reaches
  // 40 and gets High.
  gm->score = 30;
  gm->Exit();
  frames(1);
  auto* panel = at("GameOverPanel")->getComponent<GameOver_UIPanel>();
  seconds(3.0f);
  save("result-coins");
  // IsExit tells that the panel has played to its end. The limit of 600 frames keeps a panel that
  // never gets there from hanging the test.
  for (int i = 0; i < 600 && !panel->IsExit; ++i) frames(1);
  RgbImage withBanner = frame();
  save("result");

  GameObject* banner = at("GameOverPanel/Low");
  ASSERT_TRUE(banner->activeInHierarchy());
  const glm::ivec4 area = pixelsOf(*banner);
  banner->setActive(false);
  RgbImage without = frame();
  EXPECT_GT(changed(withBanner, without, area), pixels(area) / 2) << "the banner covers its place";
}

TEST_P(InGameRender, APerfectHuntLightsAllThreeStarsAndCoversWhatIsBehind) {
  profile->Level = 5;
  startHunt(40, 5);
  gm->level = 5;
  gm->Level = GameTables::FindLevel(5);
  gm->huntGold = 300;
  gm->score = 40;
  // Opened before Exit, so the offer is already on the screen when the result panel has to cover
  // it.
  hud->OpenBulletAdPanel();  // the last bullet's kill reached the target
  gm->Exit();
  frames(1);
  auto* panel = at("GameOverPanel")->getComponent<GameOver_UIPanel>();
  for (int i = 0; i < 600 && !panel->IsExit; ++i) frames(1);
  RgbImage withOffer = frame();
  save("result-perfect");
  ASSERT_TRUE(at("GameOverPanel/High")->activeInHierarchy());
  for (const char* slot : {"GameOverPanel/Stars/Slot1", "GameOverPanel/Stars/Slot2", "GameOverPanel/Stars/Slot3"}) {
    SCOPED_TRACE(slot);
    const glm::ivec4 area = pixelsOf(*at(slot));
    const Vec3 middle = withOffer.at((area.x + area.z) / 2, (area.y + area.w) / 2);
    // Much red and green with little blue is the yellow of a lit star.
    EXPECT_GT(middle.r, 0.8f) << "a lit star";
    EXPECT_GT(middle.g, 0.6f);
    EXPECT_LT(middle.b, 0.5f);
  }
  GameObject* offer = at("AddBulletPanel");
  ASSERT_TRUE(offer->activeInHierarchy());
  offer->setActive(false);
  RgbImage withoutOffer = frame();
  glm::ivec4 card = pixelsOf(*at("GameOverPanel/Card"));
  // The outermost pixels can be shared with what lies around the card, so they are left out of a
  // comparison that allows no difference at all.
  card += glm::ivec4(1, 1, -1, -1);  // inside its edges
  int through = 0;
  for (int y = card.y; y <= card.w; ++y)
    for (int x = card.x; x <= card.z; ++x) through += withOffer.at(x, y) != withoutOffer.at(x, y);
  EXPECT_EQ(through, 0) << "the bullet offer shows through the result panel";
}

TEST_P(InGameRender, PauseMenuAndItsSettingsPanelAreDrawn) {
  startHunt(40, 5);
  tap("HelpPanel/Close");
  seconds(1);
  RgbImage running = frame();
  tap("PauseMenu/PauseButton");
  RgbImage paused = frame();
  save("pause-menu");
  const glm::ivec4 menu = pixelsOf(*at("PauseMenu/Menu/Frame"));
  EXPECT_GT(changed(running, paused, menu), pixels(menu) / 2) << "the menu covers its place";

  tap("PauseMenu/Menu/Frame/Settings");
  RgbImage settings = frame();
  save("settings-panel");
  const glm::ivec4 panel = pixelsOf(*at("PauseMenu/Settings/Frame"));
  // Compared with the paused picture, not the running one, so the open menu itself does not count
  // as a change.
  EXPECT_GT(changed(paused, settings, panel), pixels(panel) / 3) << "the settings panel is drawn over the menu";
  for (const char* row : {"Music", "Sound", "Look", "Scoped", "Invert", "Fullscreen", "WindowSize", "FrameRate", "HuntMode"}) {
    const glm::ivec4 r = pixelsOf(*at(std::string("PauseMenu/Settings/Frame/") + row));
    EXPECT_TRUE(r.x >= panel.x && r.z <= panel.z && r.y >= panel.y && r.w <= panel.w) << row << " lies inside the panel";
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.z <= GetParam().width && r.w <= GetParam().height) << row << " is on the screen";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, InGameRender, ::testing::Values(Screen{1280, 720}, Screen{2400, 1080}),
                         [](const ::testing::TestParamInfo<Screen>& p) {
                           // Gives names such as 1280x720, made only of letters and digits as
                           // GoogleTest requires, and equal to the picture folder's name.
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

}  // namespace
}  // namespace ws::test
