#pragma once
// Where a sound would be if it were heard: seconds of the clip played, advancing with the
// engine's unscaled clock times the pitch. Sources without an output voice (no device, or the
// device ran out of voices) follow it, so playing, pausing and ending work the same in silence.
// `now` is the engine's unscaled clock in doubles: hours into a session a float clock would
// move a sound on in whole milliseconds.
namespace ws {

class PlaybackClock {
 public:
  void start(double now, float offset = 0);
  void stop();
  void pause(double now);
  void resume(double now);
  // Pitch: seconds of clip per real second.
  void setRate(double now, float rate);
  void seek(double now, float offset);

  bool started() const { return started_; }
  bool paused() const { return paused_; }
  // Clip seconds played since start, not wrapped at the end of the clip.
  float elapsed(double now) const;
  bool playing(double now, float length, bool loop) const;
  // The play position inside a clip of `length` seconds.
  float position(double now, float length, bool loop) const;

 private:
  bool started_ = false;
  bool paused_ = false;
  float base_ = 0;   // elapsed at `since_`
  double since_ = 0;  // unscaled time of the last start, resume, seek or rate change
  float rate_ = 1;
};

}  // namespace ws
