/*
 * Renders each real ground from its three spawn sites and proves that the animals can be seen from
 * there. For each site the hunt is placed with that site as the only choice, a camera is set at
 * the hunter's eye height, and a wide picture is saved. Each animal is then drawn through a narrow
 * view twice, shown and hidden, and the two frames must differ. An animal covered by the terrain
 * would leave them nearly the same.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "OffscreenOrSkip.h"
#include "HuntWorld.h"
#include "platform/core/Paths.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace ws::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Counts pixels whose three channel differences add up to more than 24: 8 + 8 + 8 is not counted,
// 9 + 8 + 8 is. Both images must have the same size, as the loop is bounded by `a` alone.
int differingPixels(const RgbImage& a, const RgbImage& b) {
  int n = 0;
  for (size_t i = 0; i + 2 < a.rgb.size(); i += 3)
    n += std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) + std::abs(a.rgb[i + 2] - b.rgb[i + 2]) > 24;
  return n;
}

// Each ground seen from every spawn site as the hunter sees it: the wide view is written to
// the test's temporary folder, and every animal of the area shows in a scope's view.
struct ViewCase {
  const char* scene;
  int level;  // a level played on that ground
};

class GroundView : public HuntWorld, public testing::WithParamInterface<ViewCase> {
 protected:
  void SetUp() override {
    HuntWorld::SetUp();
    OPEN_OFFSCREEN_OR_SKIP(engine->system<RenderSystem>(), kWidth, kHeight);
    GameTables::Create();
    engine->scenes().registerFolder(Paths::assetsDir() / "Scenes");
  }
};

TEST_P(GroundView, EveryAnimalIsInSightFromItsSite) {
  const std::string scene = GetParam().scene;
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "wildscope-grounds";
  std::filesystem::create_directories(dir);
  for (int site = 0; site < 3; ++site) {
    SCOPED_TRACE("site " + std::to_string(site + 1));
    if (site > 0) freshWorld();
    // The same seed for each site, set before the scene loads, keeps the random choices repeatable
    // from run to run.
    engine->random().seed(77);
    SaveManager::Get()->PlayerInfo.Level = GetParam().level;
    GameManager::Get()->level = GetParam().level;
    engine->scenes().loadScene(scene);
    // The manager is fetched before any frame is stepped, because the site lists must be cut down
    // before the hunt is placed in the frames below.
    WaveManager* waves = engine->findObjectOfType<WaveManager>();
    ASSERT_NE(waves, nullptr);
    // Always this site: one choice.
    waves->_PlayerTran = {waves->_PlayerTran[site]};
    // Uses the same index as the player's list, so the two stay paired. The element is copied into
    // the braces before the list is overwritten.
    waves->_WaveTran = {waves->_WaveTran[site]};
    frames(2);
    ASSERT_TRUE(waves->Placed());
    Transform* point = waves->PlayerPoint();

    GameObject* eye = engine->createObject("Eye");
    eye->setTag("MainCamera");
    eye->transform().setPosition(point->position() + Vec3(0, 1.7f, 0));
    eye->transform().setRotation(point->rotation());
    Camera* camera = eye->addComponent<Camera>();
    camera->fieldOfView = 50;
    camera->farClipPlane = 1500;
    RenderSystem& render = engine->system<RenderSystem>();
    const Vec3 centre = waves->NpcPoint->transform().position();
    eye->transform().lookAt(centre + Vec3(0, 1, 0));
    render.renderFrame();
    ASSERT_TRUE(render.capturePng(dir / (scene + "_site" + std::to_string(site + 1) + ".png")));

    // Going from 50 to 8 degrees enlarges the view about 6.7 times (tan 25 / tan 4), so a distant
    // animal covers enough pixels to count.
    camera->fieldOfView = 8;  // a scope
    for (AINPC* a : animals()) {
      SCOPED_TRACE(a->_nPC->NpcName);
      eye->transform().lookAt(a->transform().position() + Vec3(0, 0.5f, 0));
      render.renderFrame();
      RgbImage with = render.readFrame();
      if (a == animals().front()) render.capturePng(dir / (scene + "_site" + std::to_string(site + 1) + "_scope.png"));
      a->gameObject().setActive(false);
      // Only a render happens between the two pictures, with no world step, so the other animals
      // stay where they are and the difference comes from this one.
      render.renderFrame();
      RgbImage without = render.readFrame();
      // Shown again before the check, so the pictures taken for the next animals both contain it.
      a->gameObject().setActive(true);
      EXPECT_GT(differingPixels(with, without), 30) << "hidden from the site";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, GroundView,
                         testing::Values(ViewCase{"Scene_1", 25}, ViewCase{"Scene_2", 31}, ViewCase{"Scene_3", 19},
                                         ViewCase{"Scene_4", 22}, ViewCase{"scene_4", 3}),
                         [](const testing::TestParamInfo<ViewCase>& info) {
                           std::string s = info.param.scene;
                           return s == "scene_4" ? std::string("Lake") : s;
                         });

}  // namespace
}  // namespace ws::test
