#pragma once
// Content fields that are small records of named members (a weapon's spawn points, its sounds,
// its templates). A record lists its members once:
//   struct soundClips {
//     std::shared_ptr<AudioClip> shootSound;
//     static constexpr auto recordFields() { return std::make_tuple(member("shootSound", &soundClips::shootSound)); }
//   };
// and is then written in content as an object of those names: {"shootSound": "Shot_Rifle"}.
// Members left out keep their defaults; a name the record does not have fails the file.
#include <string>
#include <tuple>
#include <type_traits>

#include "platform/scene/FieldCodec.h"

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
    if (!j.is_object()) c.fail(p, "an object of named members");
    for (auto& [key, value] : j.items()) {
      bool known = false;
      std::apply(
          [&](auto... m) {
            ((key == m.name ? (known = true, readMember(value, out.*(m.ptr), c, p + "/" + key)) : void()), ...);
          },
          R::recordFields());
      if (!known) c.fail(p + "/" + key, "one of the members " + names());
    }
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
  static void readMember(const Json& j, M& out, LoadContext& c, const std::string& p) {
    FieldCodec<M>::read(j, out, c, p);
  }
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
