/*
 * Checks how a Camera converts between world, viewport and screen points, how it builds rays and
 * which camera counts as the main one. The parameterised tests run the same round trips and ray
 * checks for several poses and projections, which shows that the conversions agree with each
 * other. Since a round trip would also pass if both directions shared one mistake, the plain tests
 * below pin absolute pixel positions. The screen size comes from the RenderSystem unless the
 * camera has a target texture.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "EngineWith.h"

namespace ws {
namespace {

struct CameraSetup {
  const char* name;
  Vec3 position;
  Vec3 euler;
  bool orthographic;
  // Left, bottom, width and height as fractions of the target. {0.25, 0.1, 0.5, 0.6} on 800 by 600
  // covers 400 by 360 pixels starting at (200, 60).
  Vec4 rect;
};

class CameraConversionTest : public ::testing::TestWithParam<CameraSetup> {
 protected:
  EngineWith<RenderSystem> engine;
  Camera* camera = nullptr;

  // Runs anew for each test with each setup, so no camera state carries over.
  void SetUp() override {
    engine.system<RenderSystem>().setSize(800, 600);
    GameObject* go = engine.createObject("Cam");
    go->transform().setPosition(GetParam().position);
    go->transform().setEulerAngles(GetParam().euler);
    camera = go->addComponent<Camera>();
    camera->fieldOfView = 50;
    camera->orthographic = GetParam().orthographic;
    camera->rect = GetParam().rect;
  }
};

void expectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST_P(CameraConversionTest, ScreenAndViewportPointsRoundTrip) {
  // Given in the camera's own axes, so z is the depth whatever the pose. The third point lies
  // outside the 50 degree view, so points off the screen have to convert back too.
  for (Vec3 world : {Vec3(0, 0, 10), Vec3(3, -2, 25), Vec3(-4, 5, 7), Vec3(10, 1, 40)}) {
    Vec3 p = camera->transform().transformPoint(world);  // in front of the camera
    Vec3 viewport = camera->worldToViewportPoint(p);
    EXPECT_NEAR(viewport.z, world.z, 1e-3) << "z is the distance in front of the camera";
    expectNear(camera->viewportToWorldPoint(viewport), p, 2e-3f, "viewport round trip");
    Vec3 screen = camera->worldToScreenPoint(p);
    expectNear(camera->screenToWorldPoint(screen), p, 2e-3f, "screen round trip");
    expectNear(camera->viewportToScreenPoint(viewport), screen, 1e-3f, "viewport to screen");
  }
}

TEST_P(CameraConversionTest, TheViewportCentreRayGoesAlongForward) {
  Ray ray = camera->viewportPointToRay({0.5f, 0.5f, 0});
  Vec3 fwd = camera->transform().forward();
  expectNear(ray.direction, fwd, 1e-4f, "direction");
  expectNear(ray.origin, camera->transform().position() + fwd * camera->nearClipPlane, 1e-3f, "origin on the near plane");
  // The middle of the camera's own pixel area, not of the whole screen. With the smaller viewport
  // that is (400, 240) instead of (400, 300).
  Vec4 r = camera->pixelRect();
  Ray fromScreen = camera->screenPointToRay({r.x + r.z / 2, r.y + r.w / 2, 0});
  expectNear(fromScreen.direction, fwd, 1e-4f, "screen centre");
}

TEST_P(CameraConversionTest, AScreenRayPassesThroughThePointItCameFrom) {
  Vec3 p = camera->transform().transformPoint({2, 1.5f, 12});
  Ray ray = camera->screenPointToRay(camera->worldToScreenPoint(p));
  Vec3 toPoint = p - ray.origin;
  // The length of toPoint along the ray, which leads to the point of the ray closest to p. The two
  // coincide only if the ray really passes through p. The direction must have length 1 for this to
  // hold.
  float along = glm::dot(toPoint, ray.direction);
  expectNear(ray.getPoint(along), p, 2e-3f, "closest point of the ray");
}

// The setups add one difficulty after another: a turned pose, then roll with a partial viewport,
// then an orthographic view straight down. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraConversionTest,
    ::testing::Values(CameraSetup{"AtOrigin", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
                      CameraSetup{"TurnedAndRaised", {5, 2, -3}, {20, 135, 0}, false, {0, 0, 1, 1}},
                      CameraSetup{"RolledInAViewport", {-1, 4, 2}, {-10, 30, 15}, false, {0.25f, 0.1f, 0.5f, 0.6f}},
                      CameraSetup{"Orthographic", {0, 10, 0}, {90, 0, 0}, true, {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTest, ScreenPointsCountPixelsFromTheBottomLeft) {
  EngineWith<RenderSystem> engine;
  engine.system<RenderSystem>().setSize(800, 600);
  Camera* cam = engine.createObject("Cam")->addComponent<Camera>();
  // An untouched camera sits at the origin and looks along positive z, so this point falls on the
  // middle of 800 by 600.
  Vec3 centre = cam->worldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 400, 1e-3);
  EXPECT_NEAR(centre.y, 300, 1e-3);
  Vec3 above = cam->worldToScreenPoint({0, 1, 10});
  EXPECT_GT(above.y, 300) << "up in the world is up on the screen";
  Vec3 right = cam->worldToScreenPoint({1, 0, 10});
  EXPECT_GT(right.x, 400);
  EXPECT_FLOAT_EQ(cam->aspect(), 800.0f / 600.0f);
}

TEST(CameraTest, ATargetTextureSetsTheScreenSize) {
  EngineWith<RenderSystem> engine;
  Camera* cam = engine.createObject("Cam")->addComponent<Camera>();
  cam->targetTexture = Texture::renderTarget(256, 128);
  EXPECT_EQ(cam->targetSize(), Vec2(256, 128));
  // The centre is half of the texture's 256, although no screen size was set.
  EXPECT_NEAR(cam->worldToScreenPoint({0, 0, 5}).x, 128, 1e-3);
}

TEST(CameraTest, MainIsTheEnabledCameraTaggedMainCameraElseTheFirst) {
  EngineWith<RenderSystem> engine;
  // Also shows that no camera of an earlier test's engine is still registered.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = engine.createObject("First")->addComponent<Camera>();
  GameObject* tagged = engine.createObject("Rig");
  tagged->setTag("MainCamera");
  Camera* rig = tagged->addComponent<Camera>();
  // The tag outweighs the order of creation, as the untagged camera came first.
  EXPECT_EQ(Camera::main(), rig);
  rig->setEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  // The camera component is switched on again while its object is off, which separates the two
  // conditions: both must hold.
  tagged->setActive(false);
  rig->setEnabled(true);
  EXPECT_EQ(Camera::main(), first) << "an inactive object's camera is not the main one";
}

}  // namespace
}  // namespace ws
