/*
 * Shows or replaces the saved profile from the command line. Both commands first prepare an engine
 * with the given options, then ask for the save folder and its data file, so the paths are the
 * ones the game itself would use. Both return 0 on success.
 */
#include "app/ProfileCommand.h"

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <iostream>

#include "app/TimeStamp.h"
#include "app/GameModules.h"
#include "app/ProfileReport.h"
#include "core/Constant.h"
#include "core/IOhelper.h"
#include "core/SaveManager.h"
#include "platform/core/Files.h"
#include "platform/scene/Engine.h"

namespace ws {

namespace {
// Why the game could not make a profile in `folder`, or empty when it can: the nearest folder
// that is there must be a folder the game may write.
std::string whyNoProfileCanBeMade(const std::filesystem::path& folder) {
  std::error_code ec;
  // Climbs until something exists: with /a there but /a/b/c missing, it stops at /a. The
  // comparison with the parent ends the climb at the root, and a relative path may run out to
  // empty, meaning the current folder.
  std::filesystem::path there = folder;
  while (!there.empty() && !std::filesystem::exists(there, ec) && there != there.parent_path()) there = there.parent_path();
  if (there.empty()) there = ".";
  if (!std::filesystem::is_directory(there, ec)) return there.string() + " is not a folder";
  if (::access(there.c_str(), W_OK) != 0) return there.string() + " cannot be written";
  return "";
}
}  // namespace

int ProfileCommand::show() {
  Engine engine;
  GameModules::prepare(engine, app_, true);
  const std::filesystem::path folder = Constant::SavePaht();
  const std::filesystem::path file = IOhelper::DataFile(folder);
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone still counts as a file
  // that is there.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
    const std::string cannot = whyNoProfileCanBeMade(folder);
    std::cout << "No profile yet: " << file.string() << " does not exist ("
              << (cannot.empty() ? "the game makes one when it starts" : "the game cannot make one: " + cannot) << ")."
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
    // The old file must be out of the way before SaveManager::Get() below; if it cannot be moved,
    // the command stops with the profile as it was.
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
