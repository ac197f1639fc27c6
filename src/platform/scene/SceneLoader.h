#pragma once
// Builds objects from content files. Everything is built and checked as a prototype tree first,
// so a file with an error builds nothing.
//
// An object entry:
//   { "name": "Rig", "tag": "Player", "layer": 0, "active": true,
//     "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1],
//     "components": [ { "type": "Camera", "fieldOfView": 60 } ],
//     "children": [ ... ] }
// or an included template, placed as a child:  { "template": "Ui/HuntCanvas", "name": ..., ... }
// References between objects of the same file are paths from the file's root ("Arms/Camera").
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Files.h"

namespace ws {

class Engine;
class GameObject;

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine) : engine_(engine) {}
  // A template file: one root object.
  std::shared_ptr<GameObject> buildTemplate(const Json& doc, const std::string& file);
  // A scene file: {"name": ..., "objects": [...]} → its root objects, not yet live.
  std::vector<std::shared_ptr<GameObject>> buildSceneRoots(const Json& doc, const std::string& file);

 private:
  Engine& engine_;
};

}  // namespace ws
