// settings.json as the game reads it at start: any file leaves every setting readable.
#include <cstdint>

#include "FuzzFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ws::Log::init("off");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::filesystem::path file = ws::fuzz::writeInput("settings.json", data, size);
  ws::Settings settings;
  settings.declare("saveKey", "58190176");
  settings.declare("volume", 1.0);
  settings.declare("fill", true);
  settings.load(file);
  settings.reportUnknownKeys();
  (void)settings.getString("saveKey");
  (void)settings.getNumber("volume");
  (void)settings.getBool("fill");
  return 0;
}
