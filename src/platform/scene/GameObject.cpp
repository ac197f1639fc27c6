/*
 * Moves objects through the scene tree and tells the engine when their effective activity changes.
 * Ownership sits in a parent's child list or in the scene's roots, so reparenting first takes the
 * shared pointer out of the old list, then puts it in the new one and passes scene and engine down
 * the subtree. Activation calls depend on the object being in a scene with its ancestors active.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace ws {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// A child may outlive its parent if something else shares it, so its link to this transform is
// cleared first.
GameObject::~GameObject() {
  for (auto& c : ownedChildren_) c->transform_.setParentLink(nullptr);
}

Engine& GameObject::engine() const { return engine_ ? *engine_ : Engine::get(); }

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().active_) return false;
  return true;
}

void GameObject::setActive(bool on) {
  if (active_ == on) return;
  // Under an inactive parent the flag is stored but the engine isn't called, because the effective
  // state stays off.
  bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy();
  active_ = on;
  if (!isLive() || !parentActive || isDestroyed()) return;
  if (on)
    engine().activateTree(*this);
  else
    engine().deactivateTree(*this);
}

Component* GameObject::addComponent(std::shared_ptr<Component> c, uint32_t hooks, const ComponentType* type) {
  Component* raw = c.get();
  // Owner, hooks and type are set before the engine sees the component.
  raw->owner_ = this;
  raw->hooks_ = hooks;
  raw->type_ = type;
  components_.push_back(std::move(c));
  if (engine_ || Engine::exists()) engine().components().add(*raw);
  if (isLive() && activeInHierarchy()) engine().awakeAndEnable(*raw);
  return raw;
}

void GameObject::adoptScene(Scene* s, Engine* e) {
  scene_ = s;
  engine_ = e;
  for (auto& c : ownedChildren_) c->adoptScene(s, e);
}

std::shared_ptr<GameObject> GameObject::takeOwnership() {
  std::shared_ptr<GameObject> self;
  if (Transform* p = transform_.parent()) {
    auto& own = p->gameObject().ownedChildren_;
    auto it = std::find_if(own.begin(), own.end(), [&](auto& o) { return o.get() == this; });
    if (it != own.end()) {
      // Copying the pointer before the erase keeps the object alive when the list held the last
      // reference.
      self = *it;
      own.erase(it);
    }
    transform_.detach();
  } else if (scene_) {
    auto& roots = scene_->roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& o) { return o.get() == this; });
    if (it != roots.end()) {
      self = *it;
      roots.erase(it);
    }
  }
  if (!self) self = std::static_pointer_cast<GameObject>(shared_from_this());
  return self;
}

void GameObject::setParentImpl(Transform* newParent, bool keepWorld) {
  if (newParent == transform_.parent()) return;
  if (newParent && newParent->isChildOf(&transform_)) return;  // would make a loop
  // World values are read while the old parent is still linked.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scale = transform_.lossyScale();
  bool wasActive = isLive() && activeInHierarchy();
  Scene* oldScene = scene_;
  std::shared_ptr<GameObject> self = takeOwnership();

  Scene* newScene = oldScene;
  Engine* newEngine = engine_;
  if (newParent) {
    GameObject& p = newParent->gameObject();
    p.ownedChildren_.push_back(self);
    transform_.setParentLink(newParent);
    newScene = p.scene_;
    newEngine = p.engine_;
  } else if (newScene) {
    newScene->roots.push_back(self);
  }
  if (newScene != oldScene) adoptScene(newScene, newEngine);

  if (keepWorld) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3(1);
    // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis keeps 6, avoiding
    // division by zero.
    for (int i = 0; i < 3; ++i) scale[i] = parentScale[i] != 0 ? scale[i] / parentScale[i] : scale[i];
    transform_.setLocalScale(scale);
  }
  bool nowActive = isLive() && activeInHierarchy();
  // Moving between two active places triggers neither call.
  if (nowActive && !wasActive) engine().activateTree(*this);
  if (wasActive && !nowActive && oldScene) Engine::get().deactivateTree(*this);
}

}  // namespace ws
