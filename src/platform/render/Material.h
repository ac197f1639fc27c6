#pragma once
// How a surface is drawn: colour, lit by the sun or not, blended by its alpha or opaque.
// A material can be shared by several renderers (a material resource file); changing its
// colour at run time changes all of them, as the scope lens does.
//
// Content: a resource path ("Materials/ScopeLens" → Resources/Materials/ScopeLens.json, the
// same instance for every field that names it) or an inline object:
//   {"color": [1, 1, 1, 0.5], "lit": false, "alpha": true}
#include <memory>
#include <string>

#include "platform/scene/FieldCodec.h"

namespace ws {

struct Material {
  Vec4 color{1};
  bool lit = true;
  bool alpha = false;
  std::string name;

  static std::shared_ptr<Material> fromJson(const Json& j, LoadContext& c, const std::string& pointer);
  static std::shared_ptr<Material> loadResource(Resources& resources, const std::string& path);
  Json toJson() const;
};

template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static void read(const Json& j, std::shared_ptr<Material>& out, LoadContext& c, const std::string& p);
  static Json write(const std::shared_ptr<Material>& m) { return m ? m->toJson() : Json(); }
  static void copy(const std::shared_ptr<Material>& from, std::shared_ptr<Material>& to, const CloneContext&) {
    to = from;
  }
};

}  // namespace ws
