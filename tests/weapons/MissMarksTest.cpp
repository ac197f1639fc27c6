// A shipped rifle's shot that meets nothing living shows where it struck (dust on the ground, a
// splash on water, a mark on wood, grown with the range) and "Miss" for a moment; a shot at an
// animal shows neither. The shipped grounds say which of their surfaces are wood and water.
#include <fstream>

#include <nlohmann/json.hpp>

#include "WeaponWorld.h"
#include "platform/core/Paths.h"
#include "platform/ui/CanvasGroup.h"
#include "util/MaterialType.h"
#include "weapons/MissMarks.h"

namespace ws::test {
namespace {

class MissMarking : public WeaponWorld {
 protected:
  MissMarks* marks() const { return rig->getComponent<MissMarks>(); }
  // Tilts the view `degrees` below the horizon (the arms carry the camera).
  void lookDown(float degrees) {
    fps->arms->transform().setLocalEulerAngles(Vec3(degrees, 0, 0));
    frames(1);
  }
  GameObject* surface(const char* name, Vec3 at, Vec3 size, MaterialTypeEnum material, bool solid = true) {
    GameObject* go = engine->createObject(name);
    go->transform().setPosition(at);
    if (solid) go->addComponent<BoxCollider>()->size = size;
    go->addComponent<MaterialType>()->TypeOfMaterial = material;
    return go;
  }
};

TEST_F(MissMarking, EachSurfaceGetsItsOwnMarkWhereTheShotStruckAndMissShowsForAMoment) {
  struct Case {
    const char* what;
    float lookDown;
    const char* mark;
    float surfaceY;  // the height struck (ground and water), or
    float wallZ;     // how far ahead the wood stands
  };
  // The ground's top is at 0; a post of wood stands 30 ahead; a sheet of water lies at 0.2.
  const Case cases[] = {
      {"ground", 9.0f, "MissDust", 0, 0},
      {"wood", 0.0f, "MissWood", 0, 29.8f},
      {"water", 1.2f, "MissSplash", 0.2f, 0},
  };
  loadRig(1000);
  ASSERT_NE(marks(), nullptr) << "the rifle's rig carries its miss marks";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* post = std::string(c.what) == "wood" ? surface("Post", Vec3(0, 1.5f, 30), Vec3(0.4f, 3, 0.4f), MaterialTypeEnum::Wood) : nullptr;
    GameObject* pond = std::string(c.what) == "water" ? surface("Pond", Vec3(0, 0.2f, 0), Vec3(0), MaterialTypeEnum::Water, false) : nullptr;
    lookDown(c.lookDown);
    const Vec3 eye = camera->transform().position();
    const float strikeZ = c.wallZ > 0 ? c.wallZ : (eye.y - c.surfaceY) / std::tan(glm::radians(c.lookDown));
    shoot();
    GameObject* mark = marks()->lastMark();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->name(), c.mark);
    EXPECT_NEAR(mark->transform().position().z - eye.z, strikeZ, 0.3f);
    EXPECT_NEAR(mark->transform().position().x, eye.x, 0.05f);
    EXPECT_TRUE(marks()->noticeShown()) << "Miss on the display";
    frames(static_cast<int>((marks()->noticeSeconds + 0.4f) / kFrame));
    EXPECT_FALSE(marks()->noticeShown()) << "only for a moment";
    for (GameObject* go : {post, pond})
      if (go) engine->destroy(go);
    frames(80);  // past the rifle's cool-down
  }
}

TEST_F(MissMarking, AFarMarkGrowsSoTheScopeShowsItAndANearOneKeepsItsSize) {
  loadRig(1000);
  struct Case {
    float lookDown;
    float scale;
  };
  const float growFrom = marks()->growFrom;
  const float eyeHeight = camera->transform().position().y;
  const Case cases[] = {{9.0f, 1.0f}, {0.46f, (eyeHeight / std::tan(glm::radians(0.46f))) / growFrom}};
  for (const Case& c : cases) {
    lookDown(c.lookDown);
    shoot();
    ASSERT_NE(marks()->lastMark(), nullptr);
    EXPECT_NEAR(marks()->lastMark()->transform().localScale().x, c.scale, c.scale * 0.02f) << c.lookDown;
    frames(80);
  }
}

TEST_F(MissMarking, AShotAtAnAnimalLeavesNoMissMarkAndSaysNoMiss) {
  loadRig(1000);
  animalAhead(20);
  frames(2);
  shoot();
  EXPECT_EQ(marks()->lastMark(), nullptr);
  EXPECT_FALSE(marks()->noticeShown());
}

TEST(ShippedGrounds, TheirTreesAreWoodAndTheLakesWaterIsWater) {
  // Read as the content files they are: what the grounds say they are made of.
  constexpr int kWood = static_cast<int>(MaterialTypeEnum::Wood), kWater = static_cast<int>(MaterialTypeEnum::Water);
  auto materialOf = [](const nlohmann::json& object) {
    for (const auto& c : object.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "MaterialType") return c.value("TypeOfMaterial", -1);
    return -1;
  };
  for (const char* scene : {"Scene_1", "Scene_2", "Scene_3", "Scene_4", "LakeShore"}) {
    SCOPED_TRACE(scene);
    std::ifstream in(Paths::assetsDir() / "Scenes" / (std::string(scene) + ".json"));
    const nlohmann::json doc = nlohmann::json::parse(in);
    int trees = 0, wooden = 0, water = 0;
    for (const auto& group : doc["objects"]) {
      if (group.value("name", "") == "Water") water += materialOf(group) == kWater;
      if (group.value("name", "") != "Trees") continue;
      for (const auto& tree : group["children"]) {
        ++trees;
        wooden += materialOf(tree) == kWood;
      }
    }
    EXPECT_GT(trees, 0);
    EXPECT_EQ(wooden, trees);
    EXPECT_EQ(water, std::string(scene) == "LakeShore" ? 1 : 0);
  }
}

}  // namespace
}  // namespace ws::test
