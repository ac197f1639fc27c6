#include "app/RunOutcome.h"

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SaveManager.h"
#include "platform/scene/Engine.h"
#include "ui/ingame/GameOver_UIPanel.h"

namespace ws {

void RunOutcome::look() {
  tally_.look();
  last_.kills = tally_.kills();
  // The result panel comes only after the level is over: no search for it before.
  GameManager* gm = GameManager::Get();
  auto* panel = gm->IsGameOver || resultTaken_ ? engine_.findObjectOfType<GameOver_UIPanel>() : nullptr;
  if (!panel) resultTaken_ = false;
  // Taken once a panel: on leaving it the game manager moves on to the next level.
  if (panel && panel->IsExit && !resultTaken_) {
    resultTaken_ = true;
    last_.level = gm->level;
    last_.score = gm->score;
    last_.stars = panel->starcount;
  }
}

Replay::Outcome RunOutcome::outcome(int frames) const {
  Replay::Outcome o = last_;
  o.frames = frames;
  const PlayerInfo& p = SaveManager::Get()->PlayerInfo;
  o.gold = p.gold;
  o.profile = p.ToJson();
  return o;
}

}  // namespace ws
