#pragma once
// The music of one level scene: one of its clips is picked at random each time it starts.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClipCodec.h"

namespace ws {

struct SceneBgMusic {
  std::string name;  // the scene that plays it
  std::vector<std::shared_ptr<AudioClip>> audioClips;
};

// In content: {"name": "Scene_1", "audioClips": ["Music_Scene_1"]}, at least one clip.
template <>
struct FieldCodec<SceneBgMusic> {
  static void read(const Json& j, SceneBgMusic& out, LoadContext& c, const std::string& p) {
    if (!j.is_object()) c.fail(p, "an object with \"name\" and \"audioClips\"");
    if (!j.contains("name")) c.fail(p + "/name", "the scene name");
    FieldCodec<std::string>::read(j["name"], out.name, c, p + "/name");
    if (!j.contains("audioClips")) c.fail(p + "/audioClips", "a list of music clips");
    FieldCodec<std::vector<std::shared_ptr<AudioClip>>>::read(j["audioClips"], out.audioClips, c, p + "/audioClips");
    if (out.audioClips.empty()) c.fail(p + "/audioClips", "at least one music clip");
  }
  static Json write(const SceneBgMusic& m) {
    return Json{{"name", m.name}, {"audioClips", FieldCodec<std::vector<std::shared_ptr<AudioClip>>>::write(m.audioClips)}};
  }
  static void copy(const SceneBgMusic& from, SceneBgMusic& to, const CloneContext&) { to = from; }
};

}  // namespace ws
