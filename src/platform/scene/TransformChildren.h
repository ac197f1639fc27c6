#pragma once
// The children of one transform in sibling order. It reads the list of child objects that the
// parent object owns, so the hierarchy is kept in one list only and nothing has to be kept in
// step by hand. A change to the hierarchy during a walk is as unsafe as changing any list
// while walking it: copy it first (it converts to a vector of transforms).
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace ws {

class GameObject;
class Transform;

class TransformChildren {
 public:
  using Owned = std::vector<std::shared_ptr<GameObject>>;

  class Iterator {
   public:
    using iterator_concept = std::forward_iterator_tag;
    using iterator_category = std::input_iterator_tag;
    using value_type = Transform*;
    using difference_type = std::ptrdiff_t;
    using reference = Transform*;

    Iterator() = default;
    explicit Iterator(Owned::const_iterator at) : at_(at) {}
    Transform* operator*() const;
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const Iterator& other) const = default;

   private:
    Owned::const_iterator at_;
  };

  explicit TransformChildren(const Owned& owned) : owned_(&owned) {}

  Iterator begin() const { return Iterator(owned_->begin()); }
  Iterator end() const { return Iterator(owned_->end()); }
  std::size_t size() const { return owned_->size(); }
  bool empty() const { return owned_->empty(); }
  Transform* operator[](std::size_t index) const;
  Transform* front() const { return (*this)[0]; }
  Transform* back() const { return (*this)[size() - 1]; }
  operator std::vector<Transform*>() const { return {begin(), end()}; }

 private:
  const Owned* owned_;
};

}  // namespace ws
