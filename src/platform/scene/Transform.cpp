/*
 * Derives world placement from local values and the parent chain, and answers questions about the
 * hierarchy. The local values are the source: setters that take world values convert them through
 * the parent, store the local result and end in markMoved(). That marks the subtree stale and
 * tells observers; the next read of a world value runs refreshWorld(), which brings the parents up
 * to date first.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

TransformChildren Transform::children() const { return TransformChildren(owner_->ownedChildren_); }

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children()[static_cast<size_t>(index)];
}

int Transform::siblingIndex() const {
  if (parent_) {
    auto& sib = parent_->owner_->ownedChildren_;
    return static_cast<int>(std::find_if(sib.begin(), sib.end(), [&](auto& s) { return s.get() == owner_; }) - sib.begin());
  }
  if (Scene* s = owner_->scene()) {
    for (size_t i = 0; i < s->roots.size(); ++i)
      if (s->roots[i].get() == owner_) return static_cast<int>(i);
  }
  return 0;
}

void Transform::setSiblingIndex(int index) {
  if (parent_) {
    auto& own = parent_->owner_->ownedChildren_;
    int cur = siblingIndex();
    // The index counts in the final order. Moving A to 2 in A, B, C, D leaves B, C, D, then
    // inserts at 2: B, C, A, D.
    index = std::clamp(index, 0, static_cast<int>(own.size()) - 1);
    // This copy keeps the object alive between the erase and the insert.
    auto keep = own[static_cast<size_t>(cur)];
    own.erase(own.begin() + cur);
    own.insert(own.begin() + index, keep);
    return;
  }
  if (Scene* s = owner_->scene()) {
    int cur = siblingIndex();
    index = std::clamp(index, 0, static_cast<int>(s->roots.size()) - 1);
    auto keep = s->roots[static_cast<size_t>(cur)];
    s->roots.erase(s->roots.begin() + cur);
    s->roots.insert(s->roots.begin() + index, keep);
  }
}

Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty parts are skipped: "Arms//Camera" equals "Arms/Camera", and an empty path returns this
    // transform.
    if (name.empty()) continue;
    const Transform* next = nullptr;
    // The first child of that name is final; a later sibling with the same name is not tried if
    // the rest of the path fails.
    for (auto& c : at->owner_->ownedChildren_)
      if (c->name() == name) {
        next = &c->transform_;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself here.
bool Transform::isChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
  owner_->setParentImpl(newParent, keepWorld);
}

void Transform::detach() {
  if (parent_) setParentLink(nullptr);
}

Vec3 Transform::localEulerAngles() const { return math::eulerAngles(localRotation_); }
void Transform::setLocalEulerAngles(Vec3 d) {
  localRotation_ = math::euler(d);
  markMoved();
}

void Transform::markMoved() {
  ++changeCount_;
  reportChange();
  // Two moves without a read between them raise this object's count twice but its children's once,
  // since they are already stale.
  if (worldStale_) return;
  worldStale_ = true;
  markChildrenMoved();
}

void Transform::markChildrenMoved() {
  for (auto& c : owner_->ownedChildren_) c->transform_.markMoved();
}

void Transform::addObserver(TransformObserver& observer) {
  // An observer has a single link, so it can be in one chain, once, at a time.
  observer.next_ = observers_;
  observers_ = &observer;
}

void Transform::removeObserver(TransformObserver& observer) {
  // `link` is the pointer that leads to the current observer, so removing the head needs no
  // special case. An observer not in the chain is left alone.
  for (TransformObserver** link = &observers_; *link; link = &(*link)->next_)
    if (*link == &observer) {
      *link = observer.next_;
      observer.next_ = nullptr;
      return;
    }
}

void Transform::setParentLink(Transform* parent) {
  parent_ = parent;
  ++changeCount_;
  reportChange();
  // Set without the early exit of markMoved(), so the children are always told of the new parent.
  worldStale_ = true;
  markChildrenMoved();
}

// Each value is computed from the parent's exactly as a walk up the chain would compute it.
void Transform::refreshWorld() const {
  Mat4 local = math::trs(localPosition_, localRotation_, localScale_);
  if (parent_) {
    const WorldPlacement& up = parent_->world();
    world_.matrix = up.matrix * local;
    // With an unrotated parent at (10,0,0) and scale 2, local (1,0,0) lands at (12,0,0).
    world_.position = Vec3(up.matrix * Vec4(localPosition_, 1));
    world_.rotation = glm::normalize(up.rotation * localRotation_);
    world_.scale = up.scale * localScale_;
  } else {
    world_.matrix = local;
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  worldStale_ = false;
}

// Inverted anew on each call; a zero scale in the chain leaves no inverse.
Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

void Transform::setPosition(Vec3 p) {
  localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1)) : p;
  markMoved();
}
void Transform::setRotation(Quat q) {
  // Undoing the parent's rotation first makes parent times local equal q again.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  markMoved();
}
Vec3 Transform::eulerAngles() const { return math::eulerAngles(rotation()); }
void Transform::setEulerAngles(Vec3 d) { setRotation(math::euler(d)); }
void Transform::setForward(Vec3 f) { setRotation(math::lookRotation(f, Vec3(0, 1, 0))); }

Vec3 Transform::transformPoint(Vec3 p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
Vec3 Transform::inverseTransformPoint(Vec3 p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }

void Transform::translate(Vec3 d, bool worldSpace) {
  // A local step is turned by the world rotation but not scaled, so its length stays in world
  // units.
  setPosition(position() + (worldSpace ? d : rotation() * d));
}
void Transform::rotate(Vec3 e, bool worldSpace) {
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  Quat q = math::euler(e);
  if (worldSpace)
    setRotation(q * rotation());
  else
    setLocalRotation(localRotation_ * q);
}
void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = math::angleAxis(degrees, axis);
  // The offset from the point is turned, then added back: 180 degrees about Y around the origin
  // takes (2,0,0) to (-2,0,0).
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}
void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 d = target - position();
  // A target at this very position gives no direction, so the rotation is kept.
  if (glm::length(d) > math::kEpsilon) setRotation(math::lookRotation(d, worldUp));
}

}  // namespace ws
