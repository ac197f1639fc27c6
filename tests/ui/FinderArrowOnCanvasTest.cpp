// The animal-finder arrow on the shipped hunt canvas, on a desktop window and on a wide phone
// screen: it points at the animal from the screen's edge, never covers it, and goes while the
// animal is in the middle of the view.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "InGameWorld.h"
#include "core/NPC.h"
#include "hunt/AINPC.h"
#include "hunt/NpcDetection.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace ws::test {
namespace {

class FinderArrowOnCanvas : public InGameWorld {
 protected:
  // The hunt canvas on a screen of that size, a main camera at the origin looking north and
  // the finder shown, tracking one animal.
  void open(Vec2 screen) {
    freshWorld();
    engine->system<RenderSystem>().setSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    engine->system<UiSystem>().setScreenSize(screen);
    startHunt();
    GameObject* eye = engine->createObject("Main Camera");
    eye->setTag("MainCamera");
    camera = eye->addComponent<Camera>();
    camera->fieldOfView = 60;
    GameObject* deer = engine->createObject("Deer");
    animal = deer->addComponent<AINPC>();
    animal->_nPC = std::make_shared<NPC>(*GameTables::FindNpc(1));
    animal->currHP = 50;
    animal->IsEnable = true;
    finder = at("NpcDetection");
    finder->setActive(true);
    frames(1);
    finder->getComponent<NpcDetection>()->target = animal;
  }
  // Where the arrow shows once the animal stands at `p`, in screen pixels.
  Vec2 arrowFor(Vec3 p) {
    animal->transform().setPosition(p);
    frames(2);
    return screenCentre(*finder);
  }
  float arrowTurn() { return math::deltaAngle(0, at("NpcDetection/Arrow")->transform().localEulerAngles().z); }

  Camera* camera = nullptr;
  AINPC* animal = nullptr;
  GameObject* finder = nullptr;
};

TEST_F(FinderArrowOnCanvas, PointsAtTheAnimalFromTheEdgeAndNeverCoversIt) {
  for (Vec2 screen : {Vec2(1280, 720), Vec2(1024, 768), Vec2(2400, 1080)}) {
    SCOPED_TRACE(screen.x);
    open(screen);
    const Vec2 middle = screen * 0.5f;
    arrowFor(Vec3(0, 0, 50));
    EXPECT_FALSE(at("NpcDetection/Arrow")->activeSelf()) << "in the middle of the view it needs no pointing";
    for (Vec3 p : {Vec3(12, 5, 50), Vec3(-14, -5, 40)}) {
      const Vec2 arrow = arrowFor(p);
      ASSERT_TRUE(at("NpcDetection/Arrow")->activeSelf());
      const Vec3 s = camera->worldToScreenPoint(p);
      const Vec2 animal(s.x, s.y);
      EXPECT_GE(glm::length(animal - arrow), NpcDetection::kGap - 1) << "the arrow never covers the animal";
      EXPECT_LT(glm::length(arrow - middle), glm::length(animal - middle));
      const Vec2 d = animal - middle;
      EXPECT_NEAR(arrowTurn(), glm::degrees(std::atan2(-d.x, d.y)), 1) << "it points at the animal";
    }
    // Far to the left: at the left edge, pointing left, on the screen.
    const Vec2 left = arrowFor(Vec3(-100, 0, 10));
    EXPECT_NEAR(arrowTurn(), 90, 1e-3);
    EXPECT_GT(left.x, 0);
    EXPECT_LT(left.x, screen.x * 0.1f);
    const Vec2 right = arrowFor(Vec3(100, 0, 10));
    EXPECT_NEAR(arrowTurn(), -90, 1e-3);
    EXPECT_LT(right.x, screen.x);
    EXPECT_GT(right.x, screen.x * 0.9f);
    const Vec2 high = arrowFor(Vec3(0, 100, 10));
    EXPECT_NEAR(arrowTurn(), 0, 1e-3);
    EXPECT_LT(high.y, screen.y);
    EXPECT_GT(high.y, screen.y * 0.85f);
  }
}

}  // namespace
}  // namespace ws::test
