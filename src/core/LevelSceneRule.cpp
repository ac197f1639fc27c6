/*
 * Picks a scene from the level's number or its own record, then applies one exception that depends
 * on the player's progress. The first overload gathers the inputs; the second computes from its
 * arguments alone.
 */
#include "core/LevelSceneRule.h"

#include "core/GameTables.h"
#include "core/SaveManager.h"

namespace ws {

std::string LevelSceneRule::SceneFor(int levelId) {
  auto level = GameTables::FindLevel(levelId);
  if (!level) return {};
  int profileLevel = SaveManager::Get()->PlayerInfo.Level;
  return SceneFor(level->ID, level->SceneName, profileLevel, GameTables::FindLevelLock(profileLevel) != nullptr);
}

std::string LevelSceneRule::SceneFor(int levelId, const std::string& sceneName, int profileLevel,
                                     bool profileLevelIntroducesAnimal) {
  std::string scene;
  if (levelId <= 10) {
    scene = sceneName;
  } else {
    switch (levelId % 10) {
      case 1: case 7: scene = "Scene_2"; break;
      case 2: case 6: scene = "Scene_4"; break;
      case 4: case 9: scene = "Scene_3"; break;
      default: scene = "Scene_1"; break;
    }
  }
  // Tests the profile's level, not the one being played: at profile level 12 with a new kind,
  // replaying level 6 on "Scene_4" also moves to "Scene_1".
  if (profileLevelIntroducesAnimal && profileLevel > 10 && scene == "Scene_4") scene = "Scene_1";
  return scene;
}

}  // namespace ws
