#pragma once
// Names of the analytics events the game sends and their parameter keys.
namespace ws {

struct AttributionEventNames {
  static constexpr const char* StartGame = "StartGame";
  static constexpr const char* Exit = "ExitGame";
  static constexpr const char* LEVEL_ACHIEVED = "af_level_achieved";
  static constexpr const char* LEVEL = "af_level";
  static constexpr const char* Rewared = "RewaredADS";
  static constexpr const char* Ad = "AdShow_Re";
  static constexpr const char* AdIns = "AdShow_Ins";
  static constexpr const char* Ads = "Ads";
};

}  // namespace ws
