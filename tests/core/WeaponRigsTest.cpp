/*
 * Checks the registry that maps weapon ids to their rigs: which instance Get() returns, how Find()
 * searches the entries, and how they are read from scene content. A registry becomes current when
 * it is added to an object and stops being so when that object is destroyed.
 */
#include "core/WeaponRigs.h"

#include <gtest/gtest.h>

#include "GameCoreFixture.h"
#include "core/GameCoreComponents.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

namespace ws {
namespace {

using ResourceRegistry = GameCoreFixture;

TEST_F(ResourceRegistry, TheNewestSceneRegistryWinsAndGoesWithItsObject) {
  WeaponRigs* first = engine->createObject("Resources1")->addComponent<WeaponRigs>();
  EXPECT_EQ(WeaponRigs::Get(), first);
  WeaponRigs* second = engine->createObject("Resources2")->addComponent<WeaponRigs>();
  EXPECT_EQ(WeaponRigs::Get(), second);
  engine->destroy(&second->gameObject());
  frames(1);
  // Get() does not fall back to the first registry, although its object still exists.
  EXPECT_EQ(WeaponRigs::Get(), nullptr);
}

TEST_F(ResourceRegistry, TheFirstEntryOfAWeaponIdIsUsed) {
  WeaponRigs* r = engine->createObject("Resources")->addComponent<WeaponRigs>();
  // Id 1000 appears twice with different paths, so the result shows which entry wins.
  r->gunObjs = {GunObj{1000, {"Weapons/A", nullptr}}, GunObj{1001, {"Weapons/B", nullptr}},
                GunObj{1000, {"Weapons/C", nullptr}}};
  EXPECT_EQ(r->Find(1000)->obj.path, "Weapons/A");
  EXPECT_EQ(r->Find(1001)->obj.path, "Weapons/B");
  // An id without an entry gives null, so callers have to check before they use the result.
  EXPECT_EQ(r->Find(1004), nullptr);
}

TEST_F(ResourceRegistry, ReadsItsEntriesFromContent) {
  // The loader looks up "WeaponRigs" by name, so the component types must be registered before a
  // template is built.
  registerGameCoreComponents(engine->registry());
  SceneLoader loader(*engine);
  Json doc = Json::parse(R"({"name": "Resources", "components": [
      {"type": "WeaponRigs", "gunObjs": [{"gunid": 1000, "obj": null}, {"gunid": 1004, "obj": null}]}]})");
  auto proto = loader.buildTemplate(doc, "level.json");
  auto* r = proto->getComponent<WeaponRigs>();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->gunObjs.size(), 2u);
  EXPECT_EQ(r->gunObjs[1].gunid, 1004);

  // A null obj is accepted above, so the missing gunid is the only thing wrong with this entry,
  // and the error has to name it.
  Json bad = Json::parse(R"({"name": "Resources", "components": [{"type": "WeaponRigs", "gunObjs": [{"obj": null}]}]})");
  try {
    loader.buildTemplate(bad, "level.json");
    ADD_FAILURE() << "accepted an entry without gunid";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("gunid"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace ws
