#pragma once
// Which scene a level is played in. Levels 1 to 10 name their own scene; later levels take
// turns over the four land grounds. While the player's highest level introduces a new animal
// and is above 10, "Scene_4" gives way to "Scene_1".
#include <string>

namespace ws {

class LevelSceneRule {
 public:
  // Uses the level table, the animal introductions and the profile's Level. Empty when the
  // level has no record.
  static std::string SceneFor(int levelId);
  // The rule itself: `sceneName` is the level record's own scene, `profileLevel` the profile's
  // Level and `profileLevelIntroducesAnimal` whether that level introduces a kind.
  static std::string SceneFor(int levelId, const std::string& sceneName, int profileLevel,
                              bool profileLevelIntroducesAnimal);
};

}  // namespace ws
