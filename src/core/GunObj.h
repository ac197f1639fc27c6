#pragma once
// A weapon id and the template of its weapon rig.
#include <cstdint>

#include "platform/scene/Template.h"

namespace ws {

struct GunObj {
  int32_t gunid = 0;
  TemplateRef obj;
};

}  // namespace ws

#include "platform/scene/FieldCodec.h"

namespace ws {

// In content: {"gunid": 1000, "obj": "Weapons/Rifle"}.
template <>
struct FieldCodec<GunObj> {
  static void read(const Json& j, GunObj& out, LoadContext& c, const std::string& p) {
    if (!j.is_object()) c.fail(p, "an object with \"gunid\" and \"obj\"");
    if (!j.contains("gunid")) c.fail(p + "/gunid", "the weapon id");
    FieldCodec<int32_t>::read(j["gunid"], out.gunid, c, p + "/gunid");
    if (!j.contains("obj")) c.fail(p + "/obj", "the weapon rig's template path");
    FieldCodec<TemplateRef>::read(j["obj"], out.obj, c, p + "/obj");
  }
  static Json write(const GunObj& g) { return Json{{"gunid", g.gunid}, {"obj", FieldCodec<TemplateRef>::write(g.obj)}}; }
  static void copy(const GunObj& from, GunObj& to, const CloneContext&) { to = from; }
};

}  // namespace ws
