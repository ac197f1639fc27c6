#pragma once
// A composite model of named parts ("Model" in content):
//   {"type": "Model", "parts": "Models/Deer"}   or   {"type": "Model", "parts": [ ...parts... ]}
// Each part becomes a child object of that name with a MeshRenderer, so animation moves parts
// by their paths ("Body/Neck/Head"). Children that already exist (a clone of a built model)
// are reused, never doubled.
#include "platform/render/ModelPart.h"
#include "platform/scene/Component.h"

namespace ws {

class MeshRenderer;

class Model : public Component {
 public:
  ModelParts parts;

  void awake() override;
  // Builds (or rebuilds after the parts changed) the child objects.
  void build();
  // The renderer of a part by name, or nullptr.
  MeshRenderer* part(const std::string& name) const;
};

}  // namespace ws
