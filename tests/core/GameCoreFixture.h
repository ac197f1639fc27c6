#pragma once
// An engine of its own, a fresh data folder, and a clean event bus for each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/Constant.h"
#include "core/EventCenter.h"
#include "core/GameTables.h"
#include "core/StringEncryption.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/setup/PlatformSetup.h"

namespace ws {

class GameCoreFixture : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dataDir = std::filesystem::path(testing::TempDir()) / "wildscope-tests" / name;
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    EventCenter::Clear();
    engine = std::make_unique<Engine>();
    engine->settings().set(Constant::kDataDirSetting, dataDir.string());
    PlatformSetup::startSystems(*engine);
    Log::startCapture();
  }
  void TearDown() override {
    Log::stopCapture();
    engine.reset();
    EventCenter::Clear();
    GameTables::Clear();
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

  std::filesystem::path dataDir;
  std::unique_ptr<Engine> engine;
};

}  // namespace ws
