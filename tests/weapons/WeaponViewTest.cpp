// What the player sees, rendered offscreen: the scope raised on an animal, and the bullet
// camera following the shot. The pictures are written beside the test's data for a look.
#include <gtest/gtest.h>

#include "OffscreenOrSkip.h"
#include "WeaponWorld.h"
#include "core/WeaponRigs.h"
#include "hunt/WaveManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "core/EventCenter.h"
#include "ui/ingame/BehindMarkers.h"
#include "ui/ingame/ScopeZoomPanel.h"
#include "weapons/BulletScript.h"
#include "weapons/MissMarks.h"
#include "weapons/ScopeZoom.h"

namespace ws::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;

float brightness(const RgbImage& img, int x, int y) {
  const Vec3 c = img.at(x, y);
  return (c.r + c.g + c.b) / 3;
}

// Samples on an 8-pixel grid whose brightness differs by more than 0.05 between two pictures.
int differingSamples(const RgbImage& a, const RgbImage& b) {
  // The 8-pixel grid over a 640 by 360 picture has 80 * 45 = 3600 samples, so the limit of 50 used
  // below asks for a change in about 1.4 % of them.
  int n = 0;
  for (int y = 0; y < kHeight; y += 8)
    for (int x = 0; x < kWidth; x += 8) n += std::abs(brightness(a, x, y) - brightness(b, x, y)) > 0.05f;
  return n;
}

// Adds a loaded hunting ground and pictures to the weapon world. A test calls loadGround first,
// because it sets the rig, weapon, fps, camera and waves that aimAt and the test bodies use.
class WeaponViews : public WeaponWorld {
 protected:
  void SetUp() override {
    WeaponWorld::SetUp();
    render = &engine->system<RenderSystem>();
    // Opening once here finds out whether offscreen drawing works, so that a machine without it
    // skips the test before a hunt is loaded; each capture opens it again.
    OPEN_OFFSCREEN_OR_SKIP(*render, kWidth, kHeight);
    // Frames are drawn only for the pictures: the hunt in between runs headless.
    render->close();
    pictures = std::filesystem::path(::testing::TempDir()) / "wildscope-weapon-views";
    std::filesystem::create_directories(pictures);
  }
  void loadGround(int gunId) {
    // The seed and the saved weapon are set before the scene loads, so that the hunt it builds
    // starts alike in each run and with this gun.
    engine->random().seed(77);
    SaveManager::Get()->PlayerInfo.mainWeapon = gunId;
    SaveManager::Get()->PlayerInfo.Hit = true;  // the one-time help has been seen
    gm->level = 1;
    engine->scenes().loadScene("Scene_1");
    WeaponRigs::Get()->gunObjs = {GunObj{gunId, {"Weapons/" + std::to_string(gunId),
                                               engine->resources().loadTemplate("Weapons/" + std::to_string(gunId))}}};
    frames(2);
    waves = WaveManager::Current();
    rig = waves->Gun();
    weapon = gm->WeaponBasic.get();
    fps = gm->fpsController.get();
    camera = weapon->gameObject().getComponentInChildren<Camera>(true);
    gm->ClearData();
    gm->PlayGame();
    frames(200);  // the weapon is drawn and the ready-go banner has gone
    // Half a turn is allowed each way, so that the limits on turning do not pull back the
    // directions that aimAt writes straight into the transforms.
    fps->minXValue = -180;
    fps->maxXValue = 180;
  }
  // Turns the rig sideways and the arms up or down until the camera points at the middle of the
  // animal's collider. It writes the angles once, and both the animal and the camera may move, so
  // callers that hold the aim repeat it before each step.
  void aimAt(AINPC* animal) {
    Vec3 lo, hi;
    animal->getComponent<BoxCollider>()->worldBounds(lo, hi);
    const Vec3 to = (lo + hi) * 0.5f - camera->transform().position();
    // The angles are local, so the direction is first brought into the space of the rig's parent.
    // There (1, 0, 1) gives a yaw of 45 degrees, and (0, 1, 1) a pitch of -45, negative because a
    // positive turn about x looks down.
    const Vec3 local = rig->transform().parent()->inverseTransformDirection(to);
    rig->transform().setLocalEulerAngles(Vec3(0, glm::degrees(std::atan2(local.x, local.z)), 0));
    fps->arms->transform().setLocalEulerAngles(
        Vec3(-glm::degrees(std::atan2(local.y, glm::length(Vec2(local.x, local.z)))), 0, 0));
  }
  // Draws the present moment without stepping the engine, so two captures in a row show the same
  // instant at two sizes. The pixels are read before close, which ends the offscreen surface.
  RgbImage capture(const std::string& name, int width = kWidth, int height = kHeight) {
    openOffscreen(*render, width, height);
    render->renderFrame();
    EXPECT_TRUE(render->capturePng(pictures / (name + ".png")));
    RgbImage frame = render->readFrame();
    render->close();
    return frame;
  }

  RenderSystem* render = nullptr;
  WaveManager* waves = nullptr;
  std::filesystem::path pictures;
};

TEST_F(WeaponViews, TheScopeShowsTheAnimalInARingAndTheBulletCameraFollowsTheShot) {
  loadGround(1000);
  AINPC* animal = waves->NpcList.front().get();
  capture("hip");
  finger().press(centre());
  for (int i = 0; i < 40; ++i) {
    aimAt(animal);
    engine->step(kFrame);
  }
  const RgbImage scope = capture("scope");
  ASSERT_EQ(scope.width, kWidth);
  // The mask darkens the corners; the lens in the middle shows the ground.
  EXPECT_LT(brightness(scope, 4, 4), 0.08f);
  EXPECT_LT(brightness(scope, kWidth - 5, kHeight - 5), 0.08f);
  EXPECT_GT(brightness(scope, kWidth / 2 - 100, kHeight / 2 + 70), 0.1f);
  finger().release();
  // The release fires in the steps that follow, so the aim is set once more before them; an animal
  // that walked on could otherwise turn this into a miss without the bullet camera.
  aimAt(animal);
  engine->step(kFrame);
  engine->step(kFrame);
  ASSERT_TRUE(gm->isShotMove);
  frames(30);
  const RgbImage early = capture("bullet-camera-early");
  frames(90);
  const RgbImage late = capture("bullet-camera-late");
  EXPECT_GT(brightness(early, 4, 4), 0.08f) << "the bullet camera has no scope mask";
  int differing = 0;
  for (int y = 0; y < kHeight; y += 8)
    for (int x = 0; x < kWidth; x += 8) differing += std::abs(brightness(early, x, y) - brightness(late, x, y)) > 0.05f;
  EXPECT_GT(differing, 50) << "the camera moves along with the bullet";
  framesUntil([this] { return !gm->isShotMove; }, 600);
  // Only a single step is allowed after the shot ends, so a slow lowering of the scope would still
  // show its mask at the two edges sampled below.
  engine->step(kFrame);
  const RgbImage back = capture("after");
  // The view comes back at the hip at once, not through the scope's black mask lowering.
  EXPECT_GT(brightness(back, 4, kHeight / 2), 0.08f);
  EXPECT_GT(brightness(back, kWidth - 5, kHeight / 2), 0.08f);
}

TEST_F(WeaponViews, TheZoomedScopeReadsItsMagnificationAndAMissShowsWhereItStruck) {
  loadGround(1000);
  AINPC* animal = waves->NpcList.front().get();
  // Holds the aim beside the animal by an offset in degrees: x turns the rig, y lowers the arms.
  // aimAt rewrites both angles in each pass, so the offset does not add up over the frames.
  auto holdOn = [&](Vec3 offset, int frameCount) {
    for (int i = 0; i < frameCount; ++i) {
      aimAt(animal);
      rig->transform().rotate(Vec3(0, offset.x, 0));
      fps->arms->transform().rotate(Vec3(offset.y, 0, 0));
      engine->step(kFrame);
    }
  };
  // The share of samples in the middle half of each side that changed. At 1280 by 720 that is 160
  // * 90 = 14400 points, so a share of 0.1 means 1440 of them; the masked corners are left out.
  auto litShare = [](const RgbImage& a, const RgbImage& b) {
    int differing = 0, all = 0;
    for (int y = a.height / 4; y < a.height * 3 / 4; y += 4)
      for (int x = a.width / 4; x < a.width * 3 / 4; x += 4, ++all)
        differing += std::abs(brightness(a, x, y) - brightness(b, x, y)) > 0.05f;
    return static_cast<float>(differing) / static_cast<float>(all);
  };
  auto* zoomPanel = engine->findObjectOfType<ScopeZoomPanel>();
  ASSERT_NE(zoomPanel, nullptr);
  finger().press(centre());
  holdOn(Vec3(0), 60);
  const RgbImage own = capture("scope-own-1280x720", 1280, 720);
  capture("scope-own-2400x1080", 2400, 1080);
  for (int notch = 0; notch < 2; ++notch) {
    // Each notch gets its own frame, and the 60 frames after them let the zoom settle before the
    // text is read.
    engine->system<InputSystem>().submit(InputEvent::scrolled(Vec2(0, 1)));
    holdOn(Vec3(0), 1);
  }
  holdOn(Vec3(0), 60);
  EXPECT_EQ(zoomPanel->magnification->text, "6.0×");
  const RgbImage zoomed = capture("scope-zoomed-1280x720", 1280, 720);
  capture("scope-zoomed-2400x1080", 2400, 1080);
  EXPECT_GT(litShare(own, zoomed), 0.1f) << "the zoomed scope shows the scene larger";
  for (const RgbImage* picture : {&own, &zoomed})
    EXPECT_LT(brightness(*picture, 8, 8), 0.08f) << "the ring keeps its size: the corners stay masked";

  // A few degrees below the animal: the ground takes the shot. Raised again, the scope shows
  // the mark, and the display says so.
  const int before = gm->score;
  holdOn(Vec3(0, 2.5f, 0), 5);
  finger().release();
  holdOn(Vec3(0, 2.5f, 0), 3);
  MissMarks* marks = rig->getComponent<MissMarks>();
  ASSERT_NE(marks, nullptr);
  ASSERT_NE(marks->lastMark(), nullptr);
  finger().press(centre());
  holdOn(Vec3(0, 2.5f, 0), 40);
  EXPECT_TRUE(marks->noticeShown());
  capture("miss-1280x720", 1280, 720);
  capture("miss-2400x1080", 2400, 1080);
  EXPECT_EQ(gm->score, before);

  // A finger on the score panel (not the hunting ground): a touch screen now, whose zoom
  // buttons show beside the scope.
  finger().release();
  frames(90);
  Vec3 corners[4];
  RectTransform::of(gm->Player_Canvas->transform().find("TopBar")->gameObject()).worldCorners(corners);
  const Vec2 onPanel((corners[0] + corners[2]) * 0.5f);
  engine->system<InputSystem>().submit(InputEvent::touchDown(1, onPanel));
  frames(2);
  engine->system<InputSystem>().submit(InputEvent::touchUp(1, onPanel));
  frames(2);
  // The finger is already up again here: one touch is enough to bring the buttons on, and they
  // stay after it ends.
  ASSERT_TRUE(zoomPanel->buttons->activeInHierarchy());
  capture("touch-buttons-1280x720", 1280, 720);
  capture("touch-buttons-2400x1080", 2400, 1080);
}

TEST_F(WeaponViews, AfterAHintOrALureTheAnimalsOutOfViewAreMarkedAtTheSides) {
  loadGround(1000);
  auto* markers = engine->findObjectOfType<BehindMarkers>();
  ASSERT_NE(markers, nullptr);
  // Turned away from the first animal: it and any others out of view are behind.
  AINPC* animal = waves->NpcList.front().get();
  aimAt(animal);
  rig->transform().rotate(Vec3(0, 150, 0));
  frames(2);
  // Counted anew at each check, because the living animals can move and the number out of view can
  // change between frames.
  auto outOfView = [&] {
    int n = 0;
    const Vec2 display = RectTransform::of(markers->gameObject()).size();
    for (const Ref<AINPC>& a : waves->NpcList)
      n += a && a->currHP > 0 && BehindMarkers::PlaceFor(*camera, a->transform().position(), display, 60, 320).has_value();
    return n;
  };
  // Without an animal out of view the comparisons below would hold with 0 on both sides and prove
  // nothing.
  ASSERT_GT(outOfView(), 0);
  EXPECT_EQ(markers->shown(), 0) << "nothing is marked before a hint or a lure";
  EventCenter::Broadcast(EventTypeEnum::hint);
  frames(3);
  EXPECT_EQ(markers->shown(), outOfView());
  capture("behind-hint-1280x720", 1280, 720);
  capture("behind-hint-2400x1080", 2400, 1080);
  // This is 10.5 seconds as frames: with steps of 1/60 second about 630. The lure's wait below is
  // taken from showSeconds instead, with five frames to spare.
  frames(static_cast<int>(10.5f / kFrame));
  EXPECT_EQ(markers->shown(), 0) << "the hint is over";
  EventCenter::Broadcast(EventTypeEnum::SeductionTips);
  frames(3);
  EXPECT_EQ(markers->shown(), outOfView()) << "a lure marks them too";
  frames(static_cast<int>(markers->showSeconds / kFrame) + 5);
  EXPECT_EQ(markers->shown(), 0);
}

TEST_F(WeaponViews, TheShotgunSightAndTheLauncherSight) {
  for (int id : {1005, 1004}) {
    SCOPED_TRACE(id);
    loadGround(id);
    AINPC* animal = waves->NpcList.front().get();
    aimAt(animal);
    engine->step(kFrame);
    const float hipView = camera->fieldOfView;
    const RgbImage hip = capture("hip-" + std::to_string(id));
    finger().press(centre());
    for (int i = 0; i < 40; ++i) {
      aimAt(animal);
      engine->step(kFrame);
    }
    // The field of view is an angle: a narrower one takes in less of the ground and so enlarges
    // the animal. It has to shrink by more than 1 degree to count.
    EXPECT_LT(camera->fieldOfView, hipView - 1) << "the sight brings the animal closer";
    const RgbImage sight = capture("sight-" + std::to_string(id));
    EXPECT_GT(differingSamples(hip, sight), 50) << "raising the sight changes the view";
    const Vec3 onScreen = camera->worldToScreenPoint(animal->transform().position());
    EXPECT_NEAR(onScreen.x / static_cast<float>(render->width()), 0.5f, 0.1f) << "the animal stands in the sight";
    const int before = weapon->currentAmmo;
    finger().release();
    frames(2);
    frames(40);
    EXPECT_EQ(weapon->currentAmmo, before - 1) << "the release fired";
    capture("shot-" + std::to_string(id));
    framesUntil([this] { return !gm->isShotMove; }, 600);
    frames(10);
    const RgbImage after = capture("after-" + std::to_string(id));
    EXPECT_GT(differingSamples(sight, after), 50) << "the sight is lowered after the shot";
    EXPECT_GT(brightness(after, 4, kHeight / 2), 0.08f);
  }
}

TEST_F(WeaponViews, ThePracticePropsStandBesideTheSiteAndTheBarrelBursts) {
  loadGround(1000);
  GameObject* ranges = rootNamed("PracticeRange");
  ASSERT_TRUE(ranges);
  // The props beside the site the hunt chose.
  Transform* range = ranges->transform().child(waves->pointindex);
  ASSERT_TRUE(range);
  auto* barrel = range->find("ExplosiveBarrel");
  ASSERT_TRUE(barrel);
  const Vec3 rested = barrel->position();
  const Quat standing = barrel->rotation();
  // Turn to the barrel, raise the scope and fire: a plain shot, it is no animal. The bullet
  // leaves the muzzle under the crosshair, so the crosshair goes on the barrel's top.
  auto aimAtBarrel = [&] {
    const Vec3 to = rested + Vec3(0, 0.3f, 0) - camera->transform().position();
    const Vec3 local = rig->transform().parent()->inverseTransformDirection(to);
    rig->transform().setLocalEulerAngles(Vec3(0, glm::degrees(std::atan2(local.x, local.z)), 0));
    fps->arms->transform().setLocalEulerAngles(
        Vec3(-glm::degrees(std::atan2(local.y, glm::length(Vec2(local.x, local.z)))), 0, 0));
  };
  aimAtBarrel();
  frames(2);
  capture("practice-range");
  for (const char* prop : {"Target", "GasTank", "SteelPlate", "ConcreteBlock", "DirtMound"})
    EXPECT_TRUE(range->find(prop)) << prop;
  EXPECT_LT(glm::distance(barrel->position(), rested), 0.5f) << "the barrel stands where it was put";
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot product
  // is the cosine of half the angle between the two, so 0.99 lets the barrel have turned by about
  // 16 degrees.
  EXPECT_GT(std::abs(glm::dot(barrel->rotation(), standing)), 0.99f) << "upright";
  finger().press(centre());
  for (int i = 0; i < 30; ++i) {
    aimAtBarrel();
    engine->step(kFrame);
  }
  finger().release();
  // The burst is waited for and not timed, as the bullet needs some frames to reach the barrel; if
  // none comes within 90 frames, the check below fails.
  framesUntil([this] { return objectsNamed("Explosion") > 0; }, 90);
  ASSERT_EQ(objectsNamed("Explosion"), 1);
  frames(6);
  capture("barrel-burst");
  // The burst barrel must not count as a kill or earn points.
  EXPECT_EQ(gm->score, 0);
}

}  // namespace
}  // namespace ws::test
