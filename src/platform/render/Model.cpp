/*
 * Builds a model's child objects from its part list and finds their renderers by name. build()
 * finds or creates the child for each part, then overwrites its placement and renderer settings,
 * so a second run updates the same objects.
 */
#include "platform/render/Model.h"

#include <map>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

namespace {
Transform* childNamed(Transform& parent, const std::string& name) {
  for (Transform* t : parent.children())
    if (t->gameObject().name() == name) return t;
  return nullptr;
}
}  // namespace

void Model::awake() { build(); }

void Model::build() {
  std::map<std::string, Transform*> made;
  for (const ModelPart& p : parts.parts) {
    // Parts are handled in one pass, so a parent must come before its children; an unknown name
    // yields null here and falls back to the model itself.
    Transform* parent = p.parent.empty() ? &transform() : made[p.parent];
    if (!parent) parent = &transform();
    Transform* t = childNamed(*parent, p.name);
    if (!t) t = &engine().createObject(p.name, parent)->transform();
    t->setLocalPosition(p.position);
    t->setLocalEulerAngles(p.rotation);
    t->setLocalScale(p.scale);
    auto* r = t->gameObject().getComponent<MeshRenderer>();
    if (!r) r = t->gameObject().addComponent<MeshRenderer>();
    r->shape = p.mesh;
    r->color = p.color;
    r->lit = p.lit;
    r->alpha = p.alpha;
    made[p.name] = t;
  }
}

MeshRenderer* Model::part(const std::string& name) const {
  std::vector<Transform*> open{&transform()};
  while (!open.empty()) {
    Transform* t = open.back();
    open.pop_back();
    for (Transform* c : t->children()) {
      // A matching object without a MeshRenderer does not end the search; its children are still
      // visited.
      if (c->gameObject().name() == name)
        if (auto* r = c->gameObject().getComponent<MeshRenderer>()) return r;
      open.push_back(c);
    }
  }
  return nullptr;
}

}  // namespace ws
