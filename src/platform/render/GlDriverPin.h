#pragma once
// Under the address sanitizer, the libraries the OpenGL driver brings in (Mesa's swrast_dri.so,
// LLVM, libEGL_mesa, ...) stay mapped until the process ends. Mesa unloads them when the video
// subsystem stops; whatever their globals still pointed to would then be reported as leaked, with
// no library left to name, indistinguishable from the game's own leaks. Elsewhere it does nothing.
#include <set>
#include <string>

namespace ws {

class GlDriverPin {
 public:
  // Notes the libraries loaded before the driver.
  GlDriverPin();
  // Keeps every library loaded since the note until the process ends.
  void keepNewLibraries() const;

 private:
  std::set<std::string> before_;
};

}  // namespace ws
