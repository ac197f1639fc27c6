#pragma once
// `wildscope profile show|reset`: the save file as plain JSON, or a new profile in its place
// (the old file is kept beside it).
#include <string>

#include "app/AppOptions.h"

namespace ws {

class ProfileCommand {
 public:
  explicit ProfileCommand(AppOptions app) : app_(std::move(app)) {}
  int show();
  int reset();

 private:
  AppOptions app_;
};

}  // namespace ws
