/*
 * Turns parsed content into object trees in two steps. Builder walks the JSON recursively,
 * creating objects, components and children and checking keys and types on the way. resolveAll
 * then runs the callbacks queued in the context, once the whole tree exists and ctx.resolve can
 * look up paths in it. buildTemplate and buildSceneRoots share both steps and differ in the outer
 * format and in how a reference path begins. Errors name the place in the document through the
 * path p, which grows with each level.
 */
#include "platform/scene/SceneLoader.h"

#include <set>

#include "platform/core/ContentError.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"

namespace ws {

namespace {

const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                           "scale", "components", "children", "template"};

struct Builder {
  Engine& engine;
  LoadContext& ctx;

  // Applies only the keys that are present, so an object cloned from a template keeps its own
  // values for the rest.
  void placement(const Json& j, const std::string& p, GameObject& go) {
    if (j.contains("name")) {
      if (!j["name"].is_string()) ctx.fail(p + "/name", "a string");
      go.setName(j["name"].get<std::string>());
    }
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) ctx.fail(p + "/tag", "a string");
      go.setTag(j["tag"].get<std::string>());
    }
    if (j.contains("layer")) {
      if (!j["layer"].is_number_integer() || j["layer"].get<int>() < 0 || j["layer"].get<int>() > 31)
        ctx.fail(p + "/layer", "an integer layer from 0 to 31");
      go.setLayer(j["layer"].get<int>());
    }
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) ctx.fail(p + "/active", "a boolean");
      go.setActive(j["active"].get<bool>());
    }
    Vec3 v;
    if (j.contains("position")) {
      FieldCodec<Vec3>::read(j["position"], v, ctx, p + "/position");
      go.transform().setLocalPosition(v);
    }
    if (j.contains("rotation")) {
      FieldCodec<Vec3>::read(j["rotation"], v, ctx, p + "/rotation");
      go.transform().setLocalEulerAngles(v);
    }
    if (j.contains("scale")) {
      FieldCodec<Vec3>::read(j["scale"], v, ctx, p + "/scale");
      go.transform().setLocalScale(v);
    }
  }

  void component(const Json& j, const std::string& p, GameObject& go) {
    if (!j.is_object()) ctx.fail(p, "a component object with a \"type\"");
    if (!j.contains("type") || !j["type"].is_string()) ctx.fail(p + "/type", "a component type name");
    std::string typeName = j["type"].get<std::string>();
    const ComponentType* t = ctx.registry->find(typeName);
    // This relies on ctx.fail not returning, since the next line dereferences t.
    if (!t) ctx.fail(p + "/type", "a known component type (\"" + typeName + "\" is not registered)");
    if (!t->create) ctx.fail(p + "/type", "a component type that content can create (\"" + typeName + "\")");
    auto c = t->create();
    // The object takes ownership before the fields are read; raw is used from here on because c
    // has been moved from.
    Component* raw = go.addComponent(std::move(c), t->hooks, t);
    for (auto& [key, value] : j.items()) {
      if (key == "type") continue;
      // Handled before the field lookup, so "enabled" works for each component type without being
      // listed among its fields.
      if (key == "enabled") {
        if (!value.is_boolean()) ctx.fail(p + "/enabled", "a boolean");
        raw->setEnabled(value.get<bool>());
        continue;
      }
      const FieldInfo* f = t->field(key);
      if (!f) {
        // List the type's field names in the error, so a misspelled key can be corrected from the
        // message alone.
        std::string known;
        for (auto& fi : t->fields) known += (known.empty() ? "" : ", ") + fi.name;
        ctx.fail(p + "/" + key, "a field of " + typeName + (known.empty() ? " (it has none)" : " (one of " + known + ")"));
      }
      f->read(*raw, value, ctx, p + "/" + key);
    }
  }

  // Builds one entry and, through recursion, everything below it. p is "" for a template's root,
  // so the type of the second component of its first child is reported as
  // "/children/0/components/1/type".
  std::shared_ptr<GameObject> object(const Json& j, const std::string& p) {
    if (!j.is_object()) ctx.fail(p, "an object entry");
    // Unknown keys fail before anything is created, so a typo is not silently ignored.
    for (auto& [key, value] : j.items())
      if (!kObjectKeys.count(key)) ctx.fail(p + "/" + key, "an object key (name, tag, layer, active, position, rotation, scale, components, children or template)");
    std::shared_ptr<GameObject> go;
    if (j.contains("template")) {
      if (!j["template"].is_string()) ctx.fail(p + "/template", "a template resource path");
      auto tpl = ctx.loadTemplate(j["template"].get<std::string>(), p + "/template");
      // Work on a clone, because the template's own tree is shared by everything that includes it
      // and the keys below change the object.
      go = engine.cloneDetached(tpl->root());
    } else {
      // This name stays if the entry has no "name".
      go = std::make_shared<GameObject>("GameObject");
    }
    placement(j, p, *go);
    if (j.contains("components")) {
      const Json& cs = j["components"];
      if (!cs.is_array()) ctx.fail(p + "/components", "an array of components");
      // Components are added to those a template brought along; an entry cannot change the fields
      // of a cloned component. Children are appended in the same way.
      for (size_t i = 0; i < cs.size(); ++i) component(cs[i], p + "/components/" + std::to_string(i), *go);
    }
    if (j.contains("children")) {
      const Json& ch = j["children"];
      if (!ch.is_array()) ctx.fail(p + "/children", "an array of objects");
      for (size_t i = 0; i < ch.size(); ++i) {
        auto kid = object(ch[i], p + "/children/" + std::to_string(i));
        kid->transform().setParent(&go->transform(), false);
      }
    }
    return go;
  }
};

void resolveAll(LoadContext& ctx) {
  // The size is read again on each step, so a callback queued by another callback still runs.
  for (size_t i = 0; i < ctx.deferred.size(); ++i) ctx.deferred[i]();
  ctx.deferred.clear();
}

}  // namespace

std::shared_ptr<GameObject> SceneLoader::buildTemplate(const Json& doc, const std::string& file) {
  LoadContext ctx;
  ctx.file = file;
  ctx.registry = &engine_.registry();
  ctx.resources = &engine_.resources();
  Builder b{engine_, ctx};
  auto root = b.object(doc, "");
  // Paths start below the root and leave out its name: "Arms/Camera" is searched from the root's
  // transform. An empty path or "." means the root itself.
  ctx.resolve = [root](const std::string& path) -> GameObject* {
    if (path.empty() || path == ".") return root.get();
    Transform* t = root->transform().find(path);
    return t ? &t->gameObject() : nullptr;
  };
  // Must come after ctx.resolve is set and the tree is complete, or references to objects later in
  // the file could not be found.
  resolveAll(ctx);
  return root;
}

std::vector<std::shared_ptr<GameObject>> SceneLoader::buildSceneRoots(const Json& doc, const std::string& file) {
  LoadContext ctx;
  ctx.file = file;
  ctx.registry = &engine_.registry();
  ctx.resources = &engine_.resources();
  if (!doc.is_object()) ctx.fail("", "a scene object with \"name\" and \"objects\"");
  for (auto& [key, value] : doc.items())
    if (key != "name" && key != "objects") ctx.fail("/" + key, "a scene key (name or objects)");
  // Only the presence and type of the name are checked here; SceneManager compares its value with
  // the scene requested.
  if (!doc.contains("name") || !doc["name"].is_string()) ctx.fail("/name", "the scene's name");
  if (!doc.contains("objects") || !doc["objects"].is_array()) ctx.fail("/objects", "an array of objects");
  Builder b{engine_, ctx};
  std::vector<std::shared_ptr<GameObject>> roots;
  const Json& objs = doc["objects"];
  for (size_t i = 0; i < objs.size(); ++i) roots.push_back(b.object(objs[i], "/objects/" + std::to_string(i)));
  // A scene has several roots, so the first segment picks one by name: "Rig/Arms/Camera" searches
  // root "Rig" for "Arms/Camera". If roots share a name, a longer path tries them in order until
  // one has the object, while a bare name gives the first. Capturing roots by reference works
  // because resolveAll runs before this function returns.
  ctx.resolve = [&roots](const std::string& path) -> GameObject* {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& r : roots)
      if (r->name() == first) {
        if (slash == std::string::npos) return r.get();
        Transform* t = r->transform().find(path.substr(slash + 1));
        if (t) return &t->gameObject();
      }
    return nullptr;
  };
  resolveAll(ctx);
  return roots;
}

}  // namespace ws
