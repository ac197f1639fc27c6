/*
 * Turns a texture field of a content file into a shared Texture and back. The JSON type picks the
 * case: null clears the field, a string loads a sprite, an object makes a render target, and other
 * values are reported through the load context with the field's path. Writing picks the form from
 * the texture itself.
 */
#pragma once
// Texture fields in content files:
//   "Icon/Deer"                      a sprite by resource path (Resources/Icon/Deer.png)
//   {"renderTexture": [512, 512]}    a new texture for a camera to render into
//   null                             none
#include <memory>

#include "platform/render/Texture.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Resources.h"

namespace ws {

template <>
struct FieldCodec<std::shared_ptr<Texture>> {
  static void read(const Json& j, std::shared_ptr<Texture>& out, LoadContext& c, const std::string& p) {
    out.reset();
    if (j.is_null()) return;
    if (j.is_string()) {
      if (!c.resources) c.fail(p, "a texture, but this file is read without resources");
      // The loader's error knows the sprite path but not the field, so it is caught and reported
      // again with the field's path.
      try {
        out = Texture::loadResource(*c.resources, j.get<std::string>());
      } catch (const ContentError& e) {
        c.fail(p, "a sprite resource path (" + std::string(e.what()) + ")");
      }
      return;
    }
    if (j.is_object() && j.contains("renderTexture")) {
      const Json& size = j["renderTexture"];
      // The order matters: the array and its length are checked before its elements are read, and
      // their type before get<int>(). 8192 passes; 0 and 8193 do not.
      if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer() ||
          size[0].get<int>() <= 0 || size[1].get<int>() <= 0 || size[0].get<int>() > 8192 || size[1].get<int>() > 8192)
        c.fail(p + "/renderTexture", "a width and height in pixels, from 1 to 8192");
      out = Texture::renderTarget(size[0].get<int>(), size[1].get<int>(), j.value("name", std::string("render texture")));
      return;
    }
    c.fail(p, "a sprite resource path, {\"renderTexture\": [width, height]} or null");
  }
  static Json write(const std::shared_ptr<Texture>& t) {
    if (!t) return Json();
    if (t->isRenderTarget()) return Json{{"renderTexture", {t->width(), t->height()}}};
    return Json(t->name());
  }
  // Only the pointer is copied, so a clone and its original share one Texture and see the same
  // pixel changes.
  static void copy(const std::shared_ptr<Texture>& from, std::shared_ptr<Texture>& to, const CloneContext&) { to = from; }
};

}  // namespace ws
