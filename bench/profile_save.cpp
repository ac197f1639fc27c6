// Writing and reading the profile file: 100 levels of stars and 50 weapons.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/IOhelper.h"
#include "core/PlayerInfo.h"
#include "core/StringEncryption.h"

namespace ws {
namespace {

// Fills a large player profile and measures storing it, loading it, and converting it to encrypted
// text and back in memory. The file benchmarks share one temporary folder, while the in-memory one
// leaves the disk out, so comparing them shows how much of the time is file access.
PlayerInfo bigProfile() {
  PlayerInfo p;
  p.Level = 101;
  p.gold = 123456;
  p.Countdown = "2024-03-10 07:05:00";
  // Emptied first, so that the list holds exactly the 50 weapons added below, whatever a new
  // profile starts with.
  p.playerWeaponList.clear();
  for (int i = 0; i < 50; ++i) p.playerWeaponList.push_back(1000 + i);
  // Stars cycle through 2, 3, 1 for levels 1, 2, 3 and so stay within 1 to 3.
  for (int l = 1; l <= 100; ++l) p.levelStar.emplace_back(l, 1 + l % 3);
  return p;
}

std::filesystem::path benchFolder() {
  auto dir = std::filesystem::temp_directory_path() / "wildscope-bench-profile";
  std::filesystem::create_directories(dir);
  return dir;
}

void BM_WriteProfile(benchmark::State& state) {
  PlayerInfo p = bigProfile();
  auto dir = benchFolder();
  for (auto _ : state) {
    bool ok = IOhelper::SetData(dir, p);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_WriteProfile)->Unit(benchmark::kMicrosecond);

void BM_ReadProfile(benchmark::State& state) {
  auto dir = benchFolder();
  // Writes its own file first, so this benchmark also works when run alone.
  IOhelper::SetData(dir, bigProfile());
  for (auto _ : state) {
    auto read = IOhelper::GteData(dir);
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_ReadProfile)->Unit(benchmark::kMicrosecond);

// The JSON and cipher work alone, without the disk: profile → file text → profile.
void BM_ProfileRoundTripInMemory(benchmark::State& state) {
  PlayerInfo p = bigProfile();
  for (auto _ : state) {
    std::string text = StringEncryption::EncryptDES(p.ToJson(), "58190176");
    // The key must match the one used to encrypt, because the result is dereferenced without a
    // check.
    PlayerInfo back = PlayerInfo::FromJson(*StringEncryption::TryDecrypt(text, "58190176"));
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_ProfileRoundTripInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ws
