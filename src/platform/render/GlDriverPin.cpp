/*
 * Compares the libraries mapped at construction with those mapped at a later call and pins the
 * newcomers in memory; without the address sanitizer both steps are empty.
 */
#include "platform/render/GlDriverPin.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WS_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WS_ADDRESS_SANITIZER 1
#endif
#ifdef WS_ADDRESS_SANITIZER
#include <dlfcn.h>
#include <link.h>
#endif

namespace ws {

#ifdef WS_ADDRESS_SANITIZER
namespace {

std::set<std::string> loadedLibraries() {
  std::set<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && *info->dlpi_name) static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
        return 0;
      },
      &names);
  return names;
}

}  // namespace

GlDriverPin::GlDriverPin() : before_(loadedLibraries()) {}

// RTLD_NOLOAD finds a library only if it is still mapped, and RTLD_NODELETE makes it outlast every
// later dlclose, so the returned handle is not needed.
void GlDriverPin::keepNewLibraries() const {
  for (const std::string& name : loadedLibraries())
    if (!before_.count(name)) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
GlDriverPin::GlDriverPin() = default;
void GlDriverPin::keepNewLibraries() const {}
#endif

}  // namespace ws
