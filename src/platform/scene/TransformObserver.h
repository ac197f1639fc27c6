#pragma once
// Told when a transform's world placement may have changed (it or a parent moved, turned,
// scaled or was re-parented) or its object changed layer, so a system that mirrors placements
// (the physics world) looks only at what moved instead of checking every object each frame.
// A transform keeps its observers in a chain through the observers themselves: nothing is
// allocated to watch one.
namespace ws {

class Transform;

class TransformObserver {
 public:
  virtual void transformMoved() = 0;

 protected:
  TransformObserver() = default;
  // A copy watches nothing until it is added to a transform itself.
  TransformObserver(const TransformObserver&) {}
  TransformObserver& operator=(const TransformObserver&) { return *this; }
  ~TransformObserver() = default;

 private:
  friend class Transform;
  TransformObserver* next_ = nullptr;
};

}  // namespace ws
