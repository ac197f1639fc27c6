#pragma once
// Names, tags, layers and places that several parts of the game share.
#include <filesystem>
#include <string>

namespace ws {

class Settings;

class Constant {
 public:
  // Animation parameters of the animal and weapon controllers.
  static inline const std::string Idel = "Idel_ID";
  static inline const std::string Attack_id = "Attack";
  static inline const std::string Attack_Tri = "AttackTri";
  static inline const std::string Dead = "Dead";
  static inline const std::string ColliderVector = "ColliderVector";
  static inline const std::string Wait = "Wait";
  static inline const std::string Draw = "Draw";

  static inline const std::string DataName = "/Data";
  static inline const std::string NpcTag = "Npc";
  static inline const std::string LightTag = "Light";
  static constexpr int Npclayer = 8;
  static inline const std::string HomeScene = "HomeScene";

  // The settings behind the values below, with their defaults.
  static inline const char* kDataDirSetting = "dataDir";
  static inline const char* kSaveKeySetting = "saveKey";
  static inline const char* kDefaultSaveKey = "58190176";
  static void DeclareSettings(Settings& settings);

  // The persistent data folder: setting "dataDir", else the XDG data folder.
  static std::filesystem::path SavePaht();
  // The key text of the profile cipher: setting "saveKey".
  static std::string DussecretKey();
};

}  // namespace ws
