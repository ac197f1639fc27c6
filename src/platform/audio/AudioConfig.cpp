/*
 * Gives each output kind a fixed lower-case word, and "unknown" for values outside the enum.
 */
#include "platform/audio/AudioConfig.h"

namespace ws {

const char* audioOutputName(AudioOutput output) {
  switch (output) {
    case AudioOutput::Silent: return "silent";
    case AudioOutput::Device: return "device";
    case AudioOutput::Recording: return "recording";
  }
  return "unknown";
}

}  // namespace ws
