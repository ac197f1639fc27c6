/*
 * Turns types into short readable names and sends finished "tag - data" lines to the log, one at a
 * time.
 */
#include "util/LogTools.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Log.h"

namespace ws {

std::atomic<bool> LogTools::_debugMode{true};
std::mutex LogTools::mlocker;

std::string LogTools::ClassName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  // If demangling fails, the raw type name is used.
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop the namespaces, not the template arguments.
  size_t cut = name.find('<');
  // Searching back from the first '<' turns "std::vector<ws::Row>" into "vector<ws::Row>"; a
  // search from the end would cut inside the argument.
  size_t colon = name.rfind("::", cut == std::string::npos ? std::string::npos : cut);
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void LogTools::write(Level level, const std::string& tag, const std::string& data) {
  // The templates have already built both texts here, so switching the log off saves the output,
  // not the formatting.
  if (!_debugMode) return;
  std::lock_guard lock(mlocker);
  switch (level) {
    case Level::Info: logInfo("{} - {}", tag, data); break;
    case Level::Error: logError("{} - {}", tag, data); break;
    case Level::Warning: logWarning("{} - {}", tag, data); break;
  }
}

}  // namespace ws
