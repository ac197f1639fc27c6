/*
 * Renders small scenes into a 160 by 120 offscreen picture and compares chosen pixels with colours
 * worked out by hand, so a change in shading, draw order or orientation shows up as a number.
 * OffscreenTest opens the renderer, installs a plain atmosphere and offers helpers that build a
 * camera, a cube or a sun. Its frame() steps the engine, which draws, and reads the picture back,
 * so a scene must be set up before that call. Picture rows count from the top. The RenderModeTest
 * cases stand apart and check what happens when a window, or any drawing at all, is not available.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "OffscreenOrSkip.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OverlayRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Terrain.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"
#include "EngineWith.h"

namespace ws {
namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 160, kHeight = 120;
// Three steps of an 8-bit channel, to allow for rounding on the way through the shader and the
// framebuffer.
constexpr float kTolerance = 3.0f / 255.0f;

void expectColor(Vec3 actual, Vec3 expected, const std::string& what, float tol = kTolerance) {
  EXPECT_NEAR(actual.r, expected.r, tol) << what;
  EXPECT_NEAR(actual.g, expected.g, tol) << what;
  EXPECT_NEAR(actual.b, expected.b, tol) << what;
}

// The process id in the name keeps test processes that run side by side from deleting each other's
// files. Each call creates the folder if needed, so a caller can write into it at once.
fs::path scratchDir() {
  fs::path dir = fs::temp_directory_path() / ("ws-render-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

// PNG colour type from the IHDR chunk: 2 is 8-bit RGB.
int pngColorType(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // The type is byte 25: 8 bytes of signature, 8 of chunk length and name, 8 of width and height
  // and 1 of bit depth come before it. The zeroed buffer makes a missing or short file give 0,
  // which fails the comparison with 2.
  char header[26] = {};
  in.read(header, sizeof header);
  return static_cast<unsigned char>(header[25]);
}

class OffscreenTest : public ::testing::Test {
 protected:
  EngineWith<RenderSystem> engine;
  RenderSystem& rs = engine.system<RenderSystem>();
  // The values the scene is set up with. skyColorThrough() computes from this copy, so a test that
  // changes the sky in the settings must change it here too.
  Atmosphere air;

  void SetUp() override {
    OPEN_OFFSCREEN_OR_SKIP(rs, kWidth, kHeight);
    // Without fog and with an even grey ambient, an expected lit colour is simply the surface
    // colour times (0.2 + light).
    air.fog = false;
    air.ambientColor = {0.2f, 0.2f, 0.2f, 1};
    air.skyTopColor = {0.1f, 0.3f, 0.9f, 1};
    air.skyHorizonColor = {0.7f, 0.8f, 0.9f, 1};
    air.groundColor = {0.3f, 0.3f, 0.3f, 1};
    auto* settings = engine.createObject("Settings")->addComponent<RenderSettings>();
    // The cast assigns only the Atmosphere part of the component and leaves its other fields
    // alone.
    static_cast<Atmosphere&>(*settings) = air;
  }
  void TearDown() override { fs::remove_all(scratchDir()); }

  // With no rotation the camera looks along +Z, which is why tests place it at negative z to face
  // a cube at the origin.
  Camera* camera(Vec3 position, Vec3 euler = Vec3(0), CameraClearFlags clear = CameraClearFlags::Skybox) {
    GameObject* go = engine.createObject("Camera");
    go->transform().setPosition(position);
    go->transform().setEulerAngles(euler);
    auto* c = go->addComponent<Camera>();
    c->fieldOfView = 40;
    c->clearFlags = clear;
    return c;
  }
  // The size is the full edge. The default of 2 puts the near face 5 units from a camera at z =
  // -6, large enough to cover the centre of the picture and small enough to leave the corners
  // free.
  MeshRenderer* cube(Vec3 position, Vec4 color, bool lit = true, float size = 2) {
    GameObject* go = engine.createObject("Cube");
    go->transform().setPosition(position);
    auto* r = go->addComponent<MeshRenderer>();
    r->shape = MeshShape::box(Vec3(size));
    r->color = color;
    r->lit = lit;
    return r;
  }
  // The default 0.6 plus the ambient 0.2 makes 0.8 at most, so lit colours do not clip at 1, where
  // an error could hide.
  Light* sun(Vec3 euler, float intensity = 0.6f) {
    GameObject* go = engine.createObject("Sun");
    go->transform().setEulerAngles(euler);
    auto* l = go->addComponent<Light>();
    l->color = {1, 1, 1, 1};
    l->intensity = intensity;
    return l;
  }
  // Each call also advances the engine by 1/60 s. The size checks are EXPECT because ASSERT needs
  // a function that returns void.
  RgbImage frame() {
    engine.step(1.0f / 60.0f);
    RgbImage img = rs.readFrame();
    EXPECT_EQ(img.width, kWidth);
    EXPECT_EQ(img.height, kHeight);
    return img;
  }
  // Works out the expected sky colour from the view ray through a screen point, counted from the
  // bottom left with pixel centres at halves. Above the horizon the blend follows dir.y to the
  // power 0.6. Below it the ground colour is reached at dir.y = -0.25 already, so -0.1 gives 40 %
  // ground.
  Vec3 skyColorThrough(const Camera& cam, float px, float py) {
    Vec3 dir = cam.screenPointToRay({px, py, 0}).direction;
    if (dir.y >= 0) return glm::mix(Vec3(air.skyHorizonColor), Vec3(air.skyTopColor), std::pow(dir.y, 0.6f));
    return glm::mix(Vec3(air.skyHorizonColor), Vec3(air.groundColor), std::min(-dir.y * 4, 1.0f));
  }
};

TEST_F(OffscreenTest, ALitCubeInFrontOfTheSkyMakesAPngWithBothColours) {
  Camera* cam = camera({0, 0, -6});
  cube({0, 0, 0}, {0.8f, 0.3f, 0.2f, 1});
  sun({0, 0, 0});  // shining along +Z, straight onto the face the camera sees
  RgbImage img = frame();
  // Light falling squarely on the face counts in full: (0.8, 0.3, 0.2) * 0.8 = (0.64, 0.24, 0.16).
  Vec3 lit = Vec3(0.8f, 0.3f, 0.2f) * (0.2f + 0.6f);
  expectColor(img.at(kWidth / 2, kHeight / 2), lit, "centre: the cube");
  // Row 0 is the top of the picture: screen y (from the bottom) is kHeight - 0.5 there.
  expectColor(img.at(0, 0), skyColorThrough(*cam, 0.5f, kHeight - 0.5f), "top-left corner: the sky");
  expectColor(img.at(kWidth - 1, kHeight - 1), skyColorThrough(*cam, kWidth - 0.5f, 0.5f), "bottom-right: the sky");

  fs::path file = scratchDir() / "cube.png";
  ASSERT_TRUE(rs.capturePng(file));
  EXPECT_EQ(pngColorType(file), 2) << "24-bit RGB";
  auto png = Texture::loadPng(file);
  ASSERT_EQ(png->width(), kWidth);
  ASSERT_EQ(png->height(), kHeight);
  // The loaded texture has four bytes a pixel although the file stores three, hence the factor 4.
  const uint8_t* centre = &png->pixels()[((kHeight / 2) * kWidth + kWidth / 2) * 4];
  expectColor(Vec3(centre[0], centre[1], centre[2]) / 255.0f, lit, "centre of the PNG");
}

struct SunCase {
  float yaw;     // degrees the sun turns about the vertical
  // The cosine of the yaw, held at 0 once the light comes from behind: 60 degrees gives 0.5, and
  // 180 gives 0 rather than -1.
  float facing;  // how squarely it then lights the face seen by the camera
};

// OffscreenTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class SunSweepTest : public OffscreenTest, public ::testing::WithParamInterface<SunCase> {};

TEST_P(SunSweepTest, TurningTheSunChangesTheCubesShade) {
  camera({0, 0, -6});
  cube({0, 0, 0}, {0.8f, 0.3f, 0.2f, 1});
  Light* light = sun({0, 0, 0});
  // The scene is drawn once with the sun straight on, so the second frame shows that turning a
  // light already in use takes effect.
  frame();
  light->transform().setEulerAngles({0, GetParam().yaw, 0});
  RgbImage img = frame();
  // At 60 degrees the factor is 0.2 + 0.3 = 0.5; at 90 and 180 only the ambient 0.2 is left.
  Vec3 expected = Vec3(0.8f, 0.3f, 0.2f) * (0.2f + 0.6f * GetParam().facing);
  expectColor(img.at(kWidth / 2, kHeight / 2), expected, "yaw " + std::to_string(GetParam().yaw));
}

INSTANTIATE_TEST_SUITE_P(Angles, SunSweepTest,
                         ::testing::Values(SunCase{0, 1}, SunCase{60, 0.5f}, SunCase{-60, 0.5f}, SunCase{90, 0},
                                           SunCase{180, 0}));

TEST_F(OffscreenTest, ACameraRenderingToATextureShowsItsPictureInAnOverlayQuad) {
  // Stands 100 units to the side together with its cube, out of the main camera's view.
  Camera* preview = camera({100, 0, -5}, Vec3(0), CameraClearFlags::SolidColor);
  preview->backgroundColor = {0, 1, 0, 1};
  preview->fieldOfView = 60;
  preview->depth = 5;  // still drawn before the screen's cameras
  preview->targetTexture = Texture::renderTarget(64, 64, "preview");
  cube({100, 1, 0}, {1, 0, 0, 1}, false, 1);  // in the upper half of the preview
  Camera* main = camera({0, 0, 0}, Vec3(0), CameraClearFlags::SolidColor);
  main->backgroundColor = {0, 0, 1, 1};
  auto picture = preview->targetTexture;
  rs.addOverlaySource(0, [picture](OverlayList& out, int, int) {
    OverlayQuad q;
    q.min = {0, 0};
    q.max = {80, 60};
    q.texture = picture;
    out.push_back(q);
  });
  RgbImage img = frame();
  // The 64 by 64 texture is stretched over 80 by 60 pixels, so screen (40, 20) is about texel (32,
  // 21). The cube covers roughly texel rows 14 to 25, and screen row 52 is texel row 55, well
  // below it. Drawn upside down, the cube would miss row 20.
  expectColor(img.at(40, 20), {1, 0, 0}, "upper part of the quad: the preview's cube");
  expectColor(img.at(40, 52), {0, 1, 0}, "lower part of the quad: the preview's background");
  expectColor(img.at(120, 90), {0, 0, 1}, "outside the quad: the main camera");
  RgbImage texture = rs.readTexture(*picture);
  ASSERT_EQ(texture.width, 64);
  expectColor(texture.at(32, 21), {1, 0, 0}, "the texture itself, read back");
}

TEST_F(OffscreenTest, OverlayQuadsAreClippedTintedAndDrawnInSourceOrder) {
  camera({0, 0, 0}, Vec3(0), CameraClearFlags::SolidColor)->backgroundColor = {0, 0, 0, 1};
  // Added first but with order 10, so it must draw after the source with order 0. In the order of
  // adding, the opaque red would cover the white.
  int late = rs.addOverlaySource(10, [](OverlayList& out, int, int) {
    OverlayQuad q;
    q.min = {0, 0};
    q.max = {100, 100};
    q.color = {1, 1, 1, 0.5f};
    // Only the part of the quad left of x = 50 is drawn, so x = 70 lies inside the quad and still
    // shows plain red.
    q.clip = {0, 0, 50, 100};
    out.push_back(q);
  });
  rs.addOverlaySource(0, [](OverlayList& out, int w, int h) {
    OverlayQuad q;
    q.min = {0, 0};
    q.max = {static_cast<float>(w), static_cast<float>(h)};
    q.color = {1, 0, 0, 1};
    out.push_back(q);
  });
  RgbImage img = frame();
  expectColor(img.at(20, 20), {1, 0.5f, 0.5f}, "white at half alpha over the earlier red source", 0.02f);
  expectColor(img.at(70, 20), {1, 0, 0}, "clipped away");
  rs.removeOverlaySource(late);
  img = frame();
  expectColor(img.at(20, 20), {1, 0, 0}, "removed source");
}

TEST_F(OffscreenTest, ARotatedQuadFillsItsCornersNotItsBoundingBox) {
  camera({0, 0, 0}, Vec3(0), CameraClearFlags::SolidColor)->backgroundColor = {0, 0, 0, 1};
  rs.addOverlaySource(0, [](OverlayList& out, int, int) {
    OverlayQuad q;
    // The quad is given by its corners, in order round the outline, and min and max are left
    // unset.
    q.rotated = true;  // a diamond around (80, 60)
    q.corners[0] = {80, 20};
    q.corners[1] = {120, 60};
    q.corners[2] = {80, 100};
    q.corners[3] = {40, 60};
    q.color = {1, 1, 0, 1};
    out.push_back(q);
  });
  RgbImage img = frame();
  expectColor(img.at(80, 60), {1, 1, 0}, "inside the diamond");
  // The box spans (40, 20) to (120, 100). The diamond reaches 40 from its centre, measured as |dx|
  // + |dy|, and (45, 25) is 35 + 35 = 70 away.
  expectColor(img.at(45, 25), {0, 0, 0}, "a corner of its bounding box");
}

// A window shows its first frame through this copy: every pixel as drawn, see-through ones too, with
// nothing of what the screen held before showing through and nothing shifted or blurred.
TEST_F(OffscreenTest, TheFrameIsCopiedToTheScreenPixelForPixel) {
  std::vector<uint8_t> drawn(static_cast<size_t>(kWidth) * kHeight * 4);
  // Neighbouring pixels always differ: modulo 251 a channel changes by 148 from one pixel to the
  // next in a row and by 87 from one row of 640 bytes to the next. A shift of one pixel or a blur
  // therefore alters the bytes. Alpha varies in the same way.
  for (size_t i = 0; i < drawn.size(); ++i) drawn[i] = static_cast<uint8_t>((i * 37 + i / 640) % 251);
  // The same picture without its alpha bytes, to match the three bytes a pixel that readTexture()
  // returns.
  std::vector<uint8_t> drawnRgb;
  for (size_t i = 0; i < drawn.size(); ++i)
    if (i % 4 != 3) drawnRgb.push_back(drawn[i]);
  // This local hides the fixture's frame() for the rest of the test.
  auto frame = Texture::renderTarget(kWidth, kHeight, "frame");
  auto screen = Texture::renderTarget(kWidth, kHeight, "screen");
  OverlayRenderer overlay;
  // The copy goes into whichever framebuffer is bound, so the target has to be bound before each
  // call.
  glBindFramebuffer(GL_FRAMEBUFFER, frame->glFramebuffer());
  overlay.copy(Texture::fromPixels(kWidth, kHeight, drawn, "drawn"), kWidth, kHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, screen->glFramebuffer());
  // Plays the part of old screen contents. If the copy blended by alpha, this colour would show
  // through the see-through pixels.
  glClearColor(0.8f, 0.1f, 0.5f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  overlay.copy(frame, kWidth, kHeight);
  const RgbImage inFrame = rs.readTexture(*frame), shown = rs.readTexture(*screen);
  ASSERT_EQ(shown.width, kWidth);
  EXPECT_EQ(inFrame.rgb, drawnRgb) << "a picture copied into a frame";
  EXPECT_EQ(shown.rgb, inFrame.rgb) << "the frame copied to the screen";
}

struct FogCase {
  bool fog;
  float density;
  bool fogged;
};


class FogTest : public OffscreenTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogTest, DistantFacesFadeIntoTheFogColour) {
  auto* settings = engine.findObjectOfType<RenderSettings>();
  settings->fog = GetParam().fog;
  settings->fogDensity = GetParam().density;
  settings->fogColor = {0.9f, 0.9f, 0.9f, 1};
  camera({0, 0, -6}, Vec3(0), CameraClearFlags::SolidColor)->backgroundColor = {0, 0, 0, 1};
  // Unlit, so the pixel is either the cube's own colour or the fog's. The face is 5 units away,
  // where a density of 5 must leave nothing of the cube.
  cube({0, 0, 0}, {0.1f, 0.2f, 0.6f, 1}, false);
  Vec3 expected = GetParam().fogged ? Vec3(0.9f) : Vec3(0.1f, 0.2f, 0.6f);
  expectColor(frame().at(kWidth / 2, kHeight / 2), expected, "fog " + std::to_string(GetParam().density));
}

// Fog switched on with density 0 has to look the same as fog switched off.
INSTANTIATE_TEST_SUITE_P(Densities, FogTest,
                         ::testing::Values(FogCase{false, 5, false}, FogCase{true, 0, false}, FogCase{true, 5, true}));

struct CameraOrderCase {
  const char* name;
  float backDepth;  // depth of the red solid-colour camera; the other is at 1
  Vec3 centre, corner;
};

class CameraOrderTest : public OffscreenTest, public ::testing::WithParamInterface<CameraOrderCase> {};

TEST_P(CameraOrderTest, CamerasDrawByDepthWithTheirClearFlags) {
  Camera* back = camera({0, 0, -6}, Vec3(0), CameraClearFlags::SolidColor);
  back->backgroundColor = {1, 0, 0, 1};
  back->depth = GetParam().backDepth;
  back->cullingMask = 0;  // draws nothing but its background
  // Clears only the depth and keeps the colours already drawn, so the red background stays visible
  // round the cube when this camera comes second.
  camera({0, 0, -6}, Vec3(0), CameraClearFlags::Depth)->depth = 1;
  cube({0, 0, 0}, {0, 1, 0, 1}, false);
  RgbImage img = frame();
  expectColor(img.at(kWidth / 2, kHeight / 2), GetParam().centre, "centre");
  expectColor(img.at(2, 2), GetParam().corner, "corner");
}

// At depth 0 the red camera draws first and the green cube lands on top of it. At depth 2 it draws
// last and its clear wipes the cube away.
INSTANTIATE_TEST_SUITE_P(Orders, CameraOrderTest,
                         ::testing::Values(CameraOrderCase{"DepthOnlyCameraOnTop", 0, {0, 1, 0}, {1, 0, 0}},
                                           CameraOrderCase{"SolidColourCameraOnTop", 2, {1, 0, 0}, {1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffscreenTest, AViewportRectDrawsIntoItsPartOfTheScreen) {
  Camera* left = camera({0, 0, 0}, Vec3(0), CameraClearFlags::SolidColor);
  left->backgroundColor = {1, 0, 0, 1};
  // Fractions of the screen as x, y, width and height, so the two halves meet at x = 80. A clear
  // not limited to this rectangle would let one camera paint over the other.
  left->rect = {0, 0, 0.5f, 1};
  Camera* right = camera({0, 0, 0}, Vec3(0), CameraClearFlags::SolidColor);
  right->backgroundColor = {0, 0, 1, 1};
  right->rect = {0.5f, 0, 0.5f, 1};
  RgbImage img = frame();
  expectColor(img.at(10, 60), {1, 0, 0}, "left half");
  expectColor(img.at(150, 60), {0, 0, 1}, "right half");
}

TEST_F(OffscreenTest, CaptureCameraWritesA24BitPngOfTheAskedSize) {
  Camera* cam = camera({0, 0, -6}, Vec3(0), CameraClearFlags::SolidColor);
  cam->backgroundColor = {0, 0, 0, 1};
  cube({0, 0, 0}, {1, 1, 0, 1}, false);
  fs::path file = scratchDir() / "icon.png";
  // No frame() has run yet, so the capture has to draw the scene itself, at its own size and not
  // that of the screen.
  ASSERT_TRUE(rs.captureCamera(*cam, 64, 32, file));
  EXPECT_EQ(cam->targetTexture, nullptr) << "the camera's own target is left as it was";
  EXPECT_EQ(pngColorType(file), 2);
  auto png = Texture::loadPng(file);
  EXPECT_EQ(png->width(), 64);
  EXPECT_EQ(png->height(), 32);
  const uint8_t* centre = &png->pixels()[(16 * 64 + 32) * 4];
  expectColor(Vec3(centre[0], centre[1], centre[2]) / 255.0f, {1, 1, 0}, "centre of the capture");
}

TEST_F(OffscreenTest, SeeThroughMaterialsBlendAndTheirColourChangesAtRunTime) {
  Camera* cam = camera({0, 0, -6}, Vec3(0), CameraClearFlags::SolidColor);
  cam->backgroundColor = {0, 0, 0, 1};
  MeshRenderer* lens = cube({0, 0, 0}, {1, 1, 1, 0.5f}, false);
  lens->alpha = true;
  expectColor(frame().at(kWidth / 2, kHeight / 2), {0.5f, 0.5f, 0.5f}, "half white over black", 0.01f);
  // Changed after the mesh has been drawn once, so the new colour must reach the next frame. Its
  // alpha is 1, so the green hides the black completely although blending is still on.
  lens->material().color = {0, 1, 0, 1};
  expectColor(frame().at(kWidth / 2, kHeight / 2), {0, 1, 0}, "after the colour change");
}

struct EffectCase {
  const char* name;
  std::function<void(Engine&)> build;
  Vec3 centre;
  float tolerance;
};

class EffectDrawTest : public OffscreenTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectDrawTest, EachEffectShowsItsColourAtTheCentre) {
  Camera* cam = camera({0, 0, -6}, Vec3(0), CameraClearFlags::SolidColor);
  cam->backgroundColor = {0, 0, 0, 1};
  GetParam().build(engine);
  // The first frame lets the effect get going, such as emitting its particle; the picture that is
  // checked is the second.
  frame();
  expectColor(frame().at(kWidth / 2, kHeight / 2), GetParam().centre, GetParam().name, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectDrawTest,
    ::testing::Values(
        EffectCase{"Particles",
                   [](Engine& e) {
                     auto* p = e.createObject("Puff")->addComponent<ParticleSystem>();
                     // Standing still, 3 units wide and alive for 10 s, the single particle still
                     // covers the centre when the picture is taken.
                     p->startSpeed = 0;
                     p->startSize = 3;
                     p->startLifetime = 10;
                     p->startColor = {1, 0.5f, 0, 1};
                     p->burstCount = 1;
                     p->rateOverTime = 0;
                   },
                   {1, 0.5f, 0}, 0.02f},
        EffectCase{"Trail",
                   [](Engine& e) {
                     GameObject* go = e.createObject("Tracer");
                     go->transform().setPosition({0, -2, 0});
                     auto* t = go->addComponent<TrailRenderer>();
                     t->startWidth = t->endWidth = 1;
                     t->startColor = t->endColor = {0, 1, 1, 1};
                     t->time = 100;
                     // Lays the first point at y = -2. The test's own frames add the one at y = 2,
                     // so the ribbon runs through the centre of the picture.
                     e.step(0.02f);
                     go->transform().setPosition({0, 2, 0});
                   },
                   {0, 1, 1}, 0.02f},
        EffectCase{"Sprite",
                   [](Engine& e) {
                     auto* s = e.createObject("Reticle")->addComponent<SpriteRenderer>();
                     std::vector<uint8_t> grey;
                     // Four equal pixels, so texture filtering cannot change the result, which is
                     // the texture times the tint: 200/255 * (1, 0, 1).
                     for (int i = 0; i < 4; ++i) grey.insert(grey.end(), {200, 200, 200, 255});
                     s->sprite = Texture::fromPixels(2, 2, grey, "grey");
                     s->color = {1, 0, 1, 1};
                     s->size = {2, 2};
                   },
                   {200 / 255.0f, 0, 200 / 255.0f}, kTolerance}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffscreenTest, TerrainIsDrawnWithItsGroundColours) {
  camera({50, 60, 50}, {90, 0, 0});  // looking straight down at the middle
  auto* t = engine.createObject("Ground")->addComponent<Terrain>();
  t->size = {100, 100};
  t->resolution = 16;
  // Practically flat, so no face is steep enough to take the slope colour, and the equal low and
  // high colours leave one possible result.
  t->height = 0.01f;
  t->lowColor = t->highColor = {0.2f, 0.6f, 0.1f, 1};
  t->lit = false;
  expectColor(frame().at(kWidth / 2, kHeight / 2), {0.2f, 0.6f, 0.1f}, "flat unlit ground");
}

TEST(RenderModeTest, AWindowThatCannotOpenFallsBackToOffscreenWithOneLine) {
  EngineWith<RenderSystem> engine;
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // Copied because setenv() may invalidate the pointer that getenv() returned.
  std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  Log::startCapture();
  RenderConfig config;
  config.mode = DisplayMode::Window;
  DisplayMode got = engine.system<RenderSystem>().open(config);
  auto lines = Log::captured();
  Log::stopCapture();
  // Restored before any check or skip can leave the test, so later tests in the process see the
  // old value. A variable that was not set is removed rather than left empty.
  if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1); else unsetenv("SDL_VIDEODRIVER");
  int windowLines = 0;
  for (const auto& l : lines) windowLines += l.find("no window") != std::string::npos;
  // Checked before the skip, since the line is due whether or not an offscreen context can be had.
  EXPECT_EQ(windowLines, 1);
  if (got == DisplayMode::Headless) GTEST_SKIP() << "no offscreen context either on this machine";
  EXPECT_EQ(got, DisplayMode::Offscreen);
}

TEST(RenderModeTest, HeadlessDrawsNothingAndSaysSoWhenAskedForAPicture) {
  EngineWith<RenderSystem> engine;
  RenderSystem& rs = engine.system<RenderSystem>();
  GameObject* go = engine.createObject("Cam");
  Camera* cam = go->addComponent<Camera>();
  go->addComponent<MeshRenderer>()->shape = MeshShape::box(Vec3(1));
  // Nothing has called open(), so the system is still headless, and a step with a camera and a
  // mesh must work without a graphics context.
  engine.step(1.0f / 60);
  EXPECT_EQ(rs.mode(), DisplayMode::Headless);
  EXPECT_TRUE(rs.readFrame().empty());
  fs::path file = fs::temp_directory_path() / "ws-headless-never-written.png";
  Log::startCapture();
  EXPECT_FALSE(rs.capturePng(file));
  EXPECT_FALSE(rs.captureCamera(*cam, 32, 32, file));
  // One line for each of the two refused pictures; the empty readFrame() came before the capture
  // of the log began.
  EXPECT_EQ(Log::captured().size(), 2u);
  Log::stopCapture();
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(Camera::main(), cam);
}

}  // namespace
}  // namespace ws
