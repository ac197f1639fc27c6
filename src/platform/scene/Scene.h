#pragma once
// A loaded scene: its name (data inside its file) and its root objects in order.
#include <memory>
#include <string>
#include <vector>

namespace ws {

class GameObject;

struct Scene {
  int handle = 0;
  std::string name;
  std::string file;
  bool persistent = false;  // the root for objects kept across loads
  std::vector<std::shared_ptr<GameObject>> roots;
};

}  // namespace ws
