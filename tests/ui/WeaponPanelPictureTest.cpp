// The home panels drawn offscreen by the real renderer: the weapon previews show their models,
// and a picture of each panel is written for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "OffscreenOrSkip.h"
#include "HomeWorld.h"
#include "WeaponPanelWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGroup.h"

namespace ws::test {
namespace {

// Renders the home panels offscreen at this size, reads back the frame or a preview's own texture,
// and judges it by pixels: the share that differs from the preview background, or the colour at
// one point inside an element. One fixture lays panels out singly over a plain camera backdrop;
// the other opens the real home scene and walks through its panels in turn. Both write their PNG
// files into the same folder under the test temp directory, so picture names must differ between
// them.
constexpr int kWidth = 1280, kHeight = 720;
// Has to match the colour behind the models in the previews. With a clearly different one, nearly
// the whole picture would count as model and the upper limit of 0.6 would fail.
const Vec3 kPreviewBackground{0.6f, 0.66f, 0.62f};

// Share of the pixels of `img` inside [x0, x1) x [y0, y1) that differ clearly from `background`.
float shareUnlike(const RgbImage& img, Vec3 background, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  // A negative end stands for the edge of the image, so the defaults cover the whole picture.
  if (x1 < 0) x1 = img.width;
  if (y1 < 0) y1 = img.height;
  int differing = 0, all = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Vec3 c = img.at(x, y);
      // The distance is taken over all three channels. A pixel off by 0.1 in each is 0.17 away and
      // counts; one off by 0.05 in each is 0.09 away and does not.
      differing += glm::length(c - background) > 0.12f;
      ++all;
    }
  // An empty rectangle gives 0 instead of dividing by zero, so a check for a minimum share fails
  // on it.
  return all ? static_cast<float>(differing) / static_cast<float>(all) : 0;
}

class PanelPictures : public PanelWorld {
 protected:
  void SetUp() override {
    PanelWorld::SetUp();
    // Comes after the base SetUp because it needs the engine that was made there.
    OPEN_OFFSCREEN_OR_SKIP(engine->system<RenderSystem>(), kWidth, kHeight);
    // The level behind the home screen: a plain backdrop.
    Camera* backdrop = engine->createObject("Backdrop")->addComponent<Camera>();
    backdrop->clearFlags = CameraClearFlags::SolidColor;
    backdrop->backgroundColor = {0.35f, 0.45f, 0.55f, 1};
    folder = std::filesystem::path(testing::TempDir()) / "wildscope-panel-pictures";
    std::filesystem::create_directories(folder);
  }
  RenderSystem& rs() { return engine->system<RenderSystem>(); }
  RgbImage draw(const std::string& name) {
    // A frame is run first so that changes made just before the call are in the picture.
    frames(1);
    RgbImage img = rs().readFrame();
    std::string error;
    EXPECT_TRUE(PngWriter::write(folder / (name + ".png"), img, &error)) << error;
    std::cout << "picture: " << (folder / (name + ".png")).string() << "\n";
    return img;
  }
  // Reads the texture the preview camera draws into, so whatever lies over the preview on the
  // screen has no effect.
  RgbImage previewPicture(int id) { return rs().readTexture(*preview(id)->Camera->targetTexture); }
  // The rectangle of an element in frame pixels (rows from the top).
  Vec4 pixelRect(GameObject* go) {
    Vec3 c[4];
    RectTransform::of(*go).worldCorners(c);
    // World y grows upwards while image rows count down, so the upper corner gives the first row:
    // a top edge at y = 700 becomes row 20. The result holds left, top, right and bottom.
    return Vec4(c[0].x, kHeight - c[2].y, c[2].x, kHeight - c[0].y);
  }

  std::filesystem::path folder;
};

TEST_F(PanelPictures, EachWeaponPreviewShowsItsModelTurning) {
  buildHome();
  showPage("Weapon");
  home->ShowAllWeapons();
  // The previews need frames to be drawn into their textures before these are read.
  frames(2);
  std::vector<RgbImage> pictures;
  for (int id : kPanelWeapons) {
    SCOPED_TRACE(id);
    RgbImage img = previewPicture(id);
    ASSERT_FALSE(img.empty());
    EXPECT_GT(shareUnlike(img, kPreviewBackground), 0.03f) << "the model covers part of the picture";
    EXPECT_LT(shareUnlike(img, kPreviewBackground), 0.6f) << "the whole model is in view";
    std::string error;
    EXPECT_TRUE(PngWriter::write(folder / ("preview-" + std::to_string(id) + ".png"), img, &error)) << error;
    pictures.push_back(img);
  }
  // The pictures are in the order of kPanelWeapons, so this compares its first and sixth entries;
  // a reordered list would compare other weapons.
  EXPECT_NE(pictures[0].rgb, pictures[5].rgb) << "a rifle and the launcher look different";

  RgbImage before = previewPicture(1000);
  seconds(1);
  EXPECT_NE(previewPicture(1000).rgb, before.rgb) << "the turntable turns the model";
}

TEST_F(PanelPictures, TheWeaponPanelShowsTheSelectedPreview) {
  // The owned weapons are set before the home is built, so the panel starts out with both.
  profile().playerWeaponList = {1000, 1005};
  buildHome();
  showPage("Weapon");
  home->ShowAllWeapons();
  tap(home->R.get());
  seconds(0.5f);
  RgbImage frame = draw("weapon-panel");
  ASSERT_FALSE(frame.empty());
  Vec4 r = pixelRect(&home->_MainGunRawImage->gameObject());
  // Only the large preview's rectangle is measured. Over the whole frame the panel around it would
  // differ from the background anyway, and an empty preview would pass.
  EXPECT_GT(shareUnlike(frame, kPreviewBackground, int(r.x), int(r.y), int(r.z), int(r.w)), 0.03f)
      << "the large preview shows the weapon model, not an empty picture";
}

TEST_F(PanelPictures, TheHomePageWithTheAttributes) {
  profile().Level = 3;
  profile().attributeDamage_Lv = 7;
  profile().attributeRewared_Lv = 15;
  buildHome();
  home->SetResetAttribute();  // as the level panel opens
  RgbImage frame = draw("attributes");
  Vec4 r = pixelRect(child(attributes, "Damage/Slider/Fill"));
  // Three pixels in from the left end and halfway up is inside the filled part at any level that
  // is not tiny, and clear of the edge.
  Vec3 fill = frame.at(int(r.x + 3), int((r.y + r.w) / 2));
  EXPECT_NEAR(fill.r, 0.95f, 0.08f) << "the damage bar is filled to 7/15";
}

TEST_F(PanelPictures, TheShopTheOnlineRewardAndTheDamageTip) {
  GameObject* shop = layout("ShopPanel");
  RgbImage frame = draw("shop");
  Vec4 r = pixelRect(child(shop, "Offers/Free"));
  // A point four pixels inside the upper left corner shows the button's own colour rather than its
  // label.
  EXPECT_NEAR(frame.at(int(r.x + 4), int(r.y + 4)).r, 0.95f, 0.08f) << "the daily gift is offered";
  // Each panel is hidden again before the next is drawn, since they share one canvas.
  shop->setActive(false);

  GameObject* online = layout("OnlineRewardPanel");
  // Set before the panel becomes active, so it opens with this time already played.
  gm().playedTime = 200;
  online->setActive(true);
  seconds(0.3f);
  draw("online-reward");
  online->setActive(false);

  buildHome();
  GameObject* tip = layout("DamageTip");
  tip->setActive(true);
  draw("damage-tip");
}

// The panels in the home scene itself, over an empty level backdrop.
class HomeScenePictures : public HomeWorld {
 protected:
  void SetUp() override {
    HomeWorld::SetUp();
    OPEN_OFFSCREEN_OR_SKIP(engine->system<RenderSystem>(), kWidth, kHeight);
    folder = std::filesystem::path(testing::TempDir()) / "wildscope-panel-pictures";
    std::filesystem::create_directories(folder);
  }
  // Unlike draw(), this runs no frame, so callers have to step the scene first. It returns nothing
  // because ASSERT_FALSE can only be used in a void function.
  void picture(const std::string& name) {
    RgbImage img = engine->system<RenderSystem>().readFrame();
    ASSERT_FALSE(img.empty());
    std::string error;
    EXPECT_TRUE(PngWriter::write(folder / (name + ".png"), img, &error)) << error;
    std::cout << "picture: " << (folder / (name + ".png")).string() << "\n";
  }
  std::filesystem::path folder;
};

TEST_F(HomeScenePictures, EachPanelInItsPlace) {
  profile().Level = 4;
  profile().gold = 12345;
  profile().attributeDamage_Lv = 4;
  Home* home = openHome();
  ASSERT_NE(home, nullptr);
  // The level panel opens by itself after the home screen does, so it is waited for and not opened
  // here.
  ASSERT_TRUE(runUntil([home] { return home->levelPanel->activeSelf(); }));
  seconds(0.5f);
  picture("scene-level-panel");
  home->SwitchPanel(Home::PanelType::Home);
  // Closed by hand so that it does not cover the home page in the next picture.
  home->LevelPanel->setActive(false);
  seconds(0.3f);
  picture("scene-home");

  home->SwitchPanel(Home::PanelType::Weapon);
  seconds(0.5f);
  picture("scene-weapons");
  // The texture is read directly, so the check does not depend on where the preview lies in the
  // scene's layout.
  RgbImage preview = engine->system<RenderSystem>().readTexture(*home->_MainGunRawImage->texture);
  EXPECT_GT(shareUnlike(preview, kPreviewBackground), 0.03f) << "the weapon model is in the preview";

  home->SwitchPanel(Home::PanelType::Shop);
  seconds(0.3f);
  picture("scene-shop");

  home->SwitchPanel(Home::PanelType::Home);
  gm().playedTime = 200;
  // A frame runs between setting the played time and opening the panel, so the home screen has
  // taken in the new time.
  frames(1);
  home->online_Panel->setActive(true);
  seconds(0.3f);
  picture("scene-online-reward");
  home->online_Panel->setActive(false);

  Transform* tip = home->transform().find("DamageTip");
  // The lookup gives null for a missing object, and the test has to stop there because the next
  // line uses the result.
  ASSERT_NE(tip, nullptr);
  tip->gameObject().setActive(true);
  seconds(0.1f);
  picture("scene-damage-tip");
}

}  // namespace
}  // namespace ws::test
