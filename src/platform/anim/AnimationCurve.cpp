/*
 * Builds keyframe curves from code or JSON and evaluates them between keys. Everything rests on
 * keys_ being ordered by time: the constructor sorts, addKey inserts in place, and evaluate needs
 * that order for its binary search and for holding the end values. Reading from JSON sorts before
 * construction as well, because missing tangents are slopes to the neighbours in time. The linear,
 * easeInOut and constant curves are just two keys with chosen tangents and go through the same
 * evaluation.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ContentError.h"

namespace ws {

namespace {

bool byTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Two keys at the same time form a jump without a slope, so 0 stands in and avoids a division by
// zero.
float slope(const Keyframe& a, const Keyframe& b) {
  float dt = b.time - a.time;
  return dt > 0 ? (b.value - a.value) / dt : 0.0f;
}

// A key read from content; tangents that were not written are filled in once keys are sorted.
struct ReadKey {
  Keyframe key;
  bool hasTangents = false;
};

float number(const Json& j, const std::string& file, const std::string& pointer) {
  if (!j.is_number()) throw ContentError(file, pointer, "a number");
  float v = j.get<float>();
  if (!std::isfinite(v)) throw ContentError(file, pointer, "a finite number");
  return v;
}

ReadKey readKey(const Json& j, const std::string& file, const std::string& pointer) {
  // Tangents come as a pair or not at all, so a key of three numbers is refused.
  if (!j.is_array() || (j.size() != 2 && j.size() != 4))
    throw ContentError(file, pointer, "a key [time, value] or [time, value, inTangent, outTangent]");
  ReadKey r;
  r.key.time = number(j[0], file, pointer + "/0");
  r.key.value = number(j[1], file, pointer + "/1");
  if (j.size() == 4) {
    r.key.inTangent = number(j[2], file, pointer + "/2");
    r.key.outTangent = number(j[3], file, pointer + "/3");
    r.hasTangents = true;
  }
  return r;
}

// Returns a reference into j, so j must outlive the result. keysPointer is set to where the keys
// really stand, with "/keys" added for the object form, so that errors in single keys point there.
const Json& keyList(const Json& j, const std::string& file, const std::string& pointer, std::string& keysPointer) {
  keysPointer = pointer;
  if (j.is_array()) return j;
  if (!j.is_object() || !j.contains("keys"))
    throw ContentError(file, pointer, "a curve: {\"keys\": [[t, v, inT, outT], ...]} or [[t, v], ...]");
  for (auto& [name, value] : j.items())
    if (name != "keys") throw ContentError(file, pointer + "/" + name, "only \"keys\" in a curve");
  keysPointer = pointer + "/keys";
  if (!j["keys"].is_array()) throw ContentError(file, keysPointer, "an array of keys");
  return j["keys"];
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // The stable sort keeps keys of equal time in the order given, which decides the values on the
  // two sides of a jump.
  std::stable_sort(keys_.begin(), keys_.end(), byTime);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  // The same slope at both keys makes the cubic collapse to a line. If the points come in reverse
  // order the slope is unchanged and the constructor sorts the keys.
  float s = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, s, s}, {t1, v1, s, s}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float v) {
  return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The end checks above ensure that next has a key before it and is not past the end. Of several
  // inner keys at exactly this time the last one becomes a, so a jump takes its later value at
  // once.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  // An infinite tangent is a step: the value holds until the next key.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  // Hermite weights for s from 0 to 1. Tangents are slopes per unit of time, hence the factor dt.
  // For easeInOut(0, 0, 1, 1) at 0.25 only h01 counts: 3 * 0.0625 - 2 * 0.015625 = 0.15625, where
  // a line would give 0.25.
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::addKey(const Keyframe& key) {
  // The new key goes after keys of the same time, as in the constructor's stable order. Neighbours
  // keep their tangents, and the indexes of later keys shift by one.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key, byTime);
  auto inserted = keys_.insert(at, key);
  return static_cast<int>(inserted - keys_.begin());
}

AnimationCurve AnimationCurve::fromJson(const Json& j, const std::string& file, const std::string& pointer) {
  std::string keysPointer;
  const Json& list = keyList(j, file, pointer, keysPointer);
  std::vector<ReadKey> read;
  // Keys are read before sorting, so error pointers carry their index in the content.
  for (size_t i = 0; i < list.size(); ++i) read.push_back(readKey(list[i], file, keysPointer + "/" + std::to_string(i)));
  std::stable_sort(read.begin(), read.end(), [](const ReadKey& a, const ReadKey& b) { return a.key.time < b.key.time; });
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < read.size(); ++i) {
    Keyframe k = read[i].key;
    if (!read[i].hasTangents) {
      // [[0, 0], [0.5, 1], [1, 0]] gives the middle key an in slope of 2 and an out slope of -2;
      // the end keys use their only slope on both sides. A lone key gets 0.
      k.inTangent = i > 0 ? slope(read[i - 1].key, k) : (i + 1 < read.size() ? slope(k, read[i + 1].key) : 0.0f);
      k.outTangent = i + 1 < read.size() ? slope(k, read[i + 1].key) : k.inTangent;
    }
    keys.push_back(k);
  }
  return AnimationCurve(std::move(keys));
}

Json AnimationCurve::toJson() const {
  Json keys = Json::array();
  for (const Keyframe& k : keys_) keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
  return Json{{"keys", keys}};
}

}  // namespace ws
