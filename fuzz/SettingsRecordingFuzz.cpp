// settings.json as a recording keeps it: the settings the game uses (after its corrections) go
// into the replay's start line, and read back from it exactly, whatever the file held.
#include <cstdint>
#include <cstdlib>

#include "FuzzFolder.h"
#include "app/ReplayReader.h"
#include "app/ReplayWriter.h"
#include "core/HuntMode.h"
#include "core/PlayerInfo.h"
#include "core/PlayerSettings.h"
#include "platform/core/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ws::Log::init("off");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = ws::fuzz::writeInput("settings.json", data, size);
  ws::Settings settings;
  ws::HuntMode::Declare(settings);
  ws::PlayerSettings::Declare(settings);
  settings.load(file);
  ws::HuntMode::Read(settings);
  const ws::PlayerSettings used = ws::PlayerSettings::Load(settings);

  ws::Replay::Start start;
  start.settings = settings.values();
  start.profile = ws::PlayerInfo{}.ToJson();
  const std::filesystem::path replay = ws::fuzz::scratchFolder() / "settings.replay";
  ws::ReplayWriter writer;
  if (!writer.open(replay, start, nullptr)) std::abort();
  writer.finish({});
  ws::Replay read = ws::ReplayReader::read(replay);  // a ReplayError here is a finding

  // The replay's settings, corrected again, are the ones the recording used.
  ws::Settings replayed;
  ws::HuntMode::Declare(replayed);
  ws::PlayerSettings::Declare(replayed);
  replayed.loadFromJson(read.start.settings, "the recording's settings");
  ws::HuntMode::Read(replayed);
  const ws::PlayerSettings again = ws::PlayerSettings::Load(replayed);
  if (again.lookSensitivity != used.lookSensitivity || again.scopedSensitivity != used.scopedSensitivity ||
      again.invertLook != used.invertLook || again.huntMode != used.huntMode || again.musicVolume != used.musicVolume)
    std::abort();
  return 0;
}
