#pragma once
// Content fields that are small records of named members (a few spawn points, a set of sounds).
// A record lists its members once:
//   struct Sounds {
//     std::shared_ptr<AudioClip> shot;
//     static constexpr auto recordFields() { return std::make_tuple(member("shot", &Sounds::shot)); }
//   };
// and is then written in content as an object of those names: {"shot": "Shot_Rifle"}.
// Members left out keep their defaults; a name the record does not have fails the file.
#include <string>
#include <tuple>
#include <type_traits>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/RecordReader.h"

namespace ws {

template <class R, class M>
struct RecordMember {
  const char* name;
  M R::*ptr;
};

template <class R, class M>
constexpr RecordMember<R, M> member(const char* name, M R::*ptr) {
  return {name, ptr};
}

template <class R>
concept ContentRecord = requires { R::recordFields(); };

template <class R>
  requires ContentRecord<R>
struct FieldCodec<R, void> {
  static void read(const Json& j, R& out, LoadContext& c, const std::string& p) {
    RecordReader record(j, c, p, "an object of named members");
    std::apply([&](auto... m) { (record.read(m.name, out.*(m.ptr), RecordReader::Need::Optional), ...); },
               R::recordFields());
    record.rejectUnknownKeys("one of the members " + names());
  }
  static Json write(const R& r) {
    Json out = Json::object();
    std::apply([&](auto... m) { ((out[m.name] = writeMember(r.*(m.ptr))), ...); }, R::recordFields());
    return out;
  }
  static void copy(const R& from, R& to, const CloneContext& ctx) {
    std::apply([&](auto... m) { (copyMember(from.*(m.ptr), to.*(m.ptr), ctx), ...); }, R::recordFields());
  }

 private:
  template <class M>
  static Json writeMember(const M& v) {
    return FieldCodec<M>::write(v);
  }
  template <class M>
  static void copyMember(const M& from, M& to, const CloneContext& ctx) {
    FieldCodec<M>::copy(from, to, ctx);
  }
  static std::string names() {
    std::string s;
    std::apply([&](auto... m) { ((s += (s.empty() ? "" : ", ") + std::string(m.name)), ...); }, R::recordFields());
    return s;
  }
};

}  // namespace ws
