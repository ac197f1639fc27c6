/*
 * Shows the saved profile or puts a new one in its place. Both commands prepare the engine first
 * and then work out the profile's path from the save folder. Showing passes what was read to
 * ProfileReport, while resetting moves the old file aside before it turns to SaveManager.
 */
#include "app/ProfileCommand.h"

#include <ctime>
#include <filesystem>
#include <iostream>

#include "app/GameModules.h"
#include "app/ProfileReport.h"
#include "core/Constant.h"
#include "core/IOhelper.h"
#include "core/SaveManager.h"
#include "platform/core/Files.h"
#include "platform/scene/Engine.h"

namespace ws {

namespace {
// Local time down to the second, so two calls within one second give the same text.
std::string timeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}
}  // namespace

int ProfileCommand::show() {
  Engine engine;
  GameModules::prepare(engine, app_, true);
  const std::filesystem::path folder = Constant::SavePaht();
  const std::filesystem::path file = IOhelper::DataFile(folder);
  std::error_code ec;
  // The link itself is checked, not its target, so a link pointing nowhere still counts as a
  // profile.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
    std::cout << "No profile yet: " << file.string() << " does not exist (the game makes one when it starts)."
              << std::endl;
    return 0;
  }
  // Read as the game reads it, and nothing is written.
  return ProfileReport::write(IOhelper::GteData(folder), file, std::cout, std::cerr);
}

int ProfileCommand::reset() {
  Engine engine;
  GameModules::prepare(engine, app_, true);
  std::filesystem::path file = IOhelper::DataFile(Constant::SavePaht());
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
    std::string error;
    // A failed move ends the command here, before SaveManager is asked for below, so the old
    // profile stays in use.
    auto kept = IOhelper::KeepAside(file, ".before-reset-" + timeStamp(), &error);
    if (!kept) {
      std::cerr << "The profile " << file.string() << " cannot be moved aside (" << error << "); nothing was changed."
                << std::endl;
      return 1;
    }
    std::cout << "The old profile is kept as " << kept->string() << std::endl;
  }
  SaveManager* owner = SaveManager::Get();
  if (!owner->canSave()) {
    std::cerr << "A new profile could not be written to " << file.string() << std::endl;
    return 1;
  }
  std::cout << "A new profile is at " << file.string() << std::endl;
  return 0;
}

}  // namespace ws
