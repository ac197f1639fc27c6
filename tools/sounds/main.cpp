// Makes the game's sound set: every sound by its name, as an Ogg Vorbis file in the given folder.
//   sound_generator <folder>            make them all (files no longer in the set are removed)
//   sound_generator <folder> <name>...  make only these
//   sound_generator --list              print the names and lengths
#include <algorithm>
#include <cstdint>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "SoundCatalog.h"
#include "OggFile.h"

using namespace ws::sounds;

namespace {

constexpr const char* kExtension = ".ogg";
// The codec smears a sudden onset a few milliseconds back in time; a struck sound that began on
// its first sample would then begin with a click. This much silence (3 ms) takes the smear.
constexpr size_t kLeadInFrames = 128;

// Each sound's stream has a serial number of its own, the same in every build.
uint32_t serialOf(const std::string& name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

int makeAll(const std::filesystem::path& folder, const std::vector<const SoundRecipe*>& todo) {
  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::mutex printing;
  auto work = [&] {
#if defined(__SSE__)
    // Filter and room tails fade into denormal numbers, which are slow; round them to zero.
    _mm_setcsr(_mm_getcsr() | 0x8040);
#endif
    for (size_t i; (i = next++) < todo.size();) {
      const SoundRecipe& r = *todo[i];
      Rng rng = Rng::forName(r.name);
      Signal s = r.make(rng);
      if (!r.loop) s.leadIn(kLeadInFrames);
      const std::filesystem::path file = folder / (r.name + kExtension);
      if (!writeOgg(s, serialOf(r.name), file)) {
        std::lock_guard lock(printing);
        std::fprintf(stderr, "sound_generator: cannot write %s\n", file.c_str());
        ++failures;
      }
    }
  };
  unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < n; ++i) workers.emplace_back(work);
  for (auto& w : workers) w.join();
  return failures == 0 ? 0 : 1;
}

void removeStale(const std::filesystem::path& folder, const SoundCatalog& catalog) {
  std::set<std::string> names;
  for (const auto& r : catalog.recipes()) names.insert(r.name + kExtension);
  // Earlier builds wrote WAV files, which the game would still find first.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if ((entry.path().extension() == ".wav" || entry.path().extension() == kExtension) &&
        !names.count(entry.path().filename().string()))
      std::filesystem::remove(entry.path());
}

}  // namespace

int main(int argc, char** argv) {
  SoundCatalog catalog = SoundCatalog::all();
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder> [name...] | --list\n", argv[0]);
    return 2;
  }
  if (std::string(argv[1]) == "--list") {
    for (const auto& r : catalog.recipes()) {
      Rng rng = Rng::forName(r.name);
      Signal s = r.make(rng);
      std::printf("%-16s %6.2f s  %s\n", r.name.c_str(), s.seconds(), s.channels == 2 ? "stereo" : "mono");
    }
    return 0;
  }
  std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "sound_generator: cannot make the folder %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  std::vector<const SoundRecipe*> todo;
  for (const auto& r : catalog.recipes()) {
    bool wanted = argc == 2;
    for (int i = 2; i < argc; ++i) wanted = wanted || r.name == argv[i];
    if (wanted) todo.push_back(&r);
  }
  if (argc == 2) removeStale(folder, catalog);
  return makeAll(folder, todo);
}
