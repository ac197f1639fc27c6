#pragma once
// Writes 16-bit PCM WAV files byte for byte the same from the same samples.
#include <filesystem>

#include "Signal.h"

namespace ws::sounds {

// Writes beside the target and renames over it, so a stopped build leaves no half file.
// Returns false when the file cannot be written.
bool writeWav(const Signal& s, const std::filesystem::path& path);

}  // namespace ws::sounds
