/*
 * Feeds a long clip to an OpenAL source through four half-second buffers that circulate between a
 * free list and the source's queue. start() empties the queue, seeks the file and fills every
 * buffer it can; the caller then starts the source and calls refill() regularly to take back
 * played buffers and queue new ones. queued_ mirrors the source's queue in order, which lets
 * position() turn an offset in the queue into a time in the clip.
 */
#include "platform/audio/AudioStream.h"

#include <AL/al.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundFile.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

namespace ws {

namespace {
constexpr int kPieces = 4;
constexpr double kPieceSeconds = 0.5;  // four of them ride out a two-second hitch
}  // namespace

AudioStream::AudioStream(std::shared_ptr<const AudioClip> clip, unsigned source)
    : clip_(std::move(clip)), source_(source), buffers_(kPieces, 0) {
  alGenBuffers(kPieces, buffers_.data());
  // Room for one piece: at 44100 Hz in stereo that is 22050 frames, or 44100 samples.
  piece_.resize(static_cast<size_t>(kPieceSeconds * clip_->frequency()) * static_cast<size_t>(clip_->channels()));
}

AudioStream::~AudioStream() {
  alDeleteBuffers(kPieces, buffers_.data());
}

bool AudioStream::start(float seconds, bool loop) {
  alSourceStop(source_);
  // Setting no buffer empties the source's whole queue, so all the buffers can be counted free
  // again. This works only on a stopped source.
  alSourcei(source_, AL_BUFFER, 0);
  queued_.clear();
  free_ = buffers_;
  ended_ = false;
  // The file stays open between starts, so seeking or replaying does not open it again.
  if (!file_) {
    try {
      file_ = std::make_unique<SoundFile>(clip_->file());
    } catch (const ContentError&) {
    }
    if (!file_ || file_->channels() != clip_->channels() || file_->frequency() != clip_->frequency()) {
      logError("Audio: the clip '{}' plays silently: {} can no longer be read", clip_->name(), clip_->file().string());
      file_.reset();
      ended_ = true;
      return false;
    }
  }
  // The start is held to the last frame at most, so there is always something to read.
  next_ = std::clamp<int64_t>(static_cast<int64_t>(seconds * static_cast<float>(clip_->frequency())), 0,
                              clip_->sampleFrames() - 1);
  file_->seek(next_);
  while (!free_.empty() && queueNext(loop)) {
  }
  return true;
}

// A file that fails part way (changed or cut on the disk) ends the piece there.
int64_t AudioStream::readPiece(int64_t frames) {
  try {
    return file_->read(piece_.data(), frames);
  } catch (const ContentError& e) {
    logError("Audio: the clip '{}' stops early: {}", clip_->name(), e.what());
    return 0;
  }
}

// Reads the next piece into a free buffer and queues it; false when there is nothing more.
bool AudioStream::queueNext(bool loop) {
  if (ended_ || !file_) return false;
  const int channels = clip_->channels();
  const int64_t want = static_cast<int64_t>(piece_.size()) / channels;
  int64_t frames = next_ < clip_->sampleFrames() ? readPiece(want) : 0;
  // Reached at the clip's end and also when the file gives out early. A loop goes back to frame 0
  // and tries once more; a second empty read ends the stream, or the filling loops would never
  // finish.
  if (frames <= 0) {
    if (!loop) {
      ended_ = true;
      return false;
    }
    next_ = 0;
    file_->seek(0);
    frames = readPiece(want);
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
  // Recorded in the same order as the source's queue; refill() and position() depend on the two
  // matching.
  queued_.push_back({next_, frames});
  next_ += frames;
  return true;
}

void AudioStream::refill(bool loop) {
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  // The source gives back its oldest buffer first, so the front of queued_ is the piece that goes
  // with it.
  for (; processed > 0 && !queued_.empty(); --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    queued_.pop_front();
    free_.push_back(buffer);
  }
  while (!free_.empty() && queueNext(loop)) {
  }
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  // Stopped with pieces waiting means the source ran dry. The played pieces were taken off above,
  // so it starts with new sound; a paused source is not in this state and stays paused.
  if (state == AL_STOPPED && !queued_.empty()) alSourcePlay(source_);
}

float AudioStream::position() const {
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  // The offset counts from the front of the queue, played pieces included. With pieces of 22050
  // frames, offset 30000 lies 7950 frames into the second piece, and that is added to the piece's
  // first frame. A looped piece starts at 0 again, so the time wraps with it.
  for (const Piece& p : queued_) {
    if (offset < p.frames) return static_cast<float>(p.start + offset) / static_cast<float>(clip_->frequency());
    offset -= static_cast<ALint>(p.frames);
  }
  return 0;
}

}  // namespace ws
