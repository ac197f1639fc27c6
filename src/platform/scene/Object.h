#pragma once
// Base of everything that lives in a scene: game objects and components.
#include <memory>
#include <string>

namespace ws {

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::shared_ptr<Object> sharedObject() { return shared_from_this(); }
  // True once destruction has been carried out (end of the frame it was asked for).
  bool isDestroyed() const { return destroyed_; }
  // True from the moment destruction is asked for.
  bool isDestroyPending() const { return destroyPending_; }

 protected:
  friend class Engine;
  friend class GameObject;
  bool destroyed_ = false;
  bool destroyPending_ = false;
};

}  // namespace ws
