#pragma once
// The static game data: levels, animal kinds, weapons and shop packs, read from
// "AssetsBundle/Data". The lists hold shared records: whoever changes one changes it for all.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Gun.h"
#include "core/HitZoneData.h"
#include "core/Level.h"
#include "core/NPC.h"
#include "core/Shop.h"
#include "platform/core/Files.h"

namespace ws {

struct GameDB {
  std::vector<std::string> strTableCN;
  std::vector<std::shared_ptr<Level>> levels;
  std::vector<std::shared_ptr<NPC>> nPCs;
  std::vector<std::shared_ptr<Gun>> guns;
  std::vector<std::shared_ptr<Shop>> shops;
  std::vector<std::shared_ptr<HitZoneData>> hitZones;  // optional table: without it every zone counts 1

  // The zone record named `zone`; nullptr when there is none.
  const HitZoneData* FindHitZone(const std::string& zone) const;

  // Reads the tables; throws ContentError naming `file` and the field that is wrong. Besides
  // the field types it checks what lookups rely on: level numbers 1, 2, 3... in order, the
  // starting weapon 1000, and shop packs 1 to 5 as the first five records.
  static GameDB fromJson(const Json& doc, const std::string& file);
  // The tables of a Data.json file, read and checked as above.
  static GameDB fromFile(const std::filesystem::path& file);
};

}  // namespace ws
