#pragma once
// OpenAL Soft reads its configuration once, at the first call a process makes, and keeps the
// output backend it chose then for the rest of the process. Recording the mix needs its wave
// writer chosen before that first call, so the choice is made here, once per process: either
// the system's devices or the wave writer, which always writes one private file that the audio
// system moves to wherever a recording was asked to go.
#include <filesystem>
#include <string>

namespace ws {

class OpenAlProcess {
 public:
  enum class Backend { Undecided, System, WaveWriter };

  // Chooses the system's devices unless the wave writer was chosen already. False when it was.
  static bool useSystemDevices();
  // Chooses the wave writer unless the system's devices were chosen already. On success
  // `waveFile` is the file the wave writer fills; on failure `why` says what went wrong.
  static bool useWaveWriter(std::filesystem::path& waveFile, std::string& why);
  static Backend backend();
};

}  // namespace ws
