#include "platform/audio/OpenAlProcess.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace ws {

namespace {

// The library's own once-per-process state, mirrored: which backend it was set up with.
struct ProcessChoice {
  std::mutex mutex;
  OpenAlProcess::Backend backend = OpenAlProcess::Backend::Undecided;
  std::filesystem::path folder;
  std::filesystem::path waveFile;
  ~ProcessChoice() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};

ProcessChoice& choice() {
  static ProcessChoice c;
  return c;
}

// The config file substitutes $NAME in values; a literal dollar is written twice.
std::string configValue(const std::string& text) {
  std::string out;
  for (char ch : text) {
    out += ch;
    if (ch == '$') out += '$';
  }
  return out;
}

bool writeWaveConfig(std::filesystem::path& folder, std::filesystem::path& waveFile, std::string& why) {
  // A private folder (mode 0700) so no one else can plant or read the file the mix goes to.
  std::string pattern = (std::filesystem::temp_directory_path() / "wildscope-audio-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    why = "cannot make a private folder for the mix under " + std::filesystem::temp_directory_path().string();
    return false;
  }
  folder = pattern;
  std::filesystem::path conf = folder / "alsoft.conf";
  waveFile = folder / "mix.wav";
  std::ofstream out(conf);
  out << "[general]\ndrivers = wave\n\n[wave]\nfile = " << configValue(waveFile.string()) << "\n";
  out.close();
  if (!out) {
    why = "cannot write " + conf.string();
    return false;
  }
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  return true;
}

}  // namespace

bool OpenAlProcess::useSystemDevices() {
  std::lock_guard lock(choice().mutex);
  if (choice().backend == Backend::WaveWriter) return false;
  choice().backend = Backend::System;
  return true;
}

bool OpenAlProcess::useWaveWriter(std::filesystem::path& waveFile, std::string& why) {
  std::lock_guard lock(choice().mutex);
  ProcessChoice& c = choice();
  if (c.backend == Backend::System) {
    why = "this process already plays through the system's devices";
    return false;
  }
  if (c.backend == Backend::Undecided) {
    if (!writeWaveConfig(c.folder, c.waveFile, why)) return false;
    c.backend = Backend::WaveWriter;
  }
  waveFile = c.waveFile;
  return true;
}

OpenAlProcess::Backend OpenAlProcess::backend() {
  std::lock_guard lock(choice().mutex);
  return choice().backend;
}

}  // namespace ws
