#pragma once
// Clip fields in content files: a clip name ("UIClick", from the sound folder), a resource path
// ("Sounds/UIClick") or null for none. A clip that cannot be found fails the file.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Resources.h"

namespace ws {

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  static void read(const Json& j, std::shared_ptr<AudioClip>& out, LoadContext& c, const std::string& p) {
    out.reset();
    if (j.is_null()) return;
    if (!j.is_string()) c.fail(p, "a sound name, a sound resource path or null");
    if (!c.resources) c.fail(p, "a sound, but this file is read without resources");
    const std::string name = j.get<std::string>();
    try {
      out = AudioClip::loadResource(*c.resources, name);
    } catch (const ContentError& e) {
      c.fail(p, "the sound '" + name + "' (" + e.what() + ")");
    }
  }
  static Json write(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return Json();
    return Json(clip->resourcePath().empty() ? clip->name() : clip->resourcePath());
  }
  static void copy(const std::shared_ptr<AudioClip>& from, std::shared_ptr<AudioClip>& to, const CloneContext&) {
    to = from;
  }
};

}  // namespace ws
