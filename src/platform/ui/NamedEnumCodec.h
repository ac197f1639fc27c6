/*
 * Converts enumeration values to and from JSON through a table of names. WS_NAMED_ENUM specialises
 * FieldCodec for one enumeration, holds its table as a static built on first use, and forwards
 * reading and writing to the shared template here, which receives the table with each call.
 */
#pragma once
// Enumeration fields in content files written by name ("MiddleCenter") or by number (4).
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace ws {

template <class E>
struct NamedEnumCodec {
  using Names = std::vector<std::pair<const char*, E>>;

  // Assigns `out` only on a match, otherwise reports the field's path together with the accepted
  // choices. Names must match exactly, including case.
  static void read(const Json& j, E& out, LoadContext& c, const std::string& p, const Names& names) {
    if (j.is_number_integer()) {
      int v = j.get<int>();
      // A number is accepted only if the table lists it, so an arbitrary integer is never cast
      // into the enumeration.
      for (auto& [name, value] : names)
        if (static_cast<int>(value) == v) {
          out = value;
          return;
        }
    } else if (j.is_string()) {
      for (auto& [name, value] : names)
        if (j.get<std::string>() == name) {
          out = value;
          return;
        }
    }
    // Reached by unknown names, unlisted numbers and JSON of other kinds alike.
    c.fail(p, "one of " + list(names));
  }
  // Prefers the name; if several names share a value, the first in the table is written, so table
  // order matters. A value without a name is written as its number.
  static Json write(const E& v, const Names& names) {
    for (auto& [name, value] : names)
      if (value == v) return Json(name);
    return Json(static_cast<int>(v));
  }
  // Builds the choices for the failure message, in table order, such as "Normal (0), Bold (1)".
  static std::string list(const Names& names) {
    std::string out;
    for (auto& [name, value] : names)
      out += (out.empty() ? "" : ", ") + std::string(name) + " (" + std::to_string(static_cast<int>(value)) + ")";
    return out;
  }
};

// Declares the codec of enumeration E with its names: WS_NAMED_ENUM(Text::Style, {{"Normal", ...}}).
#define WS_NAMED_ENUM(E, ...)                                                                        \
  template <>                                                                                        \
  struct FieldCodec<E> {                                                                             \
    static const NamedEnumCodec<E>::Names& names() {                                                 \
      static const NamedEnumCodec<E>::Names table = __VA_ARGS__;                                     \
      return table;                                                                                  \
    }                                                                                                \
    static void read(const Json& j, E& out, LoadContext& c, const std::string& p) {                  \
      NamedEnumCodec<E>::read(j, out, c, p, names());                                                \
    }                                                                                                \
    static Json write(const E& v) { return NamedEnumCodec<E>::write(v, names()); }                   \
    static void copy(const E& from, E& to, const CloneContext&) { to = from; }                       \
  }

}  // namespace ws
