#pragma once
// The checkout the tests were built from (fixtures, the README), found through the content folder
// the build knows, so a test finds its files from any working folder (a compiler cache makes
// __FILE__ relative to the build folder).
#include <filesystem>

#include "platform/core/Paths.h"

namespace ws::test {

inline std::filesystem::path sourceTree() { return ws::Paths::assetsDir().parent_path(); }

}  // namespace ws::test
