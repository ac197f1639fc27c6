/*
 * Enforces the single-choice rule over the toggles registered with it, in registration order. It
 * works together with Toggle::set(), which calls notifyToggleOn() and is called back for the
 * toggles to turn off.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace ws {

void ToggleGroup::registerToggle(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::unregisterToggle(Toggle& toggle) {
  toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), &toggle), toggles_.end());
}

void ToggleGroup::notifyToggleOn(Toggle& toggle, bool notify) {
  // Works on a copy, because listeners may enable or disable toggles and so change toggles_. The
  // chosen toggle must already be on, or the last one turned off would switch itself on again.
  std::vector<Toggle*> others = toggles_;
  for (Toggle* t : others)
    if (t != &toggle && t->isOn()) {
      if (notify)
        t->setIsOn(false);
      else
        t->setIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::anyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles_)
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff;
  // Lifted for the loop, since otherwise Toggle::set() would turn the last toggle back on.
  allowSwitchOff = true;
  std::vector<Toggle*> all = toggles_;
  for (Toggle* t : all) {
    if (notify)
      t->setIsOn(false);
    else
      t->setIsOnWithoutNotify(false);
  }
  allowSwitchOff = keep;
}

void ToggleGroup::start() { ensureValidState(); }

void ToggleGroup::ensureValidState() {
  if (toggles_.empty()) return;
  std::vector<Toggle*> on = activeToggles();
  if (on.empty()) {
    if (!allowSwitchOff) toggles_.front()->setIsOn(true);
    return;
  }
  // The toggle registered first among those on wins.
  if (on.size() > 1) notifyToggleOn(*on.front());
}

}  // namespace ws
