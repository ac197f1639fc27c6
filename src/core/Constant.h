#pragma once
// Names, tags, layers and places that several parts of the game share.
#include <filesystem>
#include <string>

#include "platform/anim/Animator.h"

namespace ws {

class Settings;

class Constant {
 public:
  // Animation parameter ids of the animal and weapon controllers, from their names.
  static inline const int Idel = Animator::stringToHash("Idel_ID");
  static inline const int Attack_id = Animator::stringToHash("Attack");
  static inline const int Attack_Tri = Animator::stringToHash("AttackTri");
  static inline const int Dead = Animator::stringToHash("Dead");
  static inline const int ColliderVector = Animator::stringToHash("ColliderVector");
  static inline const int Wait = Animator::stringToHash("Wait");
  static inline const int Draw = Animator::stringToHash("Draw");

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
