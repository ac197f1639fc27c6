#pragma once
// Tagged log lines "tag - data" at info, error or warning level, behind one switch (on at start).
// Safe from any thread: a lock keeps lines whole and in order.
#include <atomic>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace ws {

class LogTools {
 public:
  static bool DebugMode() { return _debugMode; }
  static void SetDebugMode(bool value) { _debugMode = value; }

  template <class Tag, class Data>
  static void LogEditorOnly(const Tag& _obj, const Data& _data) {
    write(Level::Info, TagText(_obj), DataText(_data));
  }
  template <class Tag, class Data>
  static void LogErrorEditorOnly(const Tag& _obj, const Data& _data) {
    write(Level::Error, TagText(_obj), DataText(_data));
  }
  template <class Tag, class Data>
  static void LogWarningEditorOnly(const Tag& _obj, const Data& _data) {
    write(Level::Warning, TagText(_obj), DataText(_data));
  }

  // A text tag gives itself; any other object its class name.
  template <class T>
  static std::string TagText(const T& tag) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
      return std::string(std::string_view(tag));
    else
      return ClassName(typeid(tag));
  }
  // Text, numbers and anything printable as themselves; any other object its class name.
  template <class T>
  static std::string DataText(const T& data) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(data));
    } else if constexpr (std::is_same_v<T, bool>) {
      return data ? "True" : "False";
    } else if constexpr (requires(std::ostream& os) { os << data; }) {
      std::ostringstream s;
      s << data;
      return s.str();
    } else {
      return ClassName(typeid(data));
    }
  }
  // "ws::TiledTexture2D" → "TiledTexture2D".
  static std::string ClassName(const std::type_info& type);

 private:
  enum class Level { Info, Error, Warning };
  static void write(Level level, const std::string& tag, const std::string& data);

  static std::atomic<bool> _debugMode;
  static std::mutex mlocker;
};

}  // namespace ws
