// A navigation cache file: any bytes under a mesh's name give the mesh or "bake anew", never a crash.
#include <cstdint>

#include "FuzzFolder.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshCache.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ws::Log::init("off");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ws::NavMeshCache cache(ws::fuzz::scratchFolder());
  const uint64_t key = 0x1833ba105a9da2d6ull;
  ws::fuzz::writeInput(cache.fileFor(key).filename().string(), data, size);
  cache.load(key);
  return 0;
}
