// `profile show` on any file in the profile's place: the game's reader and the printed report.
#include <cstdint>
#include <sstream>

#include "FuzzFolder.h"
#include "app/ProfileReport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ws::fuzz::useShippedTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::filesystem::path file = ws::fuzz::writeInput("Data", data, size);
  std::ostringstream out, err;
  ws::ProfileReport::write(ws::IOhelper::GteData(ws::fuzz::scratchFolder()), file, out, err);
  return 0;
}
