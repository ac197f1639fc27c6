#pragma once
// Settings of the store service: the store's web page for the game, opened where the store app
// is missing.
namespace ws {

class Settings;

class StoreSettings {
 public:
  static constexpr const char* kWebPage = "storeWebPage";
  static constexpr const char* kDefaultWebPage = "https://play.google.com/store/apps/details?id=com.lorvik.com";

  // Declares every key with its default (declaring twice changes nothing).
  static void declare(Settings& settings);
};

}  // namespace ws
