#pragma once
// Counts what happens to the animals of the current hunt by looking at them once a frame: how
// many there were, how many hits they took (one per animal per frame, so a shotgun's pellets in
// one animal are one hit) and how many died. Used by the bots and by replays to sum up a hunt.
#include <utility>
#include <vector>

#include "platform/scene/Ref.h"

namespace ws {

class AINPC;

class HuntTally {
 public:
  // Looks at the wave manager's animals; call once a frame while the hunt is on.
  void look();
  void clear() { *this = HuntTally{}; }

  int animals() const { return animals_; }
  int hits() const { return hits_; }
  int kills() const { return kills_; }

 private:
  std::vector<std::pair<Ref<AINPC>, float>> seen_;  // every animal seen, with its hit points then
  int animals_ = 0, hits_ = 0, kills_ = 0;
};

}  // namespace ws
