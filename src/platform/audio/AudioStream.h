#pragma once
// A long clip (the music) played through a voice a piece at a time: a few short device buffers
// are queued and filled again from the clip's file as they are played, so neither the game nor
// the device ever holds the whole clip.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace ws {

class AudioClip;
class SoundFile;

class AudioStream {
 public:
  // Plays through the OpenAL source `source`; nothing is queued until start().
  AudioStream(std::shared_ptr<const AudioClip> clip, unsigned source);
  // The source must have let go of the buffers first (deleted, or its buffer set to none).
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Stops the source and queues the clip from `seconds` on; false when the file cannot be read
  // (said once in the log). The source is left stopped.
  bool start(float seconds, bool loop);
  // Takes back the pieces played and queues the next; a source that ran dry while the clip had
  // more (a long hitch) is started again.
  void refill(bool loop);
  // Seconds into the clip of what the source plays now.
  float position() const;

 private:
  struct Piece {
    int64_t start;   // first frame, in the clip
    int64_t frames;
  };
  bool queueNext(bool loop);
  int64_t readPiece(int64_t frames);

  std::shared_ptr<const AudioClip> clip_;
  unsigned source_;
  std::unique_ptr<SoundFile> file_;
  std::vector<unsigned> buffers_;
  std::vector<unsigned> free_;
  std::deque<Piece> queued_;
  std::vector<int16_t> piece_;
  int64_t next_ = 0;      // next frame to read
  bool ended_ = false;    // read to the end without looping
};

}  // namespace ws
