#pragma once
// A scratch folder of the fuzzing process's own, where each input is written as the file under test,
// and the set-up the profile targets share.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/GameDB.h"
#include "core/GameTables.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/scene/Engine.h"

namespace ws::fuzz {

// The engine the game's tables live in, for the whole fuzzing run (libFuzzer calls every input on
// the thread that set it up).
inline Engine& fuzzEngine() {
  static Engine* const engine = new Engine();
  return *engine;
}

// Quiet logs and the shipped tables, so that levels and weapons are judged as in the game.
inline void useShippedTables() {
  Log::init("off");
  (void)fuzzEngine();
  GameTables::Use(std::make_shared<GameDB>(GameDB::fromFile(Paths::assetsDir() / "Resources" / "AssetsBundle" / "Data.json")));
}

inline const std::filesystem::path& scratchFolder() {
  static const std::filesystem::path folder = [] {
    auto dir = std::filesystem::temp_directory_path() / ("wildscope-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }();
  return folder;
}

inline std::filesystem::path writeInput(const std::string& name, const uint8_t* data, size_t size) {
  std::filesystem::path file = scratchFolder() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  return file;
}

}  // namespace ws::fuzz
