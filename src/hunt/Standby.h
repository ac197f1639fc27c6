#pragma once
// Standing still. Built with every animal but never entered: an animal in play is always
// wandering, fleeing or dead.
#include "hunt/AniStatus.h"

namespace ws {

class Standby : public AniStatus {
 public:
  Standby(ws::AniType type, ws::FSM& fsm, ws::AINPC& animal);
};

}  // namespace ws
