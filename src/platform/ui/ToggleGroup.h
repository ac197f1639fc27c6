#pragma once
// Keeps at most one of its toggles on; unless `allowSwitchOff`, exactly one once it starts.
#include <vector>

#include "platform/scene/Component.h"

namespace ws {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // Turns every other toggle of the group off (listeners hear of it when `notify`).
  void notifyToggleOn(Toggle& toggle, bool notify = true);
  bool anyTogglesOn() const;
  std::vector<Toggle*> activeToggles() const;
  void setAllTogglesOff(bool notify = true);
  const std::vector<Toggle*>& toggles() const { return toggles_; }

  void registerToggle(Toggle& toggle);
  void unregisterToggle(Toggle& toggle);
  void start() override;
  // With no switching off, turns the first toggle on if none is, and all but one off if more are.
  void ensureValidState();

 private:
  std::vector<Toggle*> toggles_;  // enabled toggles of the group; each removes itself when disabled
};

}  // namespace ws
