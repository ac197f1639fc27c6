#pragma once
// Where the local attribution and social services put what a real SDK would send: one JSON line
// per event in events.jsonl in the data folder, and a line in the log.
#include <filesystem>
#include <map>
#include <string>

namespace ws {

using EventParams = std::map<std::string, std::string>;

class EventLog {
 public:
  explicit EventLog(std::filesystem::path file) : file_(std::move(file)) {}
  void append(const std::string& sdk, const std::string& event, const EventParams& params);
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  bool warned_ = false;
};

}  // namespace ws
