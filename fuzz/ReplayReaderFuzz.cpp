// A replay file as `play --replay` reads it: any file is a replay or one ReplayError, and a
// replay read is one the game can play (its profile loads, its frames end where it says).
#include <cstdint>
#include <cstdlib>

#include "FuzzFolder.h"
#include "app/ReplayReader.h"
#include "core/PlayerInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ws::fuzz::useShippedTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = ws::fuzz::writeInput("run.replay", data, size);
  ws::Replay replay;
  try {
    replay = ws::ReplayReader::read(file);
  } catch (const ws::ReplayError&) {
    return 0;
  }
  (void)ws::PlayerInfo::FromJson(replay.start.profile);  // throws (and so fails) if it does not load
  const int last = replay.outcome ? replay.outcome->frames : replay.frames.empty() ? 0 : replay.frames.rbegin()->first + 1;
  if (last < 0 || last > ws::Replay::kMaxFrames + 1) std::abort();
  if (!replay.frames.empty() && replay.outcome && replay.frames.rbegin()->first >= replay.outcome->frames) std::abort();
  return 0;
}
