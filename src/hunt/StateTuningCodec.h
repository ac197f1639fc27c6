/*
 * Teaches the field system to read, write and clone an animal state's tuning by specialising
 * FieldCodec. Reading works in place, so a missing key leaves whatever value `out` already held.
 */
#pragma once
// An animal state's tuning in content: {"speed": 1, "anispeed": 1, "count": 2, "waitTime": 4,
// "Dir": 10}; keys left out keep their defaults.
#include "hunt/AINPC.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/RecordReader.h"

namespace ws {

template <>
struct FieldCodec<AINPC::StateTuning> {
  static void read(const Json& j, AINPC::StateTuning& out, LoadContext& c, const std::string& p) {
    RecordReader record(j, c, p, "an object with speed, anispeed, count, waitTime and Dir");
    record.read("speed", out.speed, RecordReader::Need::Optional);
    record.read("anispeed", out.anispeed, RecordReader::Need::Optional);
    record.read("count", out.count, RecordReader::Need::Optional);
    record.read("waitTime", out.waitTime, RecordReader::Need::Optional);
    record.read("Dir", out.Dir, RecordReader::Need::Optional);
    record.rejectUnknownKeys("one of speed, anispeed, count, waitTime, Dir");
    // Checked after all the reads, so it also covers a count that came from the default; 0 or less
    // is reported under the field's own path.
    if (out.count < 1) c.fail(p + "/count", "at least 1 animation variant");
  }
  // Writes all five keys, defaults included, so reading the result back depends on no default.
  static Json write(const AINPC::StateTuning& d) {
    return Json{{"speed", d.speed}, {"anispeed", d.anispeed}, {"count", d.count}, {"waitTime", d.waitTime}, {"Dir", d.Dir}};
  }
  static void copy(const AINPC::StateTuning& from, AINPC::StateTuning& to, const CloneContext&) { to = from; }
};

}  // namespace ws
