#pragma once
// How one field type is read from a content file, written for the debug dump and copied when a
// template is cloned. Modules add FieldCodec specialisations for their own field types.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/core/Files.h"
#include "platform/core/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

namespace ws {

class GameObject;
class Component;
class ComponentRegistry;
class Resources;

// What a kind of file calls a value of the wrong kind in its errors.
struct ValueWords {
  std::string boolean = "a boolean";
  std::string integer = "an integer";
};

// What reading a file needs: the file's name and wording for errors, and deferred resolution of
// paths to objects inside the file (they may come later in the file than the field naming them).
struct LoadContext {
  std::string file;
  ValueWords words;
  const ComponentRegistry* registry = nullptr;
  Resources* resources = nullptr;
  std::function<GameObject*(const std::string& path)> resolve;
  std::vector<std::function<void()>> deferred;

  [[noreturn]] void fail(const std::string& pointer, const std::string& expected) const {
    throw ContentError(file, pointer, expected);
  }
  std::shared_ptr<Template> loadTemplate(const std::string& path, const std::string& pointer);
};

// Old object → its clone, for remapping references inside a cloned tree.
struct CloneContext {
  std::unordered_map<const Object*, Object*> map;
  template <class T>
  T* remap(T* p) const {
    if (!p) return nullptr;
    auto it = map.find(p);
    return it == map.end() ? p : static_cast<T*>(it->second);
  }
};

std::string componentTypeName(const ComponentRegistry* r, const std::type_info& t);
Component* findComponentOn(GameObject& go, const std::type_info& t,
                           const std::function<Component*(GameObject&)>& finder);

template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct FieldCodecBase {
  static Json write(const T& v) { return Json(v); }
  static void copy(const T& from, T& to, const CloneContext&) { to = from; }
};

template <>
struct FieldCodec<bool> : FieldCodecBase<bool> {
  static void read(const Json& j, bool& out, LoadContext& c, const std::string& p) {
    if (!j.is_boolean()) c.fail(p, c.words.boolean);
    out = j.get<bool>();
  }
};

// Whether an integer of a file fits T. A file may hold integers beyond any 64-bit signed value,
// which the JSON reader keeps unsigned.
template <class T>
bool integerFits(const Json& j) {
  if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
  const int64_t v = j.get<int64_t>();
  if constexpr (std::is_unsigned_v<T>)
    return v >= 0 && static_cast<uint64_t>(v) <= std::numeric_limits<T>::max();
  else
    return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
}

// "a 32-bit integer", "an 8-bit integer of 0 or more".
template <class T>
std::string integerRangeWords() {
  const std::string bits = std::to_string(8 * sizeof(T));
  return (bits == "8" ? "an " : "a ") + bits + "-bit integer" + (std::is_unsigned_v<T> ? " of 0 or more" : "");
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : FieldCodecBase<T> {
  static void read(const Json& j, T& out, LoadContext& c, const std::string& p) {
    if (!j.is_number_integer()) c.fail(p, c.words.integer);
    if (!integerFits<T>(j)) c.fail(p, integerRangeWords<T>());
    out = j.get<T>();
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : FieldCodecBase<T> {
  static void read(const Json& j, T& out, LoadContext& c, const std::string& p) {
    if (!j.is_number()) c.fail(p, "a number");
    out = j.get<T>();
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void read(const Json& j, T& out, LoadContext& c, const std::string& p) {
    if (!j.is_number_integer()) c.fail(p, "an integer (enumeration value)");
    out = static_cast<T>(j.get<int>());
  }
  static Json write(const T& v) { return Json(static_cast<int>(v)); }
  static void copy(const T& from, T& to, const CloneContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> : FieldCodecBase<std::string> {
  static void read(const Json& j, std::string& out, LoadContext& c, const std::string& p) {
    if (!j.is_string()) c.fail(p, "a string");
    out = j.get<std::string>();
  }
};

template <int N>
struct VecCodec {
  using V = glm::vec<N, float, glm::defaultp>;
  static void read(const Json& j, V& out, LoadContext& c, const std::string& p) {
    if (!j.is_array() || j.size() != static_cast<size_t>(N)) c.fail(p, "an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
      if (!j[i].is_number()) c.fail(p + "/" + std::to_string(i), "a number");
      out[i] = j[i].get<float>();
    }
  }
  static Json write(const V& v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static void copy(const V& from, V& to, const CloneContext&) { to = from; }
};
template <> struct FieldCodec<Vec2> : VecCodec<2> {};
template <> struct FieldCodec<Vec3> : VecCodec<3> {};
template <> struct FieldCodec<Vec4> : VecCodec<4> {};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
  static void read(const Json& j, Quat& out, LoadContext& c, const std::string& p) {
    Vec3 e;
    VecCodec<3>::read(j, e, c, p);
    out = math::euler(e);
  }
  static Json write(const Quat& q) { return VecCodec<3>::write(math::eulerAngles(q)); }
  static void copy(const Quat& from, Quat& to, const CloneContext&) { to = from; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void read(const Json& j, std::vector<T>& out, LoadContext& c, const std::string& p) {
    if (!j.is_array()) c.fail(p, "an array");
    out.clear();
    out.resize(j.size());  // sized first: deferred references point into stable elements
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::read(j[i], out[i], c, p + "/" + std::to_string(i));
  }
  static Json write(const std::vector<T>& v) {
    Json a = Json::array();
    for (const T& e : v) a.push_back(FieldCodec<T>::write(e));
    return a;
  }
  static void copy(const std::vector<T>& from, std::vector<T>& to, const CloneContext& c) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::copy(from[i], to[i], c);
  }
};

// A reference inside the same file, written as the path of the object ("Arms/Camera").
template <class T>
struct FieldCodec<Ref<T>> {
  static void read(const Json& j, Ref<T>& out, LoadContext& c, const std::string& p);
  static Json write(const Ref<T>& r);
  static void copy(const Ref<T>& from, Ref<T>& to, const CloneContext& c) { to = Ref<T>(c.remap(from.get())); }
};

template <>
struct FieldCodec<TemplateRef> {
  static void read(const Json& j, TemplateRef& out, LoadContext& c, const std::string& p) {
    if (j.is_null()) {
      out = {};
      return;
    }
    if (!j.is_string()) c.fail(p, "a template resource path");
    out.path = j.get<std::string>();
    out.tpl = c.loadTemplate(out.path, p);
  }
  static Json write(const TemplateRef& t) { return t.path.empty() ? Json() : Json(t.path); }
  static void copy(const TemplateRef& from, TemplateRef& to, const CloneContext&) { to = from; }
};

}  // namespace ws

#include "platform/scene/FieldCodecRef.inl"
