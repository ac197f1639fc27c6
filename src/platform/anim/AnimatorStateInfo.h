#pragma once
// What a layer is playing: the state, how far into it, and how fast.
#include <string>
#include <string_view>

namespace ws {

struct AnimatorStateInfo {
  std::string name;
  std::string layerName;
  int nameHash = 0;
  float normalizedTime = 0;  // play-throughs so far: 0.5 half-way, 2.25 a quarter into the third loop
  float length = 0;          // seconds of one play-through
  float speed = 1;
  bool loop = false;

  // True for the state's name, or for "Layer.State".
  bool isName(std::string_view n) const {
    if (n == name) return true;
    return n.size() == layerName.size() + 1 + name.size() && n.substr(0, layerName.size()) == layerName &&
           n[layerName.size()] == '.' && n.substr(layerName.size() + 1) == name;
  }
};

}  // namespace ws
