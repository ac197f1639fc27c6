// One finger: pressing aims, dragging turns within the limits, lifting fires. The idle gesture
// before the hunt and the draw when it starts.
#include <gmock/gmock.h>

#include "WeaponWorld.h"
#include "core/PlayerSettings.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"

#include <string>

namespace ws::test {
namespace {

float signedDegrees(float d) { return d > 180 ? d - 360 : d; }

class TouchLook : public WeaponWorld {
 protected:
  float yaw() const { return signedDegrees(rig->transform().localEulerAngles().y); }
  float pitch() const { return signedDegrees(fps->arms->transform().localEulerAngles().x); }
};

TEST_F(TouchLook, PressAndReleaseRaiseTheFlagsAndAPressClearsAPendingRelease) {
  loadRig(1000, false);
  gm->Player_Canvas->setActive(true);  // the surface shows; no weapon is ready to take a release
  frames(1);
  ASSERT_TRUE(touch());
  struct Step {
    const char* what;
    bool down;
    bool isPress, isPressUp;
  };
  const Step steps[] = {
      {"press", true, true, false},
      {"release", false, false, true},
      {"press again", true, true, false},
      {"release again", false, false, true},
  };
  for (const Step& s : steps) {
    if (s.down)
      press();
    else
      release();
    frames(20);  // the flags hold from frame to frame
    EXPECT_EQ(touch()->IsPress, s.isPress) << s.what;
    EXPECT_EQ(touch()->IsPressUp, s.isPressUp) << s.what;
  }
  EXPECT_EQ(objectsNamed("Bullet"), 0);
}

// A phone's screen: the finger that pressed aims and fires; a second one, down and up and
// dragged while the first holds, changes nothing.
TEST_F(TouchLook, ASecondFingerNeitherTurnsNorFiresWhileTheFirstHolds) {
  loadRig(1000, false);
  gm->Player_Canvas->setActive(true);
  frames(1);
  InputSystem& input = engine->system<InputSystem>();
  const Vec2 first = centre(), second = centre() + Vec2(300, 100);
  struct Step {
    const char* what;
    InputEvent event;
    bool isPress, isPressUp;
  };
  const Step steps[] = {
      {"first finger down", InputEvent::touchDown(0, first), true, false},
      {"second finger down", InputEvent::touchDown(1, second), true, false},
      {"second finger drags", InputEvent::touchMove(1, second + Vec2(-200, 0)), true, false},
      {"second finger up", InputEvent::touchUp(1, second + Vec2(-200, 0)), true, false},
      {"first finger up", InputEvent::touchUp(0, first), false, true},
  };
  for (const Step& s : steps) {
    input.submit(s.event);
    frames(3);
    EXPECT_EQ(touch()->IsPress, s.isPress) << s.what;
    EXPECT_EQ(touch()->IsPressUp, s.isPressUp) << s.what;
    if (std::string(s.what) == "second finger drags")
      EXPECT_EQ(touch()->m_PreviousTouchPos, Vec2(0)) << "the second finger's drag turned the view";
  }
}

TEST_F(TouchLook, TheDragStepIsKeptScaledUntilTheDragEnds) {
  loadRig(1000, false);
  gm->Player_Canvas->setActive(true);
  frames(1);
  finger().press(centre()).dragBy(Vec2(120, -60), 4);
  frames(5);
  EXPECT_NEAR(touch()->m_PreviousTouchPos.x, 30 * touch()->speed, 1e-3f);
  EXPECT_NEAR(touch()->m_PreviousTouchPos.y, -15 * touch()->speed, 1e-3f);
  release();
  EXPECT_EQ(touch()->m_PreviousTouchPos, Vec2(0));
}

TEST_F(TouchLook, TheViewStopsAtItsLimitsAndTurnsBackAtOnce) {
  struct Case {
    const char* what;
    Vec2 drag;
    float limit;  // of the yaw for sideways drags, of the pitch for upright ones
  };
  loadRig(1000);
  const Case cases[] = {
      {"far right", Vec2(4000, 0), fps->maxXValue},
      {"far left", Vec2(-8000, 0), fps->minXValue},
      {"far up", Vec2(0, 4000), fps->minYValue},  // dragging up pitches up: negative about X
      {"far down", Vec2(0, -8000), fps->maxYValue},
  };
  for (const Case& c : cases) {
    const bool sideways = c.drag.x != 0;
    const float yawBefore = yaw(), pitchBefore = pitch();
    // Far past the limit, then the finger rests a moment where it is.
    finger().press(centre()).dragBy(c.drag, 40).wait(10);
    frames(52);
    EXPECT_NEAR(sideways ? yaw() : pitch(), c.limit, 1e-3f) << c.what;
    EXPECT_NEAR(sideways ? pitch() : yaw(), sideways ? pitchBefore : yawBefore, 1e-3f) << c.what;
    EXPECT_NEAR(rig->transform().localEulerAngles().x, 0, 1e-3f) << "the body only turns about its up axis";
    // Dragging back turns away from the limit straight away: the drag past it is not owed.
    const float before = sideways ? yaw() : pitch();
    finger().dragBy(-glm::normalize(c.drag) * 40.0f, 4);
    frames(4);
    const float after = sideways ? yaw() : pitch();
    EXPECT_GT(std::abs(after - before), 0.5f) << c.what;
    release();
    frames(40);  // the lifted finger fired; let the shot go
  }
  EXPECT_LE(fps->maxXValue, 60);
  EXPECT_GE(fps->minXValue, -60);
}

TEST_F(TouchLook, TheTurnFollowsThePlayersSensitivitiesAndInvert) {
  struct Case {
    const char* what;
    float look, scoped;
    bool invert, scopeUp;
    float ratio;  // of the turn with both sensitivities at 1
  };
  const Case cases[] = {
      {"scope up", 1, 0.5f, false, true, 0.5f},
      {"scope down", 2, 0.5f, false, false, 2},
      {"inverted", 1, 1, true, true, 1},
  };
  loadRig(1000);
  auto turnBy = [&](const PlayerSettings& p, bool scopeUp) {
    p.Save(engine->settings(), false);
    weapon->setEnabled(scopeUp);  // without its weapon the scope stays down
    weapon->isAiming = false;
    rig->transform().setLocalEulerAngles(Vec3(0));
    fps->arms->transform().setLocalEulerAngles(Vec3(0));
    // The scope comes up a moment after the press; then the drag.
    finger().press(centre()).wait(15).dragBy(Vec2(60, 30), 6);
    frames(22);
    Vec2 turned(yaw(), pitch());
    release();
    frames(40);
    return turned;
  };
  for (const Case& c : cases) {
    PlayerSettings ones;
    ones.lookSensitivity = ones.scopedSensitivity = 1;
    const Vec2 base = turnBy(ones, c.scopeUp);
    ASSERT_GT(base.x, 0.1f) << c.what;
    PlayerSettings p;
    p.lookSensitivity = c.look;
    p.scopedSensitivity = c.scoped;
    p.invertLook = c.invert;
    const Vec2 turned = turnBy(p, c.scopeUp);
    EXPECT_NEAR(turned.x / base.x, c.ratio, 0.02f) << c.what;
    EXPECT_NEAR(turned.y / base.y, c.invert ? -c.ratio : c.ratio, 0.02f) << c.what;
  }
}

TEST_F(TouchLook, LiftingTheFingerStopsTheTurnInTheSameFrame) {
  loadRig(1000);
  finger().press(centre()).dragBy(Vec2(300, 0), 10).release();
  frames(11);  // press and the drag
  ASSERT_GT(fps->currentXSpeed, 0);
  const float turning = yaw();
  frames(1);  // the release
  EXPECT_FLOAT_EQ(fps->currentXSpeed, 0);
  EXPECT_FLOAT_EQ(fps->currentYSpeed, 0);
  const float stopped = yaw();
  EXPECT_GT(stopped, 0);
  frames(30);
  EXPECT_FLOAT_EQ(yaw(), stopped) << "no coasting";
  (void)turning;
}

TEST_F(TouchLook, TheControllerMakesItsRigTheSourceOfTheHuntsShots) {
  loadRig(1000, false);
  gm->ClearData();
  EXPECT_FALSE(gm->weapon);
  gm->PlayGame();
  frames(1);
  EXPECT_EQ(gm->weapon.get(), rig);
  EXPECT_EQ(FpsController::_instance, fps);
  EXPECT_EQ(fps->arms.get(), &weapon->gameObject());
  EXPECT_EQ(fps->minVerticalAngle, -70);
  EXPECT_EQ(fps->maxVerticalAngle, 40);
  EXPECT_NE(engine->system<InputSystem>().cursorLockState(), CursorLockMode::Locked)
      << "the mouse stays the finger on a desktop";
}

TEST_F(TouchLook, NoShippedRigWalksOffTheStandOrHopsOnTheKeyboard) {
  for (int gunId : {1000, 1001, 1002, 1003, 1004, 1005}) {
    freshWorld();
    loadRig(gunId);
    frames(30);  // settle on the ground
    const Vec3 start = rig->transform().position();
    for (Key key : {Key::W, Key::A, Key::S, Key::D}) finger().keyDown(key).wait(60).keyUp(key);
    frames(4 * 62);
    const Vec3 moved = (rig->transform().position() - start) * Vec3(1, 0, 1);
    EXPECT_LT(glm::length(moved), 0.05f) << "rig " << gunId << " walked away from its stand";
    float highest = rig->transform().position().y;
    finger().keyDown(Key::Space).wait(2).keyUp(Key::Space);
    for (int frame = 0; frame < 40; ++frame) {
      frames(1);
      highest = std::max(highest, rig->transform().position().y);
    }
    EXPECT_LT(highest - start.y, 0.05f) << "rig " << gunId << " hopped on Space";
  }
}

TEST_F(TouchLook, TheKeyboardWalksABodyThatIsAllowedToMove) {
  loadRig(1000);
  fps->IsMove = true;  // no shipped rig moves: the hunter keeps to the stand
  frames(30);  // settle on the ground
  const Vec3 start = rig->transform().position();
  finger().keyDown(Key::D).wait(60).keyUp(Key::D);
  frames(62);
  const Vec3 moved = rig->transform().position() - start;
  EXPECT_GT(moved.x, 2) << "to the right at walking speed";
  EXPECT_NEAR(moved.z, 0, 0.2f);
  frames(60);
  EXPECT_LT(glm::length(fps->body()->velocity() * Vec3(1, 0, 1)), 0.2f) << "and stops again";
}

TEST_F(TouchLook, TheIdleGesturePlaysEveryFewSecondsBeforeTheHuntAndTheDrawStartsIt) {
  loadRig(1000, false);
  std::vector<std::string> entered;
  weapon->anim->addStateEnterListener([&](const std::string& s) { entered.push_back(s); });
  // The first gesture came with the rig's first frame.
  EXPECT_EQ(state(), "Wait");
  const float wait = inspect->waitTime;
  frames(static_cast<int>(wait * 60) - 5);
  EXPECT_THAT(entered, ::testing::Not(::testing::Contains("Wait")));
  frames(10);
  EXPECT_THAT(entered, ::testing::Contains("Wait"));
  entered.clear();
  gm->PlayGame();
  frames(2);
  EXPECT_THAT(entered, ::testing::Contains("Draw"));
  entered.clear();
  frames(static_cast<int>(wait * 60) * 2);
  EXPECT_THAT(entered, ::testing::Not(::testing::Contains("Wait"))) << "no gestures during the hunt";
}

}  // namespace
}  // namespace ws::test
