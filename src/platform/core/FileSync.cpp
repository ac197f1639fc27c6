#include "platform/core/FileSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ws {

#ifdef __EMSCRIPTEN__
// The page (web/shell.js) defines how and when the copy happens.
void FileSync::written() {
  EM_ASM({
    if (Module.syncFilesSoon) Module.syncFilesSoon();
  });
}

void FileSync::flush() {
  EM_ASM({
    if (Module.syncFilesNow) Module.syncFilesNow();
  });
}
#else
void FileSync::written() {}
void FileSync::flush() {}
#endif

}  // namespace ws
