#pragma once
// A scratch folder of the fuzzing process's own, where each input is written as the file under test.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ws::fuzz {

inline const std::filesystem::path& scratchFolder() {
  static const std::filesystem::path folder = [] {
    auto dir = std::filesystem::temp_directory_path() / ("wildscope-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }();
  return folder;
}

inline std::filesystem::path writeInput(const std::string& name, const uint8_t* data, size_t size) {
  std::filesystem::path file = scratchFolder() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  return file;
}

}  // namespace ws::fuzz
