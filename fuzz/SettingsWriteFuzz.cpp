// settings.json as the settings panel writes it on closing: whatever the file holds, the write
// neither blocks nor crashes, and when it writes, the panel's value is there and every other key of
// the file is kept as it stood.
#include <cstdint>
#include <cstdlib>

#include "FuzzFolder.h"
#include "platform/core/Files.h"
#include "platform/core/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ws::Log::init("off");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = ws::fuzz::writeInput("settings.json", data, size);
  const std::string before(reinterpret_cast<const char*>(data), size);
  ws::Settings settings;
  settings.declare("musicVolume", 0.8);
  settings.load(file);
  settings.set("musicVolume", 0.25);
  if (!settings.write({"musicVolume"})) {
    // A file it cannot keep every key of is left as it was.
    if (ws::Files::readText(file) != before) std::abort();
    return 0;
  }
  std::string problem;
  std::optional<std::string> text = ws::Files::readRegularFile(file, ws::Settings::kMaxFileBytes, &problem);
  if (!text) std::abort();
  const ws::Json written = ws::Files::parseJson(*text, file.string());
  if (!written.is_object() || written["musicVolume"] != 0.25) std::abort();
  if (before.find_first_not_of(" \t\r\n") == std::string::npos) return 0;  // an empty file held nothing
  const ws::Json old = ws::Files::parseJson(before, file.string());
  for (auto& [key, value] : old.items())
    if (key != "musicVolume" && written[key] != value) std::abort();
  return 0;
}
