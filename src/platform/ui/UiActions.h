#pragma once
// The calls that content may bind to a control's event ("onClick": [{"target": "Panels/Shop",
// "call": "setActive", "value": true}]). Content names calls, it holds no code: the built-in
// ones are setActive (takes the event's value or the given one), show, hide and toggleActive;
// game modules add their own under names like "Home.ToggleAudio".
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Files.h"

namespace ws {

class GameObject;

class UiActions {
 public:
  using Action = std::function<void(GameObject& target, const Json& argument)>;

  UiActions();
  void add(const std::string& name, Action action);
  bool has(const std::string& name) const { return actions_.count(name) > 0; }
  std::vector<std::string> names() const;
  // Logs an error naming the call and the target when the call is unknown or fails.
  void invoke(const std::string& name, GameObject& target, const Json& argument) const;

  // A boolean argument: true, false, or a number other than zero.
  static bool truthy(const Json& argument);

 private:
  std::map<std::string, Action> actions_;
};

}  // namespace ws
