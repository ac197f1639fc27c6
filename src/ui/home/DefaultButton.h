#pragma once
// Marks the button a panel offers first (START, Play, Collect): Enter presses it, as long as it
// is shown, clickable and nothing covers it (a panel or the input mask laid over it).
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace ws {

class DefaultButton : public Component {
 public:
  void update() override;

 private:
  bool Uncovered();

  Vec2 centre_{0};};

}  // namespace ws
