#pragma once
// A component field naming a controller by resource path ("Anim/Deer"). The controller is read
// and checked when the content file naming it loads, so a broken controller stops that load.
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Resources.h"

namespace ws {

struct AnimatorControllerRef {
  std::string path;
  std::shared_ptr<const AnimatorController> controller;
  explicit operator bool() const { return static_cast<bool>(controller); }
};

template <>
struct FieldCodec<AnimatorControllerRef> {
  static void read(const Json& j, AnimatorControllerRef& out, LoadContext& c, const std::string& p) {
    out = {};
    if (j.is_null()) return;
    if (!j.is_string()) c.fail(p, "an animator controller resource path");
    out.path = j.get<std::string>();
    if (!c.resources) c.fail(p, "an animator controller resource path (no resources to load it from)");
    if (c.resources->find(out.path, {".json"}).empty())
      c.fail(p, "an animator controller resource path (\"" + out.path + "\" names no file)");
    out.controller = AnimatorController::loadResource(*c.resources, out.path);
  }
  static Json write(const AnimatorControllerRef& r) { return r.path.empty() ? Json() : Json(r.path); }
  static void copy(const AnimatorControllerRef& from, AnimatorControllerRef& to, const CloneContext&) { to = from; }
};

}  // namespace ws
