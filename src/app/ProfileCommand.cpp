#include "app/ProfileCommand.h"

#include <ctime>
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/GameModules.h"
#include "core/Constant.h"
#include "core/IOhelper.h"
#include "core/SaveManangr.h"
#include "core/StringEncryption.h"
#include "platform/core/Files.h"
#include "platform/scene/Engine.h"

namespace ws {

namespace {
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
  std::filesystem::path file = IOhelper::DataFile(Constant::SavePaht());
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    std::cout << "No profile yet: " << file.string() << " does not exist (the game makes one when it starts)."
              << std::endl;
    return 0;
  }
  auto text = Files::readText(file);
  auto plain = text ? StringEncryption::TryDecrypt(*text, Constant::DussecretKey()) : std::nullopt;
  if (!plain) {
    std::cerr << "The profile " << file.string() << " cannot be read: it is not enciphered with the save key."
              << std::endl;
    return 1;
  }
  // In the file's own key order.
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(*plain, nullptr, false);
  if (json.is_discarded()) {
    std::cerr << "The profile " << file.string() << " cannot be read: its text is not JSON." << std::endl;
    return 1;
  }
  std::cout << json.dump(2) << std::endl;
  return 0;
}

int ProfileCommand::reset() {
  Engine engine;
  GameModules::prepare(engine, app_, true);
  std::filesystem::path file = IOhelper::DataFile(Constant::SavePaht());
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::filesystem::path kept = file.string() + ".before-reset-" + timeStamp();
    std::filesystem::rename(file, kept, ec);
    if (ec) {
      std::cerr << "The profile " << file.string() << " cannot be moved aside (" << ec.message()
                << "); nothing was changed." << std::endl;
      return 1;
    }
    std::cout << "The old profile is kept as " << kept.string() << std::endl;
  }
  SaveManangr* owner = SaveManangr::Get();
  if (!owner->canSave()) {
    std::cerr << "A new profile could not be written to " << file.string() << std::endl;
    return 1;
  }
  std::cout << "A new profile is at " << file.string() << std::endl;
  return 0;
}

}  // namespace ws
