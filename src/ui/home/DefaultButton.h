#pragma once
// Marks the button a panel offers first (START, Play, Collect): Enter presses it, as long as it
// is shown, clickable and nothing covers it (a panel or the input mask laid over it). With `key`
// "escape" it marks a pop-up's close button instead: Escape closes the pop-up on top.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace ws {

class DefaultButton : public Component {
 public:
  std::string key = "return";  // the key's name, as the input system names keys

  void update() override;

 private:
  bool Uncovered();

  Vec2 centre_{0};
};

}  // namespace ws
