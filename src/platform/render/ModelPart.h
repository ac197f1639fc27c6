#pragma once
// One named part of a composite model: a primitive with its own colour and placement under
// the model (or under an earlier part named as its parent).
//   {"name": "Head", "parent": "Neck", "mesh": {"kind": "box", "size": [0.3, 0.3, 0.5]},
//    "color": [0.5, 0.35, 0.2, 1], "position": [0, 0.2, 0.3], "rotation": [0, 0, 0],
//    "scale": [1, 1, 1], "lit": true, "alpha": false}
#include <string>
#include <vector>

#include "platform/render/MeshShape.h"

namespace ws {

struct ModelPart {
  std::string name;
  std::string parent;  // empty: directly under the model
  MeshShape mesh;
  Vec4 color{1};
  Vec3 position{0};
  Vec3 rotation{0};  // Euler degrees
  Vec3 scale{1};
  bool lit = true;
  bool alpha = false;

  static ModelPart fromJson(const Json& j, LoadContext& c, const std::string& pointer);
  Json toJson() const;
};

// The parts of a model, inline or from a model file ("Models/Deer" → Resources/Models/Deer.json
// holding {"parts": [...]}).
struct ModelParts {
  std::string source;
  std::vector<ModelPart> parts;

  static void readParts(const Json& j, std::vector<ModelPart>& out, LoadContext& c, const std::string& pointer);
};

template <>
struct FieldCodec<ModelParts> {
  static void read(const Json& j, ModelParts& out, LoadContext& c, const std::string& p);
  static Json write(const ModelParts& m);
  static void copy(const ModelParts& from, ModelParts& to, const CloneContext&) { to = from; }
};

}  // namespace ws
