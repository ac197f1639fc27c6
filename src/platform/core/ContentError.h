#pragma once
// A content or configuration file that cannot be used: names the file, the place inside it
// (a JSON pointer or a line) and what was expected there.
#include <stdexcept>
#include <string>

namespace ws {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string where, std::string expected)
      : std::runtime_error(file + ": " + (where.empty() ? std::string("/") : where) + ": " + expected),
        file_(std::move(file)), where_(std::move(where)), expected_(std::move(expected)) {}
  const std::string& file() const { return file_; }
  const std::string& where() const { return where_; }
  const std::string& expected() const { return expected_; }

 private:
  std::string file_, where_, expected_;
};

}  // namespace ws
