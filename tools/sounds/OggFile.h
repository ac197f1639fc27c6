#pragma once
// Writes Ogg Vorbis files (quality 5, about a tenth of the 16-bit samples) that are byte for
// byte the same from the same samples.
#include <cstdint>
#include <filesystem>

#include "Signal.h"

namespace ws::sounds {

// Writes beside the target and renames over it, so a stopped build leaves no half file. The
// stream's serial number is `serial` (the encoder picks one from the clock, which would make
// every build's files differ). Returns false when the file cannot be written.
bool writeOgg(const Signal& s, uint32_t serial, const std::filesystem::path& path);

}  // namespace ws::sounds
