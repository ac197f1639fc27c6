#include "core/LevelSceneRule.h"

#include <gtest/gtest.h>

namespace ws {
namespace {

TEST(LevelSceneRule, PicksTheSceneOfALevel) {
  struct Case {
    int level;
    const char* ownScene;  // the level record's SceneName
    int profileLevel;
    bool profileLevelIntroducesAnimal;
    const char* scene;
  };
  const Case cases[] = {
      {7, "Scene_3", 7, false, "Scene_3"},
      {3, "scene_4", 3, true, "scene_4"},
      {10, "Scene_4", 10, true, "Scene_4"},
      {11, "x", 11, false, "Scene_2"},
      {17, "x", 17, false, "Scene_2"},
      {12, "x", 12, false, "Scene_4"},
      {16, "x", 20, false, "Scene_4"},
      {14, "x", 14, false, "Scene_3"},
      {19, "x", 19, false, "Scene_3"},
      {20, "x", 20, false, "Scene_1"},
      {13, "x", 13, false, "Scene_1"},
      {15, "x", 15, false, "Scene_1"},
      {18, "x", 18, false, "Scene_1"},
      {100, "x", 100, false, "Scene_1"},
      // The profile's level introduces an animal and is above 10: Scene_4 gives way to Scene_1,
      // whichever level is asked for.
      {12, "x", 12, true, "Scene_1"},
      {26, "x", 15, true, "Scene_1"},
      {6, "Scene_4", 12, true, "Scene_1"},
      {11, "x", 12, true, "Scene_2"},
      {7, "Scene_3", 12, true, "Scene_3"},
      // ...only above 10, and the lake's "scene_4" is another scene.
      {12, "x", 10, true, "Scene_4"},
      {8, "scene_4", 12, true, "scene_4"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LevelSceneRule::SceneFor(c.level, c.ownScene, c.profileLevel, c.profileLevelIntroducesAnimal), c.scene)
        << "level " << c.level << ", profile level " << c.profileLevel;
}

}  // namespace
}  // namespace ws
