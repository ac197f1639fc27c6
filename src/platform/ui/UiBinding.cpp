/*
 * Runs, checks, reads and writes the calls that content binds to control events. Reading tests
 * only the shape of a binding; whether its call exists is tested later by checkAll(), against the
 * names registered at that moment. invokeAll() hands each call to UiActions, which logs unknown or
 * failing ones.
 */
#include "platform/ui/UiBinding.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiSystem.h"

namespace ws {

void UiBinding::invokeAll(Engine& engine, const std::vector<UiBinding>& bindings, const Json& eventValue) {
  if (bindings.empty()) return;
  std::vector<UiBinding> now = bindings;  // a call may change the list
  UiActions& actions = engine.system<UiSystem>().actions();
  // The target is looked up when its turn comes, so an earlier call may have removed it. A fixed
  // `false` is not null and is passed as it is.
  for (const UiBinding& b : now)
    if (GameObject* target = b.target.get()) actions.invoke(b.call, *target, b.value.is_null() ? eventValue : b.value);
}

void UiBinding::checkAll(Engine& engine, const std::vector<UiBinding>& bindings, const GameObject& owner,
                         const char* field) {
  const UiActions& actions = engine.system<UiSystem>().actions();
  for (const UiBinding& b : bindings) {
    if (actions.has(b.call)) continue;
    std::string known;
    for (const std::string& n : actions.names()) known += (known.empty() ? "" : ", ") + n;
    logError("{}: {} binds the interface call \"{}\", which is not known (known calls: {})", objectPath(owner), field,
             b.call, known);
  }
}

void FieldCodec<UiBinding>::read(const Json& j, UiBinding& out, LoadContext& c, const std::string& p) {
  if (!j.is_object()) c.fail(p, "a binding {\"target\": path, \"call\": name, \"value\": optional}");
  // Unknown keys are reported, since a misspelt "value" would otherwise silently pass the event's
  // value instead.
  for (auto& [key, v] : j.items())
    if (key != "target" && key != "call" && key != "value") c.fail(p + "/" + key, "a binding key (target, call or value)");
  if (!j.contains("call") || !j["call"].is_string()) c.fail(p + "/call", "the name of an interface call");
  out.call = j["call"].get<std::string>();
  if (out.call.empty()) c.fail(p + "/call", "the name of an interface call");
  if (!j.contains("target")) c.fail(p + "/target", "a path to an object in this file");
  FieldCodec<Ref<GameObject>>::read(j["target"], out.target, c, p + "/target");
  // An explicit null reads the same as a missing value, which is why write() can leave null out.
  out.value = j.contains("value") ? j["value"] : Json();
}

Json FieldCodec<UiBinding>::write(const UiBinding& b) {
  Json out{{"target", FieldCodec<Ref<GameObject>>::write(b.target)}, {"call", b.call}};
  if (!b.value.is_null()) out["value"] = b.value;
  return out;
}

}  // namespace ws
