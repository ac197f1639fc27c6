/*
 * Describes component types to the rest of the engine. ComponentRegistry::add records a type under
 * its name and its C++ class and returns a builder; each field() call on that builder turns a
 * member pointer into three functions that read, write and copy the member through FieldCodec.
 * Code that holds only a Component& can then load, dump or clone it by walking the field list.
 */
#pragma once
// Every component type declares its type name and fields once; that one description serves
// loading from content files, cloning templates and the debug dump.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Hooks.h"

namespace ws {

class Component;

// The functions take the base Component and cast it down unchecked to the type the field was
// registered for, so use a FieldInfo only on components of that class or one derived from it.
struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, LoadContext&, const std::string& pointer)> read;
  std::function<Json(const Component&)> write;
  std::function<void(const Component& from, Component& to, const CloneContext&)> copy;
};

class ComponentType {
 public:
  std::string name;
  std::type_index type = typeid(void);
  uint32_t hooks = 0;
  // Empty when the class is abstract or has no default constructor; test it before calling.
  std::function<std::shared_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  const FieldInfo* field(const std::string& n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
};

class ComponentRegistry;

template <class T>
class ComponentTypeBuilder {
 public:
  ComponentTypeBuilder(ComponentRegistry& r, ComponentType& t) : registry_(r), type_(t) {}

  template <class F, class Owner>
  ComponentTypeBuilder& field(const std::string& name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    FieldInfo f;
    f.name = name;
    f.read = [member](Component& c, const Json& j, LoadContext& ctx, const std::string& ptr) {
      FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx, ptr);
    };
    f.write = [member](const Component& c) { return FieldCodec<F>::write(static_cast<const T&>(c).*member); };
    f.copy = [member](const Component& from, Component& to, const CloneContext& ctx) {
      FieldCodec<F>::copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, ctx);
    };
    type_.fields.push_back(std::move(f));
    return *this;
  }
  // Takes over the fields of an already registered base type.
  template <class Base>
  ComponentTypeBuilder& inherits();

 private:
  ComponentRegistry& registry_;
  ComponentType& type_;
};

class ComponentRegistry {
 public:
  template <class T>
  ComponentTypeBuilder<T> add(const std::string& name) {
    auto t = std::make_unique<ComponentType>();
    t->name = name;
    t->type = typeid(T);
    t->hooks = hookMaskOf<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      t->create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    ComponentType& ref = *t;
    if (byName_.count(name)) logWarning("component type \"{}\" is registered twice; the later one wins", name);
    // An earlier type of the same name stays in types_, so pointers to it, such as those kept by
    // components, remain valid; only lookups move to the new one.
    byName_[name] = t.get();
    byType_[typeid(T)] = t.get();
    types_.push_back(std::move(t));
    return ComponentTypeBuilder<T>(*this, ref);
  }
  const ComponentType* find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }
  const ComponentType* find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
  }
  template <class T>
  std::string nameOf() const {
    const ComponentType* t = find(typeid(T));
    return t ? t->name : std::string("component");
  }
  // The type description of a live component, by its dynamic type.
  const ComponentType* typeOf(const Component& c) const;
  Json dump(const Component& c) const;

 private:
  // Held by unique_ptr so that builders and both maps can keep plain pointers while the list
  // grows.
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, ComponentType*> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

// Appends copies of the fields Base has at this moment, so Base and its fields must be registered
// first; an unregistered Base adds nothing.
template <class T>
template <class Base>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::inherits() {
  const ComponentType* base = registry_.find(typeid(Base));
  if (base)
    for (const FieldInfo& f : base->fields) type_.fields.push_back(f);
  return *this;
}

}  // namespace ws
