/*
 * Turns JSON clips into tracks of per-axis curves and poses a model's parts from them. Reading
 * goes from clip to track to rows or single curves, passing a longer pointer down, so that a
 * ContentError names the spot. Playback has two steps: clipTime turns a play position into
 * seconds, and apply samples the tracks at that time and writes the transforms. Parts are looked
 * up by path when posing, not when reading, so a clip can load without a model and still fail on
 * one that lacks a part.
 */
#include "platform/anim/AnimationClip.h"

#include <cmath>
#include <set>

#include "platform/core/ContentError.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace ws {

namespace {

// Indexed by axis number, in the same order as ClipTrack::axes and the components of Vec3.
const char* const kAxisNames[3] = {"x", "y", "z"};

// Refuses unknown keys rather than skipping them, since a misspelt "length" would otherwise leave
// the default quietly in force. The set is ordered, so the message lists the allowed keys
// alphabetically.
void checkKeys(const Json& j, const std::set<std::string>& allowed, const std::string& file,
               const std::string& pointer, const std::string& what) {
  for (auto& [key, value] : j.items())
    if (!allowed.count(key)) {
      std::string list;
      for (const auto& a : allowed) list += (list.empty() ? "" : ", ") + a;
      throw ContentError(file, pointer + "/" + key, "a key of " + what + " (one of " + list + ")");
    }
}

AnimatedProperty readPropertyName(const Json& j, const std::string& file, const std::string& pointer) {
  // A value that is not a string becomes "" and so ends in the same error as an unknown name.
  std::string s = j.is_string() ? j.get<std::string>() : "";
  if (s == "position" || s == "localPosition") return AnimatedProperty::Position;
  if (s == "rotation" || s == "localEulerAngles") return AnimatedProperty::Rotation;
  if (s == "scale" || s == "localScale") return AnimatedProperty::Scale;
  throw ContentError(file, pointer, "\"position\", \"rotation\" or \"scale\"");
}

// Rows [time, x, y, z] become three curves joined by straight lines.
void readRows(const Json& rows, ClipTrack& track, const std::string& file, const std::string& pointer) {
  if (!rows.is_array() || rows.empty()) throw ContentError(file, pointer, "an array of rows [time, x, y, z]");
  Json axes[3] = {Json::array(), Json::array(), Json::array()};
  for (size_t i = 0; i < rows.size(); ++i) {
    const Json& row = rows[i];
    std::string p = pointer + "/" + std::to_string(i);
    if (!row.is_array() || row.size() != 4) throw ContentError(file, p, "a row [time, x, y, z]");
    // [0.5, -20, 0, 5] splits into x [0.5, -20], y [0.5, 0] and z [0.5, 5]. Keys of two numbers
    // carry no tangents, so AnimationCurve::fromJson fills in the straight-line slopes.
    for (int a = 0; a < 3; ++a) axes[a].push_back(Json::array({row[0], row[a + 1]}));
  }
  for (int a = 0; a < 3; ++a) {
    // Errors point at the rows, which is where the author wrote the numbers.
    try {
      track.axes[a] = AnimationCurve::fromJson(axes[a], file, pointer);
    } catch (const ContentError&) {
      // The inner pointer would name a column of the split key instead of the row: a bad z is at
      // index 3 of its row but at index 1 of its key.
      throw ContentError(file, pointer, "rows of four numbers [time, x, y, z]");
    }
  }
}

ClipTrack readTrack(const Json& j, const std::string& file, const std::string& pointer) {
  if (!j.is_object()) throw ContentError(file, pointer, "a track object");
  checkKeys(j, {"path", "property", "keys", "x", "y", "z"}, file, pointer, "a track");
  ClipTrack t;
  t.pointer = pointer;
  if (!j.contains("path") || !j["path"].is_string()) throw ContentError(file, pointer + "/path", "a part path (\"\" for the object itself)");
  t.path = j["path"].get<std::string>();
  if (!j.contains("property")) throw ContentError(file, pointer + "/property", "\"position\", \"rotation\" or \"scale\"");
  t.property = readPropertyName(j["property"], file, pointer + "/property");
  if (j.contains("keys")) readRows(j["keys"], t, file, pointer + "/keys");
  // Rows fill all three axes, so a separate curve beside them would overwrite one; the mix is
  // refused.
  for (int a = 0; a < 3; ++a)
    if (j.contains(kAxisNames[a])) {
      if (j.contains("keys")) throw ContentError(file, pointer + "/" + kAxisNames[a], "either \"keys\" rows or per-axis curves, not both");
      t.axes[a] = AnimationCurve::fromJson(j[kAxisNames[a]], file, pointer + "/" + kAxisNames[a]);
    }
  if (!t.axes[0] && !t.axes[1] && !t.axes[2]) throw ContentError(file, pointer, "\"keys\" rows or at least one of the curves x, y, z");
  return t;
}

}  // namespace

Vec3 ClipTrack::sample(float time, Vec3 current) const {
  for (int a = 0; a < 3; ++a)
    if (axes[a]) current[a] = axes[a]->evaluate(time);
  return current;
}

AnimationClip AnimationClip::fromJson(const Json& j, const std::string& name, const std::string& file,
                                      const std::string& pointer) {
  if (!j.is_object()) throw ContentError(file, pointer, "a clip object with \"tracks\"");
  checkKeys(j, {"length", "loop", "tracks"}, file, pointer, "a clip");
  AnimationClip clip;
  clip.name = name;
  clip.file = file;
  if (!j.contains("tracks") || !j["tracks"].is_array()) throw ContentError(file, pointer + "/tracks", "an array of tracks");
  const Json& tracks = j["tracks"];
  for (size_t i = 0; i < tracks.size(); ++i)
    clip.tracks.push_back(readTrack(tracks[i], file, pointer + "/tracks/" + std::to_string(i)));
  // The default length is the latest key time over all curves: ends at 0.5 and 1.2 give 1.2. It
  // starts from 0, so a clip whose only key is at time 0 keeps length 0.
  for (const ClipTrack& t : clip.tracks)
    for (const auto& axis : t.axes)
      if (axis) clip.length = std::max(clip.length, axis->endTime());
  if (j.contains("length")) {
    if (!j["length"].is_number() || j["length"].get<float>() <= 0) throw ContentError(file, pointer + "/length", "a length in seconds above 0");
    // A written length wins even when it is shorter: with keys up to 1.0 and length 0.5, clipTime
    // wraps or stops at 0.5 and the later keys are not reached.
    clip.length = j["length"].get<float>();
  }
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) throw ContentError(file, pointer + "/loop", "a boolean");
    clip.loop = j["loop"].get<bool>();
  }
  return clip;
}

float AnimationClip::clipTime(double normalizedTime, bool looping) const {
  if (length <= 0) return 0;
  if (!looping) return static_cast<float>(std::clamp(normalizedTime, 0.0, 1.0)) * length;
  // With length 2, position 2.25 gives 0.5 seconds, and exactly 1.0 gives 0, the start of the next
  // loop. floor also wraps backward play: -0.25 becomes 0.75.
  const double cycle = normalizedTime - std::floor(normalizedTime);
  return static_cast<float>(cycle) * length;
}

void AnimationClip::apply(Transform& root, float time) const {
  for (const ClipTrack& t : tracks) {
    Transform& part = findPart(root, t, file);
    // The property is read first so that axes without a curve are written back as they were.
    // Tracks run in order, so a later track on the same part and property sees what an earlier one
    // wrote. A missing part throws after the earlier tracks have been applied.
    writeProperty(part, t.property, t.sample(time, readProperty(part, t.property)));
  }
}

Vec3 readProperty(const Transform& t, AnimatedProperty p) {
  switch (p) {
    case AnimatedProperty::Position: return t.localPosition();
    case AnimatedProperty::Rotation: return t.localEulerAngles();
    default: return t.localScale();
  }
}

void writeProperty(Transform& t, AnimatedProperty p, Vec3 value) {
  switch (p) {
    case AnimatedProperty::Position: t.setLocalPosition(value); break;
    case AnimatedProperty::Rotation: t.setLocalEulerAngles(value); break;
    default: t.setLocalScale(value); break;
  }
}

Transform& findPart(Transform& root, const ClipTrack& track, const std::string& file) {
  if (track.path.empty()) return root;
  Transform* part = root.find(track.path);
  if (!part)
    throw ContentError(file, track.pointer + "/path",
                       "a part of \"" + root.gameObject().name() + "\" (it has no \"" + track.path + "\")");
  return *part;
}

}  // namespace ws
