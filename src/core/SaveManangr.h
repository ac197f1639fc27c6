#pragma once
// Owner of the player's profile: loads it (or starts a new one) when first asked for, and writes
// it to the save file when the app pauses, resumes or quits. Every part of the game reads and
// changes the one record SaveManangr::Get()->PlayerInfo in place.
#include <filesystem>
#include <string>

#include "core/HanlerData.h"
#include "core/PlayerInfo.h"
#include "platform/scene/Component.h"

namespace ws {

class SaveManangr : public Component {
 public:
  // The instance; made on an object "SaveMananger" when there is none.
  static SaveManangr* Get();

  ws::PlayerInfo PlayerInfo;
  ws::HanlerData hanlerData;

  // Write the profile; false when it could not be written (said once per run in the log).
  bool SetPlayerInfo();
  bool ManualSave() { return SetPlayerInfo(); }
  // Replaces the profile with the one in the save file.
  void GetPlayinfo();
  // Replaces the profile with a new one and writes it.
  void DataInitialize();

  // False once progress could not be written in this run.
  bool canSave() const { return !saveFailed_; }
  const std::filesystem::path& savePath() const { return savePath_; }

  void awake() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;
  void onDestroy() override;

 private:
  static SaveManangr* _instance;
  // Moves an unreadable save file aside and starts a new profile in its place.
  void replaceUnreadable(const std::string& problem);
  void cannotSave(const std::string& why);

  std::filesystem::path savePath_;
  bool saveFailed_ = false;
  bool writesBlocked_ = false;  // an unreadable file that could not be moved aside stays untouched
};

}  // namespace ws
