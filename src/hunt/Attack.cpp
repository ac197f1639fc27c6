/*
 * Copies the walk's animation tuning once, at construction, with zero speed.
 */
#include "hunt/Attack.h"

#include "hunt/AINPC.h"

namespace ws {

Attack::Attack(ws::AniType type, ws::FSM& fsm, ws::AINPC& animal) : AniStatus(type, fsm, animal) {
  speed = 0;
  anispeed = animal.Walk.anispeed;
  anicount = animal.Walk.count;
}

}  // namespace ws
