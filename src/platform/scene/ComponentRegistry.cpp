/*
 * Finds the registered description of a component, dumps its fields as JSON, builds readable
 * object paths, and loads templates so that a failure is reported at the content that asked for
 * them.
 */
#include "platform/scene/ComponentRegistry.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace ws {

// The type set on the component comes first; otherwise its dynamic class is looked up, giving null
// when unregistered.
const ComponentType* ComponentRegistry::typeOf(const Component& c) const {
  if (c.type()) return c.type();
  return find(typeid(c));
}

Json ComponentRegistry::dump(const Component& c) const {
  Json out = Json::object();
  const ComponentType* t = typeOf(c);
  if (!t) {
    out["type"] = typeid(c).name();
    return out;
  }
  out["type"] = t->name;
  out["enabled"] = c.enabled();
  for (const FieldInfo& f : t->fields) out[f.name] = f.write(c);
  return out;
}

std::string componentTypeName(const ComponentRegistry* r, const std::type_info& t) {
  if (r)
    if (const ComponentType* ct = r->find(t)) return ct->name;
  return "component";
}

std::string objectPath(const GameObject& go) {
  std::string path = go.name();
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

std::shared_ptr<Template> LoadContext::loadTemplate(const std::string& path, const std::string& pointer) {
  if (!resources) fail(pointer, "no template here (templates cannot be loaded in this context)");
  try {
    return resources->loadTemplate(path);
  } catch (const ContentError& e) {
    // Only an error about this very file is pinned to the asking pointer; one from another file
    // passes on unchanged.
    if (e.file() == path) fail(pointer, "a template resource path (\"" + path + "\": " + e.expected() + ")");
    throw;
  }
}

}  // namespace ws
