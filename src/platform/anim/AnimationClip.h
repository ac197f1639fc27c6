#pragma once
// A keyframed motion of the named parts of a model: each track moves one part (a path of child
// names below the animated object, "" for the object itself) in local position, local Euler
// angles or local scale. Axes without a curve are left as they are.
//
// Content form:
//   {"length": 1.0, "loop": true, "tracks": [
//     {"path": "Body/LegL", "property": "rotation", "keys": [[0, 20, 0, 0], [0.5, -20, 0, 0], [1, 20, 0, 0]]},
//     {"path": "Body", "property": "position", "y": {"keys": [[0, 1, 0, 0], [0.5, 1.1, 0, 0], [1, 1, 0, 0]]}}]}
// "keys" rows are [time, x, y, z] joined by straight lines; "x", "y", "z" are curves of their own.
// "length" defaults to the time of the last key.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Files.h"
#include "platform/core/Math.h"

namespace ws {

class Transform;

enum class AnimatedProperty { Position, Rotation, Scale };

struct ClipTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  std::array<std::optional<AnimationCurve>, 3> axes;
  std::string pointer;  // where the track stands in its file, for errors found when binding

  // The track's value at `time`; axes without a curve keep their value from `current`.
  Vec3 sample(float time, Vec3 current) const;
  bool animatesEveryAxis() const { return axes[0] && axes[1] && axes[2]; }
};

class AnimationClip {
 public:
  std::string name;
  std::string file;  // the file it was read from, for errors
  float length = 0;
  bool loop = false;
  std::vector<ClipTrack> tracks;

  static AnimationClip fromJson(const Json& j, const std::string& name, const std::string& file,
                                const std::string& pointer);

  // Clip time for a play position in clip lengths: wrapped when looping, else held at the end.
  float clipTime(double normalizedTime, bool looping) const;
  // Poses the parts under `root` at clip time `time`. Throws ContentError for a missing part.
  void apply(Transform& root, float time) const;
};

// Reads and writes the property a track animates.
Vec3 readProperty(const Transform& t, AnimatedProperty p);
void writeProperty(Transform& t, AnimatedProperty p, Vec3 value);
// Finds the part a track names below `root` ("" is the root itself), or throws ContentError.
Transform& findPart(Transform& root, const ClipTrack& track, const std::string& file);

}  // namespace ws
