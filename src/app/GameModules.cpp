#include "app/GameModules.h"

#include "core/GameSetup.h"
#include "hunt/HuntComponents.h"
#include "platform/scene/Engine.h"
#include "services/AdMgrComponents.h"
#include "services/RatingComponents.h"
#include "ui/home/HomeComponents.h"
#include "ui/home/PanelComponents.h"
#include "ui/ingame/InGameComponents.h"
#include "weapons/WeaponsComponents.h"

namespace ws {

void GameModules::prepare(Engine& engine, const AppOptions& options, bool deterministic) {
  GameOptions game;
  game.dataDir = options.dataDir;
  game.deterministic = deterministic;
  game.seed = options.seed;
  GameSetup::prepare(engine, game);
  registerMissing(engine);
}

void GameModules::registerMissing(Engine& engine) {
  ComponentRegistry& r = engine.registry();
  if (!r.find("Home")) registerHomeComponents(r);
  if (!r.find("ShopPanel")) registerPanelComponents(r);
  if (!r.find("WaveManager")) registerHuntComponents(r);
  if (!r.find("SniperScriptLPFP")) registerWeaponsComponents(r);
  if (!r.find("GameUI")) registerInGameComponents(r);
  if (!r.find("AdMgr")) registerAdMgrComponents(r);
  if (!r.find("GoogleInAppReview")) registerRatingAndToolsComponents(r);
}

}  // namespace ws
