#pragma once
// One key of an animation curve: a value at a time, with the slopes the curve leaves the
// previous key with (inTangent) and enters the next one with (outTangent), in value per second.
namespace ws {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  bool operator==(const Keyframe&) const = default;
};

}  // namespace ws
