#pragma once
// What the game's test worlds share: a data folder of the running test's own, emptied first and
// removed after; the log captured while the test runs; and an engine made fresh for each test by
// the world's compose(). The engine's shutdown clears the game's static tables and event bus.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace ws::test {

// `group`/Suite.Test under the test temporary folder, empty.
inline std::filesystem::path freshTestFolder(const std::string& group) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/') c = '_';  // parameterised tests
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / group / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

class GameWorld : public ::testing::Test {
 protected:
  explicit GameWorld(std::string group) : group_(std::move(group)) {}

  // Makes a new engine ready as this world runs the game on `dataDir`.
  virtual void compose(Engine& engine) = 0;

  void SetUp() override {
    dataDir = freshTestFolder(group_);
    Log::startCapture();
    startEngine();
  }
  void TearDown() override {
    engine.reset();
    Log::stopCapture();
    std::filesystem::remove_all(dataDir);
  }

  // The next run of the game: a new engine on the same data folder.
  void startEngine() {
    engine.reset();
    engine = std::make_unique<Engine>();
    compose(*engine);
  }
  // A new engine and data folder, for the next row of a table of cases.
  void freshWorld() {
    TearDown();
    SetUp();
  }

  std::filesystem::path dataDir;
  std::unique_ptr<Engine> engine;

 private:
  std::string group_;
};

}  // namespace ws::test
