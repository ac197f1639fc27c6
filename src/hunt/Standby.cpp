/*
 * Copies the Walk tuning into this state's speed, animation speed and variant count.
 */
#include "hunt/Standby.h"

#include "hunt/AINPC.h"

namespace ws {

Standby::Standby(ws::AniType type, ws::FSM& fsm, ws::AINPC& animal) : AniStatus(type, fsm, animal) {
  speed = animal.Walk.speed;
  anispeed = animal.Walk.anispeed;
  anicount = animal.Walk.count;
}

}  // namespace ws
