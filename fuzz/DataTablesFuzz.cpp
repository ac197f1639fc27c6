// The game's tables ("AssetsBundle/Data"): any text is read or refused with a ContentError.
#include <cstdint>
#include <string>

#include "core/GameDB.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ws::Log::init("off");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    ws::GameDB::fromJson(ws::Files::parseJson(text, "Data.json"), "Data.json");
  } catch (const ws::ContentError&) {
  }
  return 0;
}
