#pragma once
// Where a sound would be if it were heard: seconds of the clip played, advancing with the
// engine's unscaled clock times the pitch. Sources without an output voice (no device, or the
// device ran out of voices) follow it, so playing, pausing and ending work the same in silence.
namespace ws {

class PlaybackClock {
 public:
  void start(float now, float offset = 0);
  void stop();
  void pause(float now);
  void resume(float now);
  // Pitch: seconds of clip per real second.
  void setRate(float now, float rate);
  void seek(float now, float offset);

  bool started() const { return started_; }
  bool paused() const { return paused_; }
  // Clip seconds played since start, not wrapped at the end of the clip.
  float elapsed(float now) const;
  bool playing(float now, float length, bool loop) const;
  // The play position inside a clip of `length` seconds.
  float position(float now, float length, bool loop) const;

 private:
  bool started_ = false;
  bool paused_ = false;
  float base_ = 0;   // elapsed at `since_`
  float since_ = 0;  // unscaled time of the last start, resume, seek or rate change
  float rate_ = 1;
};

}  // namespace ws
