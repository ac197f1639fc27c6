/*
 * Reads materials from content and writes them back. A field holding a string goes through
 * loadResource, whose cache lets fields naming the same path share one instance, while an inline
 * object gets a new material from fromJson. Both routes parse with fromJson, so a resource file
 * and an inline object accept the same keys.
 */
#include "platform/render/Material.h"

#include "platform/scene/Resources.h"

namespace ws {

std::shared_ptr<Material> Material::fromJson(const Json& j, LoadContext& c, const std::string& p) {
  if (!j.is_object()) c.fail(p, "a material object (color, lit, alpha)");
  // Keys that are absent keep the defaults of the struct.
  auto m = std::make_shared<Material>();
  for (auto& [key, value] : j.items()) {
    if (key == "color")
      FieldCodec<Vec4>::read(value, m->color, c, p + "/color");
    else if (key == "lit")
      FieldCodec<bool>::read(value, m->lit, c, p + "/lit");
    else if (key == "alpha")
      FieldCodec<bool>::read(value, m->alpha, c, p + "/alpha");
    else if (key == "name")
      FieldCodec<std::string>::read(value, m->name, c, p + "/name");
    else
      c.fail(p + "/" + key, "a material key (color, lit, alpha or name)");
  }
  return m;
}

std::shared_ptr<Material> Material::loadResource(Resources& resources, const std::string& path) {
  // The prefix keeps material entries apart from other entries cached under the same path.
  return resources.cached<Material>("material:" + path, [&] {
    auto file = resources.require(path, {".json"});
    // The file gets its own context, so errors inside it name that file and not the one that
    // refers to it.
    LoadContext ctx;
    ctx.file = file.string();
    ctx.resources = &resources;
    auto m = fromJson(Files::readJson(file), ctx, "");
    // toJson writes a named material as its name alone, so with the path as name it reads back as
    // this same resource.
    if (m->name.empty()) m->name = path;
    return m;
  });
}

Json Material::toJson() const {
  if (!name.empty()) return Json(name);
  return Json{{"color", {color.r, color.g, color.b, color.a}}, {"lit", lit}, {"alpha", alpha}};
}

void FieldCodec<std::shared_ptr<Material>>::read(const Json& j, std::shared_ptr<Material>& out, LoadContext& c,
                                                 const std::string& p) {
  // Cleared first, so a JSON null leaves the field without a material.
  out.reset();
  if (j.is_null()) return;
  if (j.is_string()) {
    if (!c.resources) c.fail(p, "a material, but this file is read without resources");
    // An error from the material file is reported again at the field that named it, with the
    // original message inside.
    try {
      out = Material::loadResource(*c.resources, j.get<std::string>());
    } catch (const ContentError& e) {
      c.fail(p, "a material resource path (" + std::string(e.what()) + ")");
    }
    return;
  }
  out = Material::fromJson(j, c, p);
}

}  // namespace ws
