/*
 * Loads the shipped scenes and checks the sky, weather and scene effects they bring up. load()
 * builds a fresh world, sets the level and then loads a scene, returning its GroundSky; tests
 * compare that object's choices with what the render settings, the sun, the particles or the
 * rendered atmosphere really hold. Hour and weather are functions of the level alone plus whether
 * the ground is snowy, which is why a level looks the same on each visit. Pointers from one load()
 * do not outlive the next, so values needed later are copied first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "OffscreenOrSkip.h"
#include "HuntWorld.h"
#include "hunt/GroundSky.h"
#include "hunt/UnderwaterView.h"
#include "platform/core/Paths.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "util/LookAtCamera.h"
#include "util/MaterialType.h"
#include "util/Rotate.h"
#include "util/SetTimeParticle.h"

#include <cmath>
#include <map>

namespace ws::test {
namespace {

// The shipped grounds, loaded for a level as the game loads them.
class ShippedSkies : public HuntWorld {
 protected:
  void SetUp() override {
    HuntWorld::SetUp();
    GameTables::Create();
    engine->scenes().registerFolder(Paths::assetsDir() / "Scenes");
  }
  // Returns null when the scene has no GroundSky; callers assert on that before using it.
  GroundSky* load(const std::string& scene, int level) {
    freshWorld();
    // The fresh world starts without what SetUp prepared, so the tables and the scene folder are
    // set up again.
    GameTables::Create();
    engine->scenes().registerFolder(Paths::assetsDir() / "Scenes");
    // The level goes into both the save and the game manager before the scene loads, because the
    // ground takes its look from the level as it comes up.
    SaveManager::Get()->PlayerInfo.Level = level;
    GameManager::Get()->level = level;
    engine->scenes().loadScene(scene);
    return engine->findObjectOfType<GroundSky>();
  }
};

TEST_F(ShippedSkies, AGroundShowsTheSameLookEveryTimeItsLevelIsPlayed) {
  for (const char* scene : {"Scene_1", "Scene_2", "Scene_3", "Scene_4", "scene_4"}) {
    // Hours repeat every four levels, so 1 and 13 share one, as do 2 and 30; their weather may
    // still differ.
    for (int level : {1, 2, 4, 13, 30}) {
      SCOPED_TRACE(std::string(scene) + " level " + std::to_string(level));
      GroundSky* first = load(scene, level);
      ASSERT_NE(first, nullptr);
      // Held by value, like `sky` below, because the second load() replaces the world `first`
      // lives in.
      const SkyLook look = first->LookOf(level);
      const Vec4 sky = first->getComponent<RenderSettings>()->skyTopColor;
      EXPECT_EQ(sky, look.skyTopColor);
      // The sun is found by its tag, and its light must carry the same look as the sky.
      GameObject* sun = engine->findWithTag(Constant::LightTag);
      ASSERT_NE(sun, nullptr);
      EXPECT_EQ(sun->getComponent<Light>()->color, look.sunColor);
      GroundSky* again = load(scene, level);
      EXPECT_EQ(again->getComponent<RenderSettings>()->skyTopColor, sky);
      EXPECT_EQ(again->getComponent<RenderSettings>()->fogDensity, look.fogDensity);
    }
  }
}

TEST_F(ShippedSkies, HoursAndWeathersFollowTheLevelAndOnlySnowyGroundsGetSnow) {
  EXPECT_EQ(GroundSky::HourOf(1), GroundSky::Hour::Midday);
  int wet = 0, hazy = 0;
  for (int level = 1; level <= 100; ++level) {
    EXPECT_EQ(GroundSky::HourOf(level), GroundSky::HourOf(level + 4));
    // The same level asked for both kinds of ground: snow must never fall on plain land, nor rain
    // on snowy ground.
    const GroundSky::Weather land = GroundSky::WeatherOf(level, false), snowy = GroundSky::WeatherOf(level, true);
    EXPECT_NE(land, GroundSky::Weather::Snow);
    EXPECT_NE(snowy, GroundSky::Weather::Rain);
    // The comparison adds 1 when true, so these count the rainy and hazy levels out of 100.
    wet += land == GroundSky::Weather::Rain;
    hazy += land == GroundSky::Weather::Haze;
    // The first three levels stay clear on plain land.
    if (level <= 3) {
      EXPECT_EQ(land, GroundSky::Weather::Clear);
    }
  }
  // Guards against a choice that hardly ever, or never, picks one of the weathers.
  EXPECT_GT(wet, 5);
  EXPECT_GT(hazy, 5);
}

TEST_F(ShippedSkies, RainFallsInStreaksAndDrawsOverTheGround) {
  GroundSky* sky = load("Scene_1", 1);
  ASSERT_NE(sky, nullptr);
  // Ends the test as skipped where no offscreen target can be opened; the frame comparison below
  // needs real pixels.
  OPEN_OFFSCREEN_OR_SKIP(engine->system<RenderSystem>(), 320, 180);
  // Asked for outright, since level 1 on this ground would be clear.
  sky->Show(GroundSky::Hour::Midday, GroundSky::Weather::Rain);
  ParticleSystem* rain = sky->rain ? sky->rain->getComponent<ParticleSystem>() : nullptr;
  ASSERT_NE(rain, nullptr);
  frames(3);
  // Reached after three frames, far too few for rain that started from nothing at the top.
  EXPECT_GT(rain->particleCount(), 500);
  std::vector<Billboard> streaks;
  rain->collectBillboards(streaks);
  ASSERT_FALSE(streaks.empty());
  // How drawn out a drop is; a value near 1 would look like a dot rather than a streak.
  EXPECT_GT(streaks.front().stretch, 4);
  const RgbImage wet = engine->system<RenderSystem>().readFrame();
  // Only the rain changes between the two pictures, so a paler pixel comes from a streak.
  sky->rain->setActive(false);
  frames(1);
  const RgbImage dry = engine->system<RenderSystem>().readFrame();
  int paler = 0;
  // Three bytes a pixel. A pixel counts as paler when its summed channels gain more than 30: from
  // 100, 100, 100 it takes more than 330 in all, such as 111 each. Over 50 of the 320 * 180 =
  // 57600 pixels must do so.
  for (size_t i = 0; i + 2 < wet.rgb.size(); i += 3)
    paler += wet.rgb[i] + wet.rgb[i + 1] + wet.rgb[i + 2] > dry.rgb[i] + dry.rgb[i + 1] + dry.rgb[i + 2] + 30;
  EXPECT_GT(paler, 50) << "pale streaks over the ground";
}

// The scene effects the grounds carry: rain and snow already falling when they come with the
// level, a spinning wind gauge and a marker board turned to the hunter at every practice range,
// and trees, bushes and rocks that say what they are made of for the impact effects.
TEST_F(ShippedSkies, TheGroundsCarryTheirSceneEffects) {
  for (const char* scene : {"Scene_1", "Scene_2", "Scene_3", "Scene_4", "scene_4"}) {
    SCOPED_TRACE(scene);
    GroundSky* sky = load(scene, 1);
    ASSERT_NE(sky, nullptr);
    GameObject* eye = engine->createObject("Eye");
    // Stands in for the hunter's view, which the marker boards turn to.
    eye->setTag("MainCamera");
    eye->addComponent<Camera>();
    frames(2);
    // A ground is checked for the one weather effect that suits it, snow or rain.
    GameObject* weather = sky->snowy ? sky->snow.get() : sky->rain.get();
    ASSERT_NE(weather, nullptr);
    ASSERT_NE(weather->getComponent<SetTimeParticle>(), nullptr);
    weather->setActive(true);  // the level's weather comes
    ParticleSystem* falling = weather->getComponent<ParticleSystem>();
    EXPECT_GT(falling->particleCount(), 50) << "already falling when first seen, not starting at the top";

    const auto markers = engine->findObjectsOfType<LookAtCamera>();
    EXPECT_EQ(markers.size(), 3u) << "one marker board at each practice range";
    const auto gauges = engine->findObjectsOfType<Rotate>();
    ASSERT_EQ(gauges.size(), 3u) << "one wind gauge at each practice range";
    // Set 20 units from the first board only after loading, so the board has to turn while time
    // runs below.
    eye->transform().setPosition(markers.front()->transform().position() + Vec3(0, 0, -20));
    const float before = gauges.front()->transform().eulerAngles().y;
    seconds(0.5f);
    // Half a second at 100 degrees a second is 50. Adding 360 before fmod covers the wrap: from
    // 340 to 30 gives 30 - 340 + 360 = 50.
    EXPECT_NEAR(std::fmod(gauges.front()->transform().eulerAngles().y - before + 360.0f, 360.0f), 50, 2);
    const Vec3 toEye = glm::normalize(eye->transform().position() - markers.front()->transform().position());
    // A dot product above 0.99 keeps the board's forward within about 8 degrees of the eye.
    EXPECT_GT(glm::dot(markers.front()->transform().forward(), toEye), 0.99f) << "the board faces the hunter";

    std::map<std::string, MaterialTypeEnum> materials;
    // Keyed by object name, so objects sharing a name collapse into one entry, the last one found.
    for (MaterialType* m : engine->findObjectsOfType<MaterialType>()) materials[m->gameObject().name()] = m->TypeOfMaterial;
    EXPECT_EQ(materials["Trees"], MaterialTypeEnum::Wood);
    EXPECT_EQ(materials["Rocks"], MaterialTypeEnum::Rock);
    // Scene_3 is left out of the bushes check.
    if (engine->scenes().activeSceneName() != "Scene_3") {
      EXPECT_EQ(materials["Bushes"], MaterialTypeEnum::Folliage);
    }
  }
}

// A shot into the lake: once the view is under the surface the water's own look is in force, and
// the ground's again when the view comes back up.
TEST_F(ShippedSkies, UnderTheLakesSurfaceTheViewIsUnderWater) {
  GroundSky* sky = load("scene_4", 1);
  ASSERT_NE(sky, nullptr);
  // The bullet camera following a shot: it draws over the hunter's view.
  GameObject* eye = engine->createObject("BulletCamera");
  eye->addComponent<Camera>()->depth = 5;
  GameObject* water = engine->findObjectOfType<UnderwaterView>() ? &engine->findObjectOfType<UnderwaterView>()->gameObject() : nullptr;
  ASSERT_NE(water, nullptr) << "the lake's water knows its underwater look";
  // The water object's height serves as the surface; the camera is placed 5 above it and 2 below
  // it.
  const float surface = water->transform().position().y;
  RenderSystem& render = engine->system<RenderSystem>();
  eye->transform().setPosition(Vec3(0, surface + 5, 0));
  frames(2);
  // A copy taken above water, kept to compare with both later readings.
  const Vec4 aboveFog = render.atmosphere().fogColor;
  eye->transform().setPosition(Vec3(0, surface - 2, 0));
  // Lets the view's new height reach the atmosphere before it is read.
  frames(2);
  // Copied whole, so the three checks look at one moment.
  const Atmosphere under = render.atmosphere();
  EXPECT_NE(under.fogColor, aboveFog);
  EXPECT_GT(under.fogDensity, 0.02f) << "thick water, not the air's light haze";
  EXPECT_GT(under.fogColor.b, under.fogColor.r + 0.2f) << "a blue-green water";
  eye->transform().setPosition(Vec3(0, surface + 5, 0));
  frames(2);
  // Exact equality: the ground's fog must be restored in full, with no trace of the water's colour
  // left.
  EXPECT_EQ(render.atmosphere().fogColor, aboveFog);
}

}  // namespace
}  // namespace ws::test
