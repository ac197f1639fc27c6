/*
 * Maps call names to functions that act on an object, starting with the built-in ones for
 * visibility. Adding a name again replaces its function, and names() comes out sorted because the
 * map is.
 */
#include "platform/ui/UiActions.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace ws {

UiActions::UiActions() {
  // An argument that is neither boolean nor number, null included, hides the object.
  add("setActive", [](GameObject& go, const Json& arg) { go.setActive(truthy(arg)); });
  add("show", [](GameObject& go, const Json&) { go.setActive(true); });
  add("hide", [](GameObject& go, const Json&) { go.setActive(false); });
  add("toggleActive", [](GameObject& go, const Json&) { go.setActive(!go.activeSelf()); });
}

void UiActions::add(const std::string& name, Action action) { actions_[name] = std::move(action); }

std::vector<std::string> UiActions::names() const {
  std::vector<std::string> out;
  for (auto& [name, action] : actions_) out.push_back(name);
  return out;
}

void UiActions::invoke(const std::string& name, GameObject& target, const Json& argument) const {
  auto it = actions_.find(name);
  if (it == actions_.end()) {
    logError("interface call \"{}\" on {} is not known", name, target.name());
    return;
  }
  // A standard exception ends here, so one failing call doesn't keep a control's remaining
  // bindings from running.
  try {
    it->second(target, argument);
  } catch (const std::exception& e) {
    logError("interface call \"{}\" on {} failed: {}", name, target.name(), e.what());
  }
}

bool UiActions::truthy(const Json& argument) {
  if (argument.is_boolean()) return argument.get<bool>();
  if (argument.is_number()) return argument.get<double>() != 0;
  return false;
}

}  // namespace ws
