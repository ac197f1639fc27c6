/*
 * Supplies the FieldCodec specialisations for the enums a TweenAnimation stores. Loop type, rotate
 * mode and animation kind each keep a table of values and names and hand it to NamedEnumCodec,
 * which searches it in both directions, so what is written can be read back. Ease has no table
 * here and goes through easeFromName and easeName. A read that fails reports to the load context
 * and leaves the output as it was.
 */
#pragma once
// How the tween settings are written in content files: by name ("OutQuad", "Yoyo", "Beyond360",
// "LocalRotate"), so a file reads plainly and a misspelt name is an error naming the field.
#include <string>
#include <string_view>

#include "platform/scene/FieldCodec.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenAnimation.h"

namespace ws {

template <class E>
struct NamedEnumCodec {
  struct Name {
    E value;
    std::string_view name;
  };
  // The match is exact, case included, and a value that is not a string goes straight to the
  // failure. N is deduced from the table, so adding a row needs no other change here.
  template <size_t N>
  static void read(const Json& j, E& out, LoadContext& c, const std::string& p, const Name (&names)[N]) {
    if (j.is_string())
      for (const Name& n : names)
        if (n.name == j.get<std::string>()) {
          out = n.value;
          return;
        }
    // For LoopType this builds: one of "Restart", "Yoyo".
    std::string expected = "one of";
    for (size_t i = 0; i < N; ++i) expected += std::string(i ? ", \"" : " \"") + std::string(names[i].name) + "\"";
    c.fail(p, expected);
  }
  template <size_t N>
  static Json write(E v, const Name (&names)[N]) {
    for (const Name& n : names)
      if (n.value == v) return Json(std::string(n.name));
    // A value without a row in the table is written as a default Json instead of a name, so each
    // new enumerator needs its row.
    return Json();
  }
};

template <>
struct FieldCodec<Ease> {
  static void read(const Json& j, Ease& out, LoadContext& c, const std::string& p) {
    // A non-string and an unknown name both fall through to the same error.
    if (j.is_string())
      if (auto e = easeFromName(j.get<std::string>())) {
        out = *e;
        return;
      }
    c.fail(p, "an easing name such as \"Linear\" or \"OutQuad\"");
  }
  static Json write(const Ease& e) { return Json(std::string(easeName(e))); }
  static void copy(const Ease& from, Ease& to, const CloneContext&) { to = from; }
};

template <>
struct FieldCodec<LoopType> {
  using Codec = NamedEnumCodec<LoopType>;
  static constexpr Codec::Name kNames[] = {{LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"}};
  static void read(const Json& j, LoopType& out, LoadContext& c, const std::string& p) { Codec::read(j, out, c, p, kNames); }
  static Json write(const LoopType& v) { return Codec::write(v, kNames); }
  static void copy(const LoopType& from, LoopType& to, const CloneContext&) { to = from; }
};

template <>
struct FieldCodec<RotateMode> {
  using Codec = NamedEnumCodec<RotateMode>;
  static constexpr Codec::Name kNames[] = {{RotateMode::Fast, "Fast"}, {RotateMode::Beyond360, "Beyond360"}};
  static void read(const Json& j, RotateMode& out, LoadContext& c, const std::string& p) { Codec::read(j, out, c, p, kNames); }
  static Json write(const RotateMode& v) { return Codec::write(v, kNames); }
  static void copy(const RotateMode& from, RotateMode& to, const CloneContext&) { to = from; }
};

template <>
struct FieldCodec<TweenAnimation::Kind> {
  using Kind = TweenAnimation::Kind;
  using Codec = NamedEnumCodec<Kind>;
  // A new kind needs a row here and a case in TweenAnimation::make, which otherwise plays it as
  // LocalMove.
  static constexpr Codec::Name kNames[] = {{Kind::Move, "Move"},
                                           {Kind::LocalMove, "LocalMove"},
                                           {Kind::Rotate, "Rotate"},
                                           {Kind::LocalRotate, "LocalRotate"},
                                           {Kind::Scale, "Scale"}};
  static void read(const Json& j, Kind& out, LoadContext& c, const std::string& p) { Codec::read(j, out, c, p, kNames); }
  static Json write(const Kind& v) { return Codec::write(v, kNames); }
  static void copy(const Kind& from, Kind& to, const CloneContext&) { to = from; }
};

}  // namespace ws
