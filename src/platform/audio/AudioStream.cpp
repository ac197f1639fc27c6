/*
 * Plays a clip's file through one OpenAL source with a small ring of buffers. start() empties the
 * source and fills the buffers from the wanted frame; refill() must then be called regularly to
 * take back the played ones and fill them through queueNext(). Between calls a buffer is either in
 * free_ or queued on the source, and queued_ mirrors the source's queue in order, which position()
 * relies on.
 */
#include "platform/audio/AudioStream.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace ws {

namespace {
constexpr int kPieces = 4;
constexpr double kPieceSeconds = 0.5;  // four of them ride out a two-second hitch
SNDFILE* asFile(void* f) { return static_cast<SNDFILE*>(f); }
}  // namespace

AudioStream::AudioStream(std::shared_ptr<const AudioClip> clip, unsigned source)
    : clip_(std::move(clip)), source_(source), buffers_(kPieces, 0) {
  alGenBuffers(kPieces, buffers_.data());
  // One piece in samples: at 44100 Hz stereo, 22050 frames × 2 channels = 44100.
  piece_.resize(static_cast<size_t>(kPieceSeconds * clip_->frequency()) * static_cast<size_t>(clip_->channels()));
}

AudioStream::~AudioStream() {
  alDeleteBuffers(kPieces, buffers_.data());
  if (file_) sf_close(asFile(file_));
}

bool AudioStream::start(float seconds, bool loop) {
  alSourceStop(source_);
  // Setting the buffer to none empties the source's queue, so the whole set counts as free again.
  alSourcei(source_, AL_BUFFER, 0);
  queued_.clear();
  free_ = buffers_;
  ended_ = false;
  if (!file_) {
    SF_INFO info{};
    file_ = sf_open(clip_->file().c_str(), SFM_READ, &info);
    if (!file_ || info.channels != clip_->channels() || info.samplerate != clip_->frequency()) {
      logError("Audio: the clip '{}' plays silently: {} can no longer be read", clip_->name(), clip_->file().string());
      ended_ = true;
      return false;
    }
  }
  next_ = std::clamp<int64_t>(static_cast<int64_t>(seconds * static_cast<float>(clip_->frequency())), 0,
                              clip_->sampleFrames() - 1);
  sf_seek(asFile(file_), next_, SEEK_SET);
  while (!free_.empty() && queueNext(loop)) {
  }
  return true;
}

// Reads the next piece into a free buffer and queues it; false when there is nothing more.
bool AudioStream::queueNext(bool loop) {
  if (ended_ || !file_) return false;
  const int channels = clip_->channels();
  const int64_t want = static_cast<int64_t>(piece_.size()) / channels;
  int64_t frames = next_ < clip_->sampleFrames() ? sf_readf_short(asFile(file_), piece_.data(), want) : 0;
  if (frames <= 0) {
    if (!loop) {
      ended_ = true;
      return false;
    }
    // A loop begins a new piece at frame 0, so no piece spans the clip's end and start, and one
    // start frame per piece is enough for position().
    next_ = 0;
    sf_seek(asFile(file_), 0, SEEK_SET);
    frames = sf_readf_short(asFile(file_), piece_.data(), want);
    if (frames <= 0) {
      ended_ = true;
      return false;
    }
  }
  // The clip's length is what the game times it by, whatever the file holds past it.
  frames = std::min(frames, clip_->sampleFrames() - next_);
  const unsigned buffer = free_.back();
  free_.pop_back();
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, piece_.data(),
               static_cast<ALsizei>(frames * channels * static_cast<int64_t>(sizeof(int16_t))), clip_->frequency());
  alSourceQueueBuffers(source_, 1, &buffer);
  queued_.push_back({next_, frames});
  next_ += frames;
  return true;
}

void AudioStream::refill(bool loop) {
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0 && !queued_.empty(); --processed) {
    ALuint buffer = 0;
    // OpenAL returns the oldest buffer first, which matches the front of queued_.
    alSourceUnqueueBuffers(source_, 1, &buffer);
    queued_.pop_front();
    free_.push_back(buffer);
  }
  while (!free_.empty() && queueNext(loop)) {
  }
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  // A paused source reports another state and is left paused.
  if (state == AL_STOPPED && !queued_.empty()) alSourcePlay(source_);
}

float AudioStream::position() const {
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  // The offset counts from the oldest queued piece. With pieces of 22050 frames starting at 44100
  // and 66150, an offset of 30000 passes the first and lands 7950 into the second: frame 74100, or
  // 1.68 s at 44100 Hz.
  for (const Piece& p : queued_) {
    if (offset < p.frames) return static_cast<float>(p.start + offset) / static_cast<float>(clip_->frequency());
    offset -= static_cast<ALint>(p.frames);
  }
  return 0;
}

}  // namespace ws
