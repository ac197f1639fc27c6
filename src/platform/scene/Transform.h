#pragma once
// Position, rotation and scale of a game object within its parent, and the hierarchy.
// World placement is computed once after a change and kept until the object or one of its
// parents moves again, so reading it costs no walk up the parent chain.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/TransformChildren.h"
#include "platform/scene/TransformObserver.h"

namespace ws {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }

  Transform* parent() const { return parent_; }
  // Moves under `newParent` (nullptr: scene root). With `keepWorld` the world placement stays.
  void setParent(Transform* newParent, bool keepWorld = true);
  // Read from the child objects this object owns: the hierarchy has no other list.
  TransformChildren children() const;
  int childCount() const { return static_cast<int>(children().size()); }
  Transform* child(int index) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling() { setSiblingIndex(1 << 30); }
  // A direct child by name, or a path of names separated by '/' ("Get/Money").
  Transform* find(std::string_view path) const;
  Transform* root();
  bool isChildOf(const Transform* other) const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markMoved();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    markMoved();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    markMoved();
  }
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 degrees);

  Vec3 position() const { return world().position; }
  void setPosition(Vec3 p);
  Quat rotation() const { return world().rotation; }
  void setRotation(Quat q);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 degrees);
  Vec3 lossyScale() const { return world().scale; }
  // Grows whenever the world placement of this object may have changed (its own local values
  // or any parent's): equal counts mean the same placement.
  uint64_t changeCount() const { return changeCount_; }
  // Observers hear of every possible change of the world placement. An observer must be
  // removed before it goes.
  void addObserver(TransformObserver& observer);
  void removeObserver(TransformObserver& observer);
  // Tells the observers without moving: the object's layer, say, changed.
  void reportChange() {
    for (TransformObserver* o = observers_; o; o = o->next_) o->transformMoved();
  }

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  void setForward(Vec3 f);

  Mat4 localToWorld() const { return world().matrix; }
  Mat4 worldToLocal() const;
  Vec3 transformPoint(Vec3 p) const;
  Vec3 inverseTransformPoint(Vec3 p) const;
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

  void translate(Vec3 delta, bool worldSpace = false);
  void rotate(Vec3 eulerDegrees, bool worldSpace = false);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void lookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));

 private:
  friend class GameObject;
  friend class Engine;
  struct WorldPlacement {
    Mat4 matrix{1.0f};
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
  };

  void detach();
  void setParentLink(Transform* parent);
  const WorldPlacement& world() const {
    if (worldStale_) refreshWorld();
    return world_;
  }
  void refreshWorld() const;
  // The world placement of this object and of everything below it must be computed again.
  // A stale transform has only stale transforms below it, so the walk stops there.
  void markMoved();
  void markChildrenMoved();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable WorldPlacement world_;
  mutable bool worldStale_ = true;
  uint64_t changeCount_ = 0;
  TransformObserver* observers_ = nullptr;
};

}  // namespace ws
