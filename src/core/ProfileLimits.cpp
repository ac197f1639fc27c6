/*
 * Works out which levels and weapons a profile may refer to. FromTables prefers the tables already
 * in memory, then reads the game data just for this check, and otherwise returns the permissive
 * defaults.
 */
#include "core/ProfileLimits.h"

#include <algorithm>

#include "core/GameDB.h"
#include "core/GameTables.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"

namespace ws {

namespace {
ProfileLimits limitsOf(const std::vector<std::shared_ptr<Level>>& levels, const std::vector<std::shared_ptr<Gun>>& guns) {
  ProfileLimits limits;
  limits.levelCount = static_cast<int32_t>(levels.size());
  for (const auto& gun : guns) limits.weapons.push_back(gun->ID);
  return limits;
}
}  // namespace

ProfileLimits ProfileLimits::FromTables() {
  if (GameTables::Loaded()) return limitsOf(GameTables::levels, GameTables::guns);
  if (!Engine::exists()) return {};
  // Only a ContentError is turned into default limits; any other exception reaches the caller.
  try {
    auto file = Engine::get().resources().require("AssetsBundle/Data", {".json"});
    GameDB db = GameDB::fromFile(file);
    return limitsOf(db.levels, db.guns);
  } catch (const ContentError& e) {
    // The game itself stops on broken tables; the profile keeps what the tables cannot judge.
    logInfo("profile checked without the game's tables: {}", e.what());
    return {};
  }
}

bool ProfileLimits::knowsWeapon(int32_t id) const {
  // Testing for empty first keeps a profile's weapons from being rejected just because the tables
  // could not be read.
  return weapons.empty() || std::find(weapons.begin(), weapons.end(), id) != weapons.end();
}

}  // namespace ws
