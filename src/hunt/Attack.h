#pragma once
// Attacking the player. Built with every animal but never entered: the game's animals do not
// fight back.
#include "hunt/AniStatus.h"

namespace ws {

class Attack : public AniStatus {
 public:
  Attack(ws::AniType type, ws::FSM& fsm, ws::AINPC& animal);
};

}  // namespace ws
