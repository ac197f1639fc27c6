#pragma once
// An animal state's tuning in content: {"speed": 1, "anispeed": 1, "count": 2, "waitTime": 4,
// "Dir": 10}; keys left out keep their defaults.
#include "hunt/AINPC.h"
#include "platform/scene/FieldCodec.h"

namespace ws {

template <>
struct FieldCodec<AINPC::StateTuning> {
  static void read(const Json& j, AINPC::StateTuning& out, LoadContext& c, const std::string& p) {
    if (!j.is_object()) c.fail(p, "an object with speed, anispeed, count, waitTime and Dir");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const std::string at = p + "/" + key;
      if (key == "speed") FieldCodec<float>::read(*it, out.speed, c, at);
      else if (key == "anispeed") FieldCodec<float>::read(*it, out.anispeed, c, at);
      else if (key == "count") FieldCodec<int32_t>::read(*it, out.count, c, at);
      else if (key == "waitTime") FieldCodec<float>::read(*it, out.waitTime, c, at);
      else if (key == "Dir") FieldCodec<float>::read(*it, out.Dir, c, at);
      else c.fail(at, "one of speed, anispeed, count, waitTime, Dir");
    }
    if (out.count < 1) c.fail(p + "/count", "at least 1 animation variant");
  }
  static Json write(const AINPC::StateTuning& d) {
    return Json{{"speed", d.speed}, {"anispeed", d.anispeed}, {"count", d.count}, {"waitTime", d.waitTime}, {"Dir", d.Dir}};
  }
  static void copy(const AINPC::StateTuning& from, AINPC::StateTuning& to, const CloneContext&) { to = from; }
};

}  // namespace ws
