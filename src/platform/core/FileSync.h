#pragma once
// Files the game writes reach lasting storage. On a desktop a write is on disk when it returns;
// in a browser the files live in memory and are copied to the browser's own storage (IndexedDB)
// by the page, soon after each write and at once when the page is hidden.
namespace ws {

class FileSync {
 public:
  // A file was written: the page copies the files out shortly.
  static void written();
  // Copies the files out now (the page is going away).
  static void flush();
};

}  // namespace ws
