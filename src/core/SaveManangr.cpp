/*
 * Holds the player's profile in memory, hands out the single instance and writes the profile on
 * pause and quit. On awake it makes a new save file when there is none and then reads it, so a
 * first run and a later one both go through GetPlayinfo. A file that cannot be read is moved aside
 * before a fresh profile is stored, and if the move fails, writing stays off.
 */
#include "core/SaveManangr.h"

#include <system_error>

#include "core/Constant.h"
#include "core/IOhelper.h"
#include "platform/core/Log.h"
#include "platform/runtime/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

SaveManangr* SaveManangr::_instance = nullptr;

SaveManangr* SaveManangr::Get() {
  if (_instance) return _instance;
  GameObject* go = Engine::get().createObject("SaveMananger");
  return go->addComponent<SaveManangr>();
}

void SaveManangr::awake() {
  hanlerData = HanlerData{};
  _instance = this;
  Constant::DeclareSettings(engine().settings());
  savePath_ = Constant::SavePaht();
  std::string error;
  if (!IOhelper::CreateDiretore(savePath_, &error)) cannotSave(error);
  std::error_code ec;
  if (!std::filesystem::exists(IOhelper::DataFile(savePath_), ec)) DataInitialize();
  GetPlayinfo();
  // These two offers may open once in every run of the game.
  PlayerInfo.isShowFis = false;
  PlayerInfo.GoogleInAppReview_show = false;
  engine().dontDestroyOnLoad(&gameObject());
}

void SaveManangr::onDestroy() {
  // Another instance may have taken over in its awake, and this one must not clear that pointer.
  if (_instance == this) _instance = nullptr;
}

void SaveManangr::onApplicationPause(bool) { SetPlayerInfo(); }

void SaveManangr::onApplicationQuit() { SetPlayerInfo(); }

bool SaveManangr::SetPlayerInfo() {
  // Blocked writes return false without another warning, since replaceUnreadable has already
  // logged the reason.
  if (writesBlocked_) return false;
  std::string error;
  if (IOhelper::SetData(savePath_, PlayerInfo, &error)) return true;
  cannotSave(error);
  return false;
}

void SaveManangr::GetPlayinfo() {
  IOhelper::ReadResult read = IOhelper::GteData(savePath_);
  switch (read.kind) {
    case IOhelper::ReadResult::Kind::Loaded:
      PlayerInfo = std::move(read.data);
      break;
    case IOhelper::ReadResult::Kind::Missing:
      break;  // nothing was ever written (the folder is unwritable): keep what is in memory
    case IOhelper::ReadResult::Kind::Unreadable:
      replaceUnreadable(read.problem);
      break;
  }
}

void SaveManangr::DataInitialize() {
  PlayerInfo = ws::PlayerInfo{};
  SetPlayerInfo();
}

void SaveManangr::replaceUnreadable(const std::string& problem) {
  std::filesystem::path file = IOhelper::DataFile(savePath_);
  std::string stamp = engine().system<Clock>().now().toFileStamp();
  std::filesystem::path aside = savePath_ / ("Data.unreadable-" + stamp);
  std::error_code ec;
  // Renaming onto an existing file could replace it, so a taken name gets -2, then -3 and so on
  // until one is free.
  for (int n = 2; std::filesystem::exists(aside, ec); ++n)
    aside = savePath_ / ("Data.unreadable-" + stamp + "-" + std::to_string(n));
  // The rename resets ec, so the check below sees only the result of the move and not that of
  // exists.
  std::filesystem::rename(file, aside, ec);
  PlayerInfo = ws::PlayerInfo{};
  if (ec) {
    writesBlocked_ = true;
    saveFailed_ = true;
    logWarning("profile {} is unreadable ({}) and cannot be moved aside ({}); playing with a new profile "
               "that will not be saved",
               file.string(), problem, ec.message());
    return;
  }
  logWarning("profile {} is unreadable ({}); kept it as {} and started a new profile", file.string(), problem,
             aside.string());
  // Reached only once the old file has been moved, so this write cannot replace it.
  SetPlayerInfo();
}

void SaveManangr::cannotSave(const std::string& why) {
  if (saveFailed_) return;
  saveFailed_ = true;
  logWarning("progress cannot be saved: {}", why);
}

}  // namespace ws
