#pragma once
// An engine of its own with the engine's systems and the game core's shutdown, and a fresh data
// folder, for each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "GameWorld.h"
#include "core/Constant.h"
#include "core/GameCoreComponents.h"
#include "core/StringEncryption.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/setup/PlatformSetup.h"

namespace ws {

class GameCoreFixture : public test::GameWorld {
 protected:
  GameCoreFixture() : GameWorld("wildscope-tests") {}

  void compose(Engine& e) override {
    e.settings().set(Constant::kDataDirSetting, dataDir.string());
    PlatformSetup::startSystems(e);
  }

  std::filesystem::path dataFile() const { return dataDir / "Data"; }
  std::string fileText() const { return Files::readText(dataFile()).value_or("<no file>"); }
  std::string decipheredFile() const {
    return StringEncryption::TryDecrypt(fileText(), Constant::kDefaultSaveKey).value_or("<not enciphered>");
  }
  void writeFile(const std::string& text) const {
    std::ofstream(dataFile(), std::ios::binary) << text;
  }
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine->step(dt);
  }
  // Captured log lines that contain `text`.
  static int logLines(const std::string& text) {
    int n = 0;
    for (const auto& line : Log::captured()) n += line.find(text) != std::string::npos;
    return n;
  }
};

}  // namespace ws
