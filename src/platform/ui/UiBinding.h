#pragma once
// One call bound in content to a control's event: the object it acts on, the call's name (see
// UiActions) and an optional fixed argument (otherwise the event's own value is passed).
//   {"target": "Panels/Shop", "call": "setActive"}        shows the panel while a toggle is on
//   {"target": "Panels/Shop", "call": "setActive", "value": false}
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

namespace ws {

class GameObject;
class Engine;

struct UiBinding {
  Ref<GameObject> target;
  std::string call;
  Json value;  // null: the event's value

  // Runs each binding in order; a binding whose target is gone is skipped.
  static void invokeAll(Engine& engine, const std::vector<UiBinding>& bindings, const Json& eventValue);
  // Logs an error for each binding naming a call that is not known, with the control's object
  // and field. (Content may be read on the loader's thread, so calls are checked when the
  // control wakes, on the main thread.)
  static void checkAll(Engine& engine, const std::vector<UiBinding>& bindings, const GameObject& owner,
                       const char* field);
};

template <>
struct FieldCodec<UiBinding> {
  static void read(const Json& j, UiBinding& out, LoadContext& c, const std::string& p);
  static Json write(const UiBinding& b);
  static void copy(const UiBinding& from, UiBinding& to, const CloneContext& c) {
    FieldCodec<Ref<GameObject>>::copy(from.target, to.target, c);
    to.call = from.call;
    to.value = from.value;
  }
};

}  // namespace ws
