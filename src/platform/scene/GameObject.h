/*
 * Holds a node's own state and answers typed searches over the object tree. A search tests
 * components with dynamic_cast, so asking for a base class also finds its subclasses, and goes
 * down through the transform's children or up through its parents. Components awaiting destruction
 * stay in the list, but the searches pass over them.
 */
#pragma once
// A named node of a scene with a tag, a layer, an active flag, a transform and components.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Hooks.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace ws {

class Engine;
struct Scene;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) {
    // Clamps to 0..31: -3 becomes 0 and 40 becomes 31. The transform is told even when the layer
    // stays the same.
    layer_ = l < 0 ? 0 : (l > 31 ? 31 : l);
    transform_.reportChange();
  }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  // The scene it belongs to; nullptr for a template's prototype, which never runs.
  Scene* scene() const { return scene_; }
  bool isLive() const { return scene_ != nullptr; }
  Engine& engine() const;

  template <class T>
  T* addComponent();
  // Adds a component made elsewhere (the registry's factory); `hooks` from hookMaskOf<T>().
  Component* addComponent(std::shared_ptr<Component> c, uint32_t hooks, const ComponentType* type);

  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;

  // Unlike getComponents, this includes components whose destruction is pending, so callers that
  // care must check isDestroyPending themselves.
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  void adoptScene(Scene* s, Engine* e);
  void setParentImpl(Transform* newParent, bool keepWorld);
  std::shared_ptr<GameObject> takeOwnership();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  // Built before the scene, engine, component and child members below, so its constructor must not
  // use them through the reference; as a member it is also destroyed after them.
  Transform transform_{*this};
  Scene* scene_ = nullptr;
  Engine* engine_ = nullptr;
  std::vector<std::shared_ptr<Component>> components_;
  // Children are owned by their parent, roots by their scene (or their template). This is the
  // one list of the hierarchy; the transform reads its children from it.
  std::vector<std::shared_ptr<GameObject>> ownedChildren_;
};

template <class T>
T* GameObject::addComponent() {
  auto c = std::make_shared<T>();
  // Taken before the move, which leaves `c` empty.
  T* raw = c.get();
  // The mask is worked out here, where T is still known: a type overriding only update and start
  // gives 1 + 8 = 9.
  addComponent(std::move(c), hookMaskOf<T>(), nullptr);
  return raw;
}

template <class T>
T* GameObject::getComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyPending()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyPending()) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  // Checked again at each level of the recursion, so an inactive child hides its whole subtree
  // while its siblings are still searched.
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (Transform* ch : transform_.children())
    if (auto* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

// Parent before children, depth-first: for A with children B and C, and D under B, the order is A,
// B, D, C.
template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : getComponents<T>()) out.push_back(t);
  for (Transform* ch : transform_.children())
    for (T* t : ch->gameObject().getComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
  // Starts at this object itself and never checks the active flag, so inactive ancestors match
  // too.
  for (const Transform* t = &transform_; t; t = t->parent())
    if (auto* c = t->gameObject().getComponent<T>()) return c;
  return nullptr;
}

// Defined here because the body needs GameObject complete. The owner is not checked for null, so
// it must be set before the call.
template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

}  // namespace ws
