#pragma once
// Owner of the player's profile: loads it (or starts a new one) when first asked for, and writes
// it to the save file when the app pauses, resumes or quits, and at every gain (a level's
// result, gold, a purchase, an upgrade, a reward) so that a crash loses at most the hunt in
// progress. Every part of the game reads and changes the one record SaveManager::Get()->PlayerInfo
// in place.
#include <filesystem>
#include <string>

#include "core/HuntTuning.h"
#include "core/PlayerInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/EngineSlot.h"

namespace ws {

class SaveManager : public Component {
 public:
  // The instance; made on an object "SaveMananger" when there is none.
  static SaveManager* Get();
  // The instance, or nullptr; never makes one.
  static SaveManager* Find() { return _instance; }

  ws::PlayerInfo PlayerInfo;
  ws::HuntTuning huntTuning;

  // Write the profile; false when it could not be written (said once per run in the log).
  bool SetPlayerInfo();
  bool ManualSave() { return SetPlayerInfo(); }
  // Replaces the profile with the one in the save file.
  void GetPlayinfo();
  // Gold won on the result panel but not collected yet: every write counts it in, so quitting
  // before the collect keeps it. Collecting credits `gold` (the reward, doubled or not) and writes.
  void HoldReward(int32_t gold);
  void CollectReward(int32_t gold);
  int32_t heldReward() const { return heldReward_; }
  // Replaces the profile with a new one and writes it.
  void DataInitialize();

  // False once progress could not be written in this run.
  bool canSave() const { return !saveFailed_; }
  // Why progress could not be written (the first time it could not); empty while it can.
  const std::string& saveProblem() const { return saveProblem_; }
  const std::filesystem::path& savePath() const { return savePath_; }

  void awake() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;
  void onDestroy() override;

 private:
  static EngineSlot<SaveManager> _instance;
  // Moves an unreadable save file aside and starts a new profile in its place.
  void replaceUnreadable(const std::string& problem);
  void cannotSave(const std::string& why);
  void removeLeftoverTemporaries();

  std::filesystem::path savePath_;
  bool saveFailed_ = false;
  std::string saveProblem_;
  bool writesBlocked_ = false;  // an unreadable file that could not be moved aside stays untouched
  int32_t heldReward_ = 0;
};

}  // namespace ws
