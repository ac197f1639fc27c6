#pragma once
// How the audio system opens its output.
#include <filesystem>
#include <string>

namespace ws {

enum class AudioOutput {
  Silent,     // no device: every call works, sources follow their clocks, nothing is heard
  Device,     // a sound device (the default one unless a device name is given)
  Recording,  // the whole mix rendered into a WAV file as game time passes (a loopback device)
};

const char* audioOutputName(AudioOutput output);

struct AudioConfig {
  AudioOutput output = AudioOutput::Device;
  std::string deviceName;              // empty: the default device
  std::filesystem::path recordFile;    // Recording: where the WAV file goes when the system closes
};

}  // namespace ws
