/*
 * Checks how NpcDetection chooses a living animal, turns its arrow towards it and keeps its own
 * place inside the screen. SetUp starts a hunt and builds a camera, an overlay canvas and the
 * detector on it. track() then pins one animal to a point, makes it the target and steps a frame,
 * so the detector can react before a test reads the arrow's turn and the detector's local
 * position.
 */
#include <gtest/gtest.h>

#include "HuntWorld.h"
#include "hunt/NpcDetection.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "weapons/WeaponBasic.h"

namespace ws::test {
namespace {

// The arrow on a camera-less overlay of one unit a pixel (so local units are pixels about the
// screen's centre) and a main camera at the origin looking north over a 1280 x 720 screen.
class FinderArrow : public HuntWorld {
 protected:
  void SetUp() override {
    HuntWorld::SetUp();
    useKinds({kind(1, -1)});
    startHunt(5, 1);
    GameObject* cam = engine->createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->fieldOfView = 60;
    // A canvas of one unit a pixel over the whole screen.
    engine->system<UiSystem>().setScreenSize(Vec2(1280, 720));
    GameObject* overlay = engine->createObject("Overlay");
    RectTransform::of(*overlay);
    overlay->addComponent<Canvas>()->scaleWithScreenSize = false;
    GameObject* finder = engine->createObject("NpcDetection", &overlay->transform());
    RectTransform::of(*finder);
    arrow = engine->createObject("Arrow", &finder->transform());
    detection = finder->addComponent<NpcDetection>();
    detection->rotateObj = arrow;
    frames(1);
  }
  // Puts the first animal at `p` (held there) and tracks it for a frame.
  void track(Vec3 p) {
    AINPC* a = animals().front();
    a->IsEnable = true;
    // With its navigation agent running the animal could be moved off `p` during the frame, and a
    // point such as (0, 100, 10) is high in the air.
    a->agent->setEnabled(false);
    a->transform().setPosition(p);
    detection->target = a;
    frames(1);
  }
  // Euler angles may come back as 0 to 360, so the signed difference from 0 is taken: 270 reads as
  // -90, a turn to the right.
  float arrowZ() const { return math::deltaAngle(0, arrow->transform().localEulerAngles().z); }
  Vec3 local() const { return detection->transform().localPosition(); }

  GameObject* arrow = nullptr;
  NpcDetection* detection = nullptr;
};

TEST_F(FinderArrow, TakesHalfTheScreenSizeOnItsFirstFrame) {
  EXPECT_EQ(detection->x, 640);
  EXPECT_EQ(detection->y, 360);
}

TEST_F(FinderArrow, PointsToTheSideOfAnOffScreenAnimalAndStaysInsideTheEdges) {
  struct Case {
    const char* where;
    Vec3 at;
    float z;
  };
  // Taken vertically, the 60 degree view reaches about 5.8 units up at depth 10 (10 x tan 30) and
  // 10.3 to the side, so 100 units is far off screen. The first two points lie inside the view,
  // where the arrow stays unturned.
  const Case cases[] = {
      {"ahead", Vec3(0, 0, 50), 0},
      {"ahead and right", Vec3(10, 5, 50), 0},
      {"far left", Vec3(-100, 0, 10), 90},
      {"far right", Vec3(100, 0, 10), -90},
      {"high above", Vec3(0, 100, 10), -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    track(c.at);
    EXPECT_NEAR(arrowZ(), c.z, 1e-3);
    Vec3 p = local();
    // A margin of 50 units is kept on each side: x stays within -590 to 590 and y within -310 to
    // 310.
    EXPECT_GE(p.x, 50 - 640.0f);
    EXPECT_LE(p.x, 640 - 50.0f);
    EXPECT_GE(p.y, 50 - 360.0f);
    EXPECT_LE(p.y, 360 - 50.0f);
    EXPECT_EQ(p.z, 0);
  }
  track(Vec3(-100, 0, 10));
  EXPECT_NEAR(local().x, 50 - 640.0f, 1e-3);
  track(Vec3(0, 0, 50));
  EXPECT_NEAR(local().x, 0, 0.5f);
  EXPECT_NEAR(local().y, 0, 0.5f);
}

// The far left spot gives an edge position and a 90 degree turn, so a reset to the centre or to no
// turn would show.
TEST_F(FinderArrow, WithEveryAnimalDeadItKeepsItsPlaceAndTurn) {
  track(Vec3(-100, 0, 10));
  const Vec3 at = local();
  const float z = arrowZ();
  for (AINPC* a : animals()) a->currHP = 0;
  frames(5);
  EXPECT_EQ(local(), at);
  EXPECT_EQ(arrowZ(), z);
}

TEST_F(FinderArrow, TracksTheLivingAnimalNearestTheWeapon) {
  GameObject* gun = engine->createObject("Gun");
  gun->transform().setPosition(Vec3(0, 0, 100));
  WeaponBasic* weapon = gun->addComponent<WeaponBasic>();
  weapon->setEnabled(false);
  GameManager::Get()->WeaponBasic = weapon;
  std::vector<AINPC*> list = animals();
  ASSERT_EQ(list.size(), 3u);
  // From the gun at z = 100 the distances are 70, about 20.6 and about 30.4, so the second animal
  // comes first and the third follows once it is dead. Measured from the camera the first would
  // win, which tells the two rules apart.
  const Vec3 spots[] = {Vec3(0, 0, 30), Vec3(5, 0, 80), Vec3(-5, 0, 70)};
  for (size_t i = 0; i < list.size(); ++i) {
    list[i]->IsEnable = true;
    list[i]->agent->setEnabled(false);
    list[i]->transform().setPosition(spots[i]);
  }
  frames(1);
  EXPECT_EQ(detection->target.get(), list[1]);
  list[1]->currHP = 0;
  frames(1);
  EXPECT_EQ(detection->target.get(), list[2]);
  frames(1);
  EXPECT_NEAR(arrowZ(), 0, 1e-3);  // in view: straight ahead of the camera
}

TEST_F(FinderArrow, StartsWithoutATargetWhenShown) {
  track(Vec3(0, 0, 50));
  ASSERT_TRUE(detection->target);
  // No frame is stepped after the object is shown again, so the target has to be dropped by the
  // switch itself and not by a later update.
  detection->gameObject().setActive(false);
  detection->gameObject().setActive(true);
  EXPECT_FALSE(detection->target);
}

}  // namespace
}  // namespace ws::test
