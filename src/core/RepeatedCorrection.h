#pragma once
// One correction made to many entries of a profile's list is said once, with how many and the
// first of them: a profile with thousands of bad entries gives one log line, not thousands.
#include <string>
#include <vector>

namespace ws {

class RepeatedCorrection {
 public:
  // `list` names the list, `what` says what was wrong with an entry and what was done.
  RepeatedCorrection(std::string list, std::string what) : list_(std::move(list)), what_(std::move(what)) {}

  // The entry at `where` held `value`; `alone`, when given, is said of it in place of `what`
  // should it be the only one.
  void add(const std::string& where, const std::string& value, const std::string& alone = "") {
    if (count_++ > 0) return;
    first_ = where + " was " + value;
    alone_ = alone.empty() ? ", " + what_ : alone;
  }
  void sayInto(std::vector<std::string>& said) const {
    if (count_ == 1) said.push_back(first_ + alone_);
    if (count_ > 1)
      said.push_back(list_ + ": " + std::to_string(count_) + " entries were " + what_ + " (the first: " + first_ + ")");
  }

 private:
  std::string list_;
  std::string what_;
  std::string first_;
  std::string alone_;
  size_t count_ = 0;
};

}  // namespace ws
