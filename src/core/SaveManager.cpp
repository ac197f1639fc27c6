/*
 * Holds the live profile and moves it between memory and the save file. At awake it prepares the
 * folder, writes a new profile if no file is there, and then loads; later saves go through
 * SetPlayerInfo. When saving fails the game plays on with the profile in memory, and the first
 * reason is kept for saveProblem.
 */
#include "core/SaveManager.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "core/Constant.h"
#include "core/IOhelper.h"
#include "platform/core/Log.h"
#include "platform/runtime/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

EngineSlot<SaveManager> SaveManager::_instance;

SaveManager* SaveManager::Get() {
  if (_instance) return _instance;
  GameObject* go = Engine::get().createObject("SaveMananger");
  return go->addComponent<SaveManager>();
}

void SaveManager::awake() {
  huntTuning = HuntTuning{};
  _instance = this;
  Constant::DeclareSettings(engine().settings());
  savePath_ = Constant::SavePaht();
  std::string error;
  if (!IOhelper::CreateDiretore(savePath_, &error))
    cannotSave(error);
  else if (::access(savePath_.c_str(), W_OK) != 0)
    cannotSave("the data folder " + savePath_.string() + " is read-only: nothing will be saved");
  else
    removeLeftoverTemporaries();
  // A link at the file's place (even one to nothing) is there: reading sets it aside.
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(IOhelper::DataFile(savePath_), ec))) DataInitialize();
  GetPlayinfo();
  // These two offers may open once in every run of the game.
  PlayerInfo.isShowFis = false;
  PlayerInfo.GoogleInAppReview_show = false;
  engine().dontDestroyOnLoad(&gameObject());
}

void SaveManager::onDestroy() {
  if (_instance == this) _instance = nullptr;
}

void SaveManager::onApplicationPause(bool) { SetPlayerInfo(); }

void SaveManager::onApplicationQuit() {
  if (SetPlayerInfo()) logInfo("profile written at quit");
}

bool SaveManager::SetPlayerInfo() {
  if (writesBlocked_) return false;
  std::string error;
  // The held reward goes into a copy, so repeated writes do not pile it up: with 100 gold and 40
  // held, each write stores 140 while memory stays at 100.
  ws::PlayerInfo stored = PlayerInfo;
  stored.CreditGold(heldReward_);
  if (IOhelper::SetData(savePath_, stored, &error)) return true;
  cannotSave(error);
  return false;
}

void SaveManager::GetPlayinfo() {
  IOhelper::ReadResult read = IOhelper::GteData(savePath_);
  switch (read.kind) {
    case IOhelper::ReadResult::Kind::Loaded:
      PlayerInfo = std::move(read.data);
      // The repairs are already in the loaded record; the file itself keeps the old values until
      // the next write.
      for (const std::string& repair : read.repairs)
        logWarning("profile {}: {}", IOhelper::DataFile(savePath_).string(), repair);
      break;
    case IOhelper::ReadResult::Kind::Missing:
      break;  // nothing was ever written (the folder is unwritable): keep what is in memory
    case IOhelper::ReadResult::Kind::Unreadable:
      replaceUnreadable(read.problem);
      break;
  }
}

// Replaces an earlier held amount rather than adding to it.
void SaveManager::HoldReward(int32_t gold) { heldReward_ = std::max(gold, 0); }

void SaveManager::CollectReward(int32_t gold) {
  // Cleared before the write, which would otherwise count it again: 100 gold, 40 held and 80
  // collected must store 180, not 220.
  heldReward_ = 0;
  PlayerInfo.CreditGold(gold);
  SetPlayerInfo();
}

void SaveManager::DataInitialize() {
  PlayerInfo = ws::PlayerInfo{};
  SetPlayerInfo();
}

void SaveManager::replaceUnreadable(const std::string& problem) {
  std::filesystem::path file = IOhelper::DataFile(savePath_);
  std::string stamp = engine().system<Clock>().now().toFileStamp();
  std::string error;
  // The old file has to be out of the way before the new profile is written at the end, or that
  // write would replace the only copy. If it cannot be moved, writesBlocked_ stops SetPlayerInfo
  // for the rest of the run.
  std::optional<std::filesystem::path> aside = IOhelper::KeepAside(file, ".unreadable-" + stamp, &error);
  PlayerInfo = ws::PlayerInfo{};
  if (!aside) {
    writesBlocked_ = true;
    saveFailed_ = true;
    saveProblem_ = "the unreadable profile " + file.string() + " cannot be moved aside (" + error + ")";
    logWarning("profile {} is unreadable ({}) and cannot be moved aside ({}); playing with a new profile "
               "that will not be saved",
               file.string(), problem, error);
    return;
  }
  logWarning("profile {} is unreadable ({}); kept it as {} and started a new profile", file.string(), problem,
             aside->string());
  SetPlayerInfo();
}

void SaveManager::removeLeftoverTemporaries() {
  // A save cut short (a kill, a power loss) leaves its temporary file; the profile itself is whole.
  const std::string prefix = IOhelper::DataFile(savePath_).filename().string() + ".tmp-";
  std::error_code ec;
  // With `ec`, a folder that cannot be opened gives an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(savePath_, ec)) {
    const std::string name = entry.path().filename().string();
    // Matches the prefix plus exactly six characters, as in "Data.tmp-a1B2c3". symlink_status does
    // not follow links, so a link of that name is left alone.
    if (name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0 &&
        entry.symlink_status(ec).type() == std::filesystem::file_type::regular)
      std::filesystem::remove(entry.path(), ec);
  }
}

void SaveManager::cannotSave(const std::string& why) {
  // Nothing resets the flag, so later failures stay silent and canSave remains false even if a
  // later write succeeds.
  if (saveFailed_) return;
  saveFailed_ = true;
  saveProblem_ = why;
  logWarning("progress cannot be saved: {}", why);
}

}  // namespace ws
