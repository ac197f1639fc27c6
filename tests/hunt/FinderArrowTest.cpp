/*
 * Checks the on-screen arrow that leads the hunter to an animal: when it shows, where it sits,
 * which way it turns and which animal it follows. SetUp starts a hunt and builds the camera, the
 * canvas and the finder with its arrow; track() then pins an animal at a world position and runs a
 * frame. The finder's own transform carries the place and its child arrow carries the turn, so the
 * two are read from different objects.
 */
#include <gtest/gtest.h>

#include <cmath>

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
    // Gives three animals, which the nearest-animal test counts on.
    startHunt(5, 1);
    GameObject* cam = engine->createObject("Main Camera");
    // The tag is what makes this camera the one Camera::main() returns.
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->fieldOfView = 60;
    // A canvas of one unit a pixel over the whole screen.
    engine->system<UiSystem>().setScreenSize(Vec2(1280, 720));
    GameObject* overlay = engine->createObject("Overlay");
    RectTransform::of(*overlay);
    // Scaling would break the one unit a pixel that the expected positions are written in.
    overlay->addComponent<Canvas>()->scaleWithScreenSize = false;
    GameObject* finder = engine->createObject("NpcDetection", &overlay->transform());
    RectTransform::of(*finder);
    arrow = engine->createObject("Arrow", &finder->transform());
    detection = finder->addComponent<NpcDetection>();
    detection->rotateObj = arrow;
    // The finder reads the screen size on its first frame, so the size and canvas have to be in
    // place before this.
    frames(1);
  }
  // Puts the first animal at `p` (held there) and tracks it for a frame.
  void track(Vec3 p) {
    AINPC* a = animals().front();
    // Keeps M_Update off the animal; with the agent disabled as well, nothing walks it away from
    // `p`.
    a->IsEnable = true;
    a->agent->setEnabled(false);
    a->transform().setPosition(p);
    detection->target = a;
    frames(1);
  }
  // Brings the 0 to 360 Euler angle into -180 to 180, so a right turn stored as 270 reads as -90.
  float arrowZ() const { return math::deltaAngle(0, arrow->transform().localEulerAngles().z); }
  Vec3 local() const { return detection->transform().localPosition(); }

  GameObject* arrow = nullptr;
  NpcDetection* detection = nullptr;
};

TEST_F(FinderArrow, TakesHalfTheScreenSizeOnItsFirstFrame) {
  EXPECT_EQ(detection->x, 640);
  EXPECT_EQ(detection->y, 360);
}

TEST_F(FinderArrow, PointsAtTheAnimalFromTheEdgeOrShortOfItAndGoesInTheMiddle) {
  struct Case {
    const char* where;
    Vec3 at;
    bool shown;
    float z;  // the arrow's turn: 0 up, 90 left, -90 right
  };
  const Case cases[] = {
      {"straight ahead, in the middle of the view", Vec3(0, 0, 50), false, 0},
      {"far left", Vec3(-100, 0, 10), true, 90},
      {"far right", Vec3(100, 0, 10), true, -90},
      {"high above", Vec3(0, 100, 10), true, 0},
      {"behind", Vec3(0, 0, -50), true, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    track(c.at);
    EXPECT_EQ(arrow->activeSelf(), c.shown);
    // A hidden arrow has no meaningful place or turn to check.
    if (!c.shown) continue;
    // Compared as an angle difference, because "behind" may come out as 180 or -180.
    EXPECT_NEAR(std::abs(math::deltaAngle(arrowZ(), c.z)), 0, 0.5f);
    // The edge lies 50 pixels inside the half screen: 640 - 50 = 590 across and 360 - 50 = 310 up
    // or down. Touching either one is enough.
    const Vec3 p = local();
    EXPECT_TRUE(std::abs(std::abs(p.x) - 590) < 1 || std::abs(std::abs(p.y) - 310) < 1)
        << "on the edge, 50 pixels inside it: " << p.x << ", " << p.y;
    EXPECT_EQ(p.z, 0);
  }
  // In view but away from the middle: short of the animal, pointing at it.
  track(Vec3(10, 5, 50));
  ASSERT_TRUE(arrow->activeSelf());
  // Screen points count from a corner; taking off half the screen puts them about the centre, like
  // local().
  const Vec3 animal = Camera::main()->worldToScreenPoint(Vec3(10, 5, 50)) - Vec3(640, 360, 0);
  const Vec3 p = local();
  EXPECT_GE(glm::length(Vec2(animal) - Vec2(p)), NpcDetection::kGap - 0.5f) << "never over the animal";
  EXPECT_LT(glm::length(Vec2(p)), glm::length(Vec2(animal))) << "between the middle and the animal";
  // Zero is up and left is positive, hence atan2(-x, y). This animal is twice as far right as up,
  // so the turn is about -63 degrees.
  EXPECT_NEAR(arrowZ(), glm::degrees(std::atan2(-animal.x, animal.y)), 0.5f) << "pointing at it";
}

TEST_F(FinderArrow, WithEveryAnimalDeadItKeepsItsPlaceAndTurn) {
  track(Vec3(-100, 0, 10));
  const Vec3 at = local();
  const float z = arrowZ();
  // Zero hit points alone make the finder pass an animal over; its status is left as it was.
  for (AINPC* a : animals()) a->currHP = 0;
  frames(5);
  EXPECT_EQ(local(), at);
  EXPECT_EQ(arrowZ(), z);
}

TEST_F(FinderArrow, TracksTheLivingAnimalNearestTheWeapon) {
  GameObject* gun = engine->createObject("Gun");
  gun->transform().setPosition(Vec3(0, 0, 100));
  WeaponBasic* weapon = gun->addComponent<WeaponBasic>();
  // Only the weapon's position matters here, so its own updates are switched off.
  weapon->setEnabled(false);
  GameManager::Get()->WeaponBasic = weapon;
  std::vector<AINPC*> list = animals();
  ASSERT_EQ(list.size(), 3u);
  // Distances to the gun at z = 100 are 70, about 20.6 and about 30.4, so the second animal comes
  // first and the third next. The first is nearest the camera, which shows that the weapon is what
  // counts.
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
  // Five across at 70 ahead is 0.07 off the axis, against 0.2 for the point (10, 5, 50) that does
  // get an arrow.
  EXPECT_FALSE(arrow->activeSelf()) << "nearly straight ahead: in the middle of the view, no pointing";
}

TEST_F(FinderArrow, StartsWithoutATargetWhenShown) {
  track(Vec3(0, 0, 50));
  ASSERT_TRUE(detection->target);
  detection->gameObject().setActive(false);
  detection->gameObject().setActive(true);
  // Checked before another frame runs, since a frame could pick a target again.
  EXPECT_FALSE(detection->target);
}

}  // namespace
}  // namespace ws::test
