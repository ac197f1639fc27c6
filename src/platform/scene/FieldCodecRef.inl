#pragma once
// Reference codecs need the full GameObject type.
#include "platform/scene/GameObject.h"

namespace ws {

std::string objectPath(const GameObject& go);

template <class T>
void FieldCodec<Ref<T>>::read(const Json& j, Ref<T>& out, LoadContext& c, const std::string& p) {
  out = Ref<T>();
  if (j.is_null()) return;
  if (!j.is_string()) c.fail(p, "a path to an object in this file, or null");
  std::string path = j.get<std::string>();
  Ref<T>* slot = &out;
  c.deferred.push_back([slot, path, p, &c] {
    GameObject* go = c.resolve(path);
    if (!go) c.fail(p, "a path to an object in this file (\"" + path + "\" names none)");
    if constexpr (std::is_same_v<T, GameObject>) {
      *slot = Ref<T>(go);
    } else {
      T* comp = go->getComponent<T>();
      if (!comp) c.fail(p, "a path to an object with a " + componentTypeName(c.registry, typeid(T)) +
                               " (\"" + path + "\" has none)");
      *slot = Ref<T>(comp);
    }
  });
}

template <class T>
Json FieldCodec<Ref<T>>::write(const Ref<T>& r) {
  T* t = r.get();
  if (!t) return Json();
  if constexpr (std::is_same_v<T, GameObject>)
    return objectPath(*t);
  else
    return objectPath(t->gameObject());
}

}  // namespace ws
