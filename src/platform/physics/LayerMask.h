#pragma once
// Layer masks for queries and collisions: bit i stands for layer i (0..31).
#include <cstdint>

namespace ws {

using LayerMask = uint32_t;

constexpr LayerMask kAllLayers = 0xffffffffu;

constexpr LayerMask layerBit(int layer) {
  return layer < 0 || layer > 31 ? 0u : (1u << static_cast<unsigned>(layer));
}

}  // namespace ws
