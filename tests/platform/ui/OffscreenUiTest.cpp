// The interface drawn by the real renderer into an offscreen frame.
#include <gtest/gtest.h>

#include "OffscreenOrSkip.h"
#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace ws::test {
namespace {

constexpr int kWidth = 320, kHeight = 180;  // a sixth of the reference: one canvas unit is 1/6 px

struct OffscreenUi : UiFixture {
  // Added by a member initialiser, so the render system exists before SetUp opens it.
  RenderSystem& rs = engine.addSystem<RenderSystem>();

  // GoogleTest does not run the test body when SetUp skips, so work that may end in a skip belongs
  // here and not in the constructor.
  void SetUp() override {
    OPEN_OFFSCREEN_OR_SKIP(rs, kWidth, kHeight);
    Camera* main = engine.createObject("Main")->addComponent<Camera>();
    main->clearFlags = CameraClearFlags::SolidColor;
    main->backgroundColor = {0, 0, 0, 1};
  }
  // The frame has to run first, because the read returns what was last rendered.
  RgbImage draw() {
    frame();
    return rs.readFrame();
  }
  // A pixel of the frame given in canvas units from the centre (y up).
  static Vec2 px(Vec2 canvasPoint) {
    return Vec2(kWidth / 2.0f, kHeight / 2.0f) + Vec2(canvasPoint.x, -canvasPoint.y) / 6.0f;
  }
};

// The tolerance of 0.05 on each channel leaves room for rounding to stored colour values.
void expectColor(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 0.05f) << what;
  EXPECT_NEAR(actual.g, expected.g, 0.05f) << what;
  EXPECT_NEAR(actual.b, expected.b, 0.05f) << what;
}

TEST_F(OffscreenUi, ImagesFillsAndTextShowInTheFrame) {
  GameObject* c = canvas();
  image(c, "Panel", Vec2(-600, 0), Vec2(300, 300))->getComponent<Image>()->color = Vec4(1, 0, 0, 1);
  auto* hint = image(c, "Hint", Vec2(300, 0), Vec2(300, 300))->getComponent<Image>();
  hint->color = Vec4(0, 1, 0, 1);
  hint->type = Image::Type::Filled;
  hint->fillOrigin = 2;  // from the top, clockwise: half fills the right side
  hint->fillAmount = 0.5f;
  auto* text = element(c, "Label", Vec2(0, -400), Vec2(1800, 200))->addComponent<Text>();
  text->text = "<color=#0000FF>WWWWWWWWWW</color>";
  text->fontSize = 180;
  text->alignment = TextAnchor::MiddleCenter;

  RgbImage img = draw();
  ASSERT_FALSE(img.empty());
  Vec2 p = px(Vec2(-600, 0));
  expectColor(img.at(int(p.x), int(p.y)), {1, 0, 0}, "the panel");
  // The hint spans x from 150 to 450 about its centre at 300, so 380 lies in the right half and
  // 220 in the left.
  p = px(Vec2(380, 0));
  expectColor(img.at(int(p.x), int(p.y)), {0, 1, 0}, "filled half of the hint");
  p = px(Vec2(220, 0));
  expectColor(img.at(int(p.x), int(p.y)), {0, 0, 0}, "empty half of the hint");
  int blue = 0;
  // Scans pixel rows 140 to 172, the band that holds the label, and counts clearly blue pixels. A
  // count is used because the exact glyph shapes depend on the font.
  for (int y = int(px(Vec2(0, -300)).y); y < int(px(Vec2(0, -500)).y); ++y)
    for (int x = 0; x < kWidth; ++x) blue += img.at(x, y).b > 0.5f && img.at(x, y).r < 0.3f;
  EXPECT_GT(blue, 200) << "the text's glyphs are drawn in its colour";
}

TEST_F(OffscreenUi, RawImageShowsWhatACameraRendersIntoItsTexture) {
  GameObject* previewRig = engine.createObject("Preview");
  // Placed 100 units to the side so that the main camera does not see the cube directly.
  previewRig->transform().setPosition({100, 0, -5});
  auto* preview = previewRig->addComponent<Camera>();
  preview->clearFlags = CameraClearFlags::SolidColor;
  preview->backgroundColor = {0, 1, 0, 1};
  preview->fieldOfView = 60;
  preview->targetTexture = Texture::renderTarget(64, 64, "preview");
  GameObject* cube = engine.createObject("Gun");
  cube->transform().setPosition({100, 1, 0});  // in the upper half of the preview
  auto* r = cube->addComponent<MeshRenderer>();
  r->shape = MeshShape::box(Vec3(1));
  r->color = {1, 0, 0, 1};
  // Unlit, so the colour read back does not depend on lights.
  r->lit = false;

  GameObject* c = canvas();
  element(c, "Gun Preview", Vec2(0), Vec2(600, 600))->addComponent<RawImage>()->texture = preview->targetTexture;
  RgbImage img = draw();
  ASSERT_FALSE(img.empty());
  // At the cube's front face, 4.5 units away, half the view is 4.5 * tan(30°), about 2.6 high. The
  // cube's 0.5 to 1.5 then covers roughly 58 to 173 canvas units above the centre, and 100 falls
  // inside.
  Vec2 p = px(Vec2(0, 100));
  expectColor(img.at(int(p.x), int(p.y)), {1, 0, 0}, "upper part: the preview's cube");
  p = px(Vec2(0, -250));
  expectColor(img.at(int(p.x), int(p.y)), {0, 1, 0}, "lower part: the preview's background");
  p = px(Vec2(-800, 0));
  expectColor(img.at(int(p.x), int(p.y)), {0, 0, 0}, "outside: the main camera");
}

}  // namespace
}  // namespace ws::test
