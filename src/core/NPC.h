#pragma once
// One animal kind. Score, Gold and HP are rewritten by the hunt at every level start and spawn;
// every part of the game sees the same record.
#include <cstdint>
#include <string>

namespace ws {

struct NPC {
  std::string NpcName;  // template "Npc/" + NpcName
  int32_t ID = 0;
  std::string NameID;
  float HP = 0;
  int32_t Score = 0;
  int32_t level = 0;
  int32_t FleeHp = 0;
  int32_t Attack = 0;
  int32_t Gold = 0;
  float BaseOffset = 0;
  float Fish = -1;   // 1 water animal, -1 land animal
  float Birds = 0;   // 1 flying animal
  float Dinosaur = 0;
  int32_t LockLevel = -1;  // first player level it may appear on; a positive value introduces it there
  std::string Icon;        // sprite "Icon/" + Icon
  std::string ShowName;
};

}  // namespace ws
