#pragma once
// One hunting ground of the level table.
#include <cstdint>
#include <string>

namespace ws {

struct Level {
  std::string LevelName;
  int32_t ID = 0;  // the level number, 1 upward
  int32_t NameDesID = 0;
  float Score = 0;
  int32_t UnlockID = 0;
  std::string ShotID;
  std::string SpawnPoints;
  float SpawnRadius = 0;
  std::string levelRange;
  int32_t npcCount = 0;
  int32_t gold = 0;       // base gold for winning the level
  std::string SceneName;  // the scene of levels 1 to 10
};

}  // namespace ws
