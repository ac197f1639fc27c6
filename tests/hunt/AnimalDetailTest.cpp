/*
 * Checks how finely an animal is animated, given its position and the cameras that are looking.
 * Near animals are Full wherever they stand; farther ones depend on whether a view holds them, how
 * close they are to its line of sight and how narrow it is. With several views, the one that shows
 * the animal best decides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hunt/AnimalDetail.h"

namespace ws::test {
namespace {

using Level = AnimalDetail::Level;

// A camera at the origin looking down +z, its vertical field of view `fov` degrees, 16:9.
AnimalDetail::View camera(float fov, Vec3 at = Vec3(0), Vec3 forward = Vec3(0, 0, 1)) {
  // The view holds the tangents of its half angles, vertical then horizontal. For 60 degrees that
  // is about 0.577 and 1.026, for the 16 degree scope about 0.141 and 0.25.
  const float t = std::tan(glm::radians(fov) * 0.5f);
  return {at, glm::normalize(forward), t, t * 16.0f / 9.0f};
}

TEST(AnimalDetail, TheAnimalsThePlayerCanMakeOutMoveInFullDetail) {
  const AnimalDetail::View eye = camera(60), scope = camera(16);
  // The bullet camera: off to the side, following a bullet towards (60, 0, 150).
  const AnimalDetail::View bullet = camera(60, Vec3(60, 0, 100), Vec3(0, 0, 1));
  struct Case {
    const char* what;
    Vec3 animal;
    std::vector<AnimalDetail::View> views;
    Level level;
  };
  // An animal is beside the view when sideways over forward distance exceeds the horizontal
  // tangent: 150 / 20 = 7.5 is outside 1.026, while 40 / 150 = 0.27 is inside.
  const Case cases[] = {
      {"near, in view", {2, 0, 15}, {eye}, Level::Full},
      {"near, behind", {0, 0, -15}, {eye}, Level::Full},
      {"mid-range, in view", {5, 0, 25}, {eye}, Level::Full},
      {"far, in view, off the line of sight", {40, 0, 150}, {eye}, Level::Small},
      {"far, on the line of sight (the crosshair)", {2, 0, 150}, {eye}, Level::Full},
      {"far, through the scope", {10, 0, 110}, {scope}, Level::Full},
      {"very far, through the scope", {20, 0, 300}, {scope}, Level::Small},
      {"far, behind", {0, 0, -150}, {eye}, Level::Unseen},
      {"far, beside the view", {150, 0, 20}, {eye}, Level::Unseen},
      {"followed by the bullet camera", {60, 0, 150}, {eye, bullet}, Level::Full},
      {"no camera at all", {0, 0, 150}, {}, Level::Unseen},
  };
  for (const Case& c : cases) EXPECT_EQ(AnimalDetail::levelAt(c.animal, c.views), c.level) << c.what;
}

}  // namespace
}  // namespace ws::test
