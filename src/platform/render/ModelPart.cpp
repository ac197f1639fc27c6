/*
 * Reads model parts from JSON and writes them back. The field is either an inline array or the
 * path of a model file, and both routes end in readParts(), which reads each entry with
 * ModelPart::fromJson() and checks the rules that hold between parts. A path is kept in source,
 * and write() then returns it instead of the parts.
 */
#include "platform/render/ModelPart.h"

#include <set>

#include "platform/scene/Resources.h"

namespace ws {

ModelPart ModelPart::fromJson(const Json& j, LoadContext& c, const std::string& p) {
  if (!j.is_object()) c.fail(p, "a model part object with a name and a mesh");
  ModelPart part;
  // The required keys are checked first because the loop below sees only keys that are there;
  // optional ones left out keep their defaults.
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    c.fail(p + "/name", "the part's name");
  if (!j.contains("mesh")) c.fail(p + "/mesh", "the part's mesh (missing)");
  for (auto& [key, value] : j.items()) {
    std::string at = p + "/" + key;
    if (key == "name") FieldCodec<std::string>::read(value, part.name, c, at);
    else if (key == "parent") FieldCodec<std::string>::read(value, part.parent, c, at);
    else if (key == "mesh") part.mesh = MeshShape::fromJson(value, c, at);
    else if (key == "color") FieldCodec<Vec4>::read(value, part.color, c, at);
    else if (key == "position") FieldCodec<Vec3>::read(value, part.position, c, at);
    else if (key == "rotation") FieldCodec<Vec3>::read(value, part.rotation, c, at);
    else if (key == "scale") FieldCodec<Vec3>::read(value, part.scale, c, at);
    else if (key == "lit") FieldCodec<bool>::read(value, part.lit, c, at);
    else if (key == "alpha") FieldCodec<bool>::read(value, part.alpha, c, at);
    else c.fail(at, "a part key (name, parent, mesh, color, position, rotation, scale, lit or alpha)");
  }
  return part;
}

Json ModelPart::toJson() const {
  Json j = {{"name", name}, {"mesh", mesh.toJson()}, {"color", {color.r, color.g, color.b, color.a}},
            {"position", {position.x, position.y, position.z}}, {"rotation", {rotation.x, rotation.y, rotation.z}},
            {"scale", {scale.x, scale.y, scale.z}}, {"lit", lit}, {"alpha", alpha}};
  if (!parent.empty()) j["parent"] = parent;
  return j;
}

void ModelParts::readParts(const Json& j, std::vector<ModelPart>& out, LoadContext& c, const std::string& p) {
  if (!j.is_array()) c.fail(p, "an array of model parts");
  out.clear();
  // Holds the names of earlier parts only. A part's own name goes in after its parent is checked,
  // so no part can be its own parent or form a cycle, and Model::build() can resolve parents in a
  // single pass. Body followed by Neck with parent Body passes; the reverse order fails at
  // "/0/parent" below the array.
  std::set<std::string> seen;
  for (size_t i = 0; i < j.size(); ++i) {
    std::string at = p + "/" + std::to_string(i);
    ModelPart part = ModelPart::fromJson(j[i], c, at);
    if (seen.count(part.name)) c.fail(at + "/name", "a part name used once (\"" + part.name + "\" comes twice)");
    if (!part.parent.empty() && !seen.count(part.parent))
      c.fail(at + "/parent", "the name of an earlier part (\"" + part.parent + "\" is not one)");
    seen.insert(part.name);
    out.push_back(std::move(part));
  }
}

void FieldCodec<ModelParts>::read(const Json& j, ModelParts& out, LoadContext& c, const std::string& p) {
  // Clears an earlier source too; otherwise write() would return the old path after an inline
  // array was read.
  out = {};
  if (j.is_array()) {
    ModelParts::readParts(j, out.parts, c, p);
    return;
  }
  if (!j.is_string()) c.fail(p, "an array of model parts or a model resource path");
  if (!c.resources) c.fail(p, "a model, but this file is read without resources");
  out.source = j.get<std::string>();
  std::filesystem::path file;
  try {
    file = c.resources->require(out.source, {".json"});
  } catch (const ContentError& e) {
    // Reports the failed lookup again at this field, so the error points to the file that holds
    // the path.
    c.fail(p, "a model resource path (" + std::string(e.what()) + ")");
  }
  Json doc = Files::readJson(file);
  // Errors inside the model file need that file's name and a pointer from its own root, such as
  // "/parts/2/mesh", so it gets its own context.
  LoadContext inner;
  inner.file = file.string();
  inner.resources = c.resources;
  if (!doc.is_object() || !doc.contains("parts")) inner.fail("/parts", "the model's parts");
  ModelParts::readParts(doc["parts"], out.parts, inner, "/parts");
}

Json FieldCodec<ModelParts>::write(const ModelParts& m) {
  if (!m.source.empty()) return Json(m.source);
  Json a = Json::array();
  for (const ModelPart& part : m.parts) a.push_back(part.toJson());
  return a;
}

}  // namespace ws
