#include "app/GameSetup.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/setup/PlatformSetup.h"
#include "hunt/HuntComponents.h"
#include "services/AdMgrComponents.h"
#include "services/RatingComponents.h"
#include "services/ServicesComponents.h"
#include "ui/home/HomeComponents.h"
#include "ui/home/PanelComponents.h"
#include "ui/home/SettingsComponents.h"
#include "ui/ingame/InGameComponents.h"
#include "weapons/WeaponsComponents.h"
#include "util/UtilComponents.h"
#include "audio/GameAudioComponents.h"
#include "audio/PlaySoundScript.h"
#include "core/Constant.h"
#include "core/GameCoreComponents.h"
#include "core/HuntMode.h"
#include "core/PlayerSettings.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/services/AdsSettings.h"
#include "platform/services/StoreSettings.h"
#include "platform/ui/FontLibrary.h"

namespace ws {

void GameSetup::declareSettings(Engine& engine) {
  Settings& s = engine.settings();
  FontLibrary::declareSettings(s);
  StoreSettings::declare(s);
  AdsSettings::declare(s);
  // Where the game keeps its files is the command line's or the XDG folders': a settings file
  // naming them is told that they are not its keys.
  s.declareInternal("dataDir", "");
  s.declareInternal("stateDir", "");
  s.declare("audioDevice", "");  // a name of --list-audio-devices; empty: the default device
  s.declare("attributionDevKey", "");
  s.declare("attributionAppId", "");
  s.declare("attributionDebug", false);
  s.declare("attributionConversionData", false);
  Constant::DeclareSettings(s);
  HuntMode::Declare(s);
  PlayerSettings::Declare(s);
}

void GameSetup::registerAllComponents(Engine& engine) {
  ComponentRegistry& r = engine.registry();
  // Engine types first: game types may take over their fields.
  PlatformSetup::registerComponents(r);
  registerGameCoreComponents(r);
  registerGameAudioComponents(r);
  registerUtilComponents(r);
  registerHuntComponents(r);
  registerWeaponsComponents(r);
  registerInGameComponents(r);
  registerHomeComponents(r);
  registerPanelComponents(r);
  registerServicesComponents(r);
  registerAdMgrComponents(r);
  registerRatingComponents(r);
  registerSettingsComponents(r);
  // Animator controller files may play sounds on entering a state.
  PlaySoundScript::Register(engine);
}

void GameSetup::prepare(Engine& engine, const GameOptions& options) {
  declareSettings(engine);
  const std::filesystem::path settingsFile =
      options.settingsFile.empty() ? Paths::settingsFile() : std::filesystem::path(options.settingsFile);
  if (settingsFile.empty()) logWarning("HOME is not set and XDG_CONFIG_HOME is not an absolute path: no settings file is read");
  if (options.settingsFile != "-" && !settingsFile.empty()) engine.settings().load(settingsFile);
  engine.settings().set("dataDir", Paths::dataDir(options.dataDir).string());
  engine.settings().set("stateDir", Paths::stateDir(options.dataDir).string());
  engine.settings().reportUnknownKeys();
  HuntMode::Read(engine.settings());  // a bad value is reported once, at start
  PlayerSettings::Load(engine.settings());
  engine.random().seed(options.seed);
  engine.scenes().setDeterministic(options.deterministic);
  PlatformSetup::startSystems(engine);
  registerAllComponents(engine);
  // Baked navigation meshes are kept (beside the build, or in the user's cache), keyed by the ground's content.
  if (const std::filesystem::path cache = Paths::cacheDir(); !cache.empty())
    engine.system<NavigationSystem>().setCacheFolder(cache / "navcache");
  std::filesystem::path scenes = Paths::assetsDir() / "Scenes";
  if (std::filesystem::is_directory(scenes)) engine.scenes().registerFolder(scenes);
}

}  // namespace ws
