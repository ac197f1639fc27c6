#pragma once
// An object template (a prefab): a prototype tree that never runs; instantiating clones it.
#include <memory>
#include <string>

namespace ws {

class GameObject;

class Template {
 public:
  Template(std::string path, std::shared_ptr<GameObject> root) : path_(std::move(path)), root_(std::move(root)) {}
  const std::string& path() const { return path_; }
  GameObject& root() const { return *root_; }

 private:
  std::string path_;
  std::shared_ptr<GameObject> root_;
};

// A field that names a template by resource path ("Npc/Deer"); loaded when the file loads.
struct TemplateRef {
  std::string path;
  std::shared_ptr<Template> tpl;
  explicit operator bool() const { return static_cast<bool>(tpl); }
};

}  // namespace ws
