// After a hint or a lure, animals out of view get a marker at the side of the screen the hunter
// would turn to; those in view get none.
#include "WeaponWorld.h"
#include "platform/ui/RectTransform.h"
#include "ui/ingame/BehindMarkers.h"

namespace ws::test {
namespace {

class MarkingBehind : public WeaponWorld {};

TEST_F(MarkingBehind, AnAnimalOutOfViewIsMarkedAtTheSideToTurnTo) {
  loadRig(1000);
  const Vec3 eye = camera->transform().position();
  const Vec2 display(1920, 1080);
  struct Case {
    const char* what;
    Vec3 at;  // from the eye; the view looks along +Z
    bool marked;
    float side;   // -1 left, 1 right
    float above;  // -1 below the middle, 0 at it, 1 above
  };
  const Case cases[] = {
      {"ahead", {0, 0, 40}, false, 0, 0},
      {"ahead and a little aside", {5, 0, 40}, false, 0, 0},
      {"to the left", {-30, 0, 2}, true, -1, 0},
      {"to the right, uphill", {30, 12, -3}, true, 1, 1},
      {"straight behind", {0, 0, -30}, true, 1, 0},
      {"behind on the left, below", {-4, -6, -30}, true, -1, -1},
  };
  for (const Case& c : cases) {
    std::optional<Vec2> place = BehindMarkers::PlaceFor(*camera, eye + c.at, display, 60, 320);
    ASSERT_EQ(place.has_value(), c.marked) << c.what;
    if (!place) continue;
    EXPECT_FLOAT_EQ(place->x, c.side * (960 - 60)) << c.what;
    if (c.above == 0) EXPECT_NEAR(place->y, 0, 1) << c.what;
    if (c.above != 0) EXPECT_GT(place->y * c.above, 10) << c.what;
    EXPECT_LE(std::abs(place->y), 320) << c.what;
  }
}

}  // namespace
}  // namespace ws::test
