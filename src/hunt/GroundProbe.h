#pragma once
// The height of the hunting ground's terrain under a point, for placing what lies on the
// ground (a fallen animal). Only terrains whose footprint holds the point count.
#include <optional>

#include "platform/core/Math.h"

namespace ws {

class Engine;

class GroundProbe {
 public:
  // The highest terrain surface under (x, z) among the active terrains of the loaded scenes.
  static std::optional<float> heightAt(Engine& engine, Vec3 point);
};

}  // namespace ws
