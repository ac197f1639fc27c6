/*
 * Writes a run as JSON lines that ReplayReader can parse: open puts down the start, frame adds the
 * input, and finish adds the outcome and closes the file. While the file is not open, frame and
 * finish do nothing.
 */
#include "app/ReplayWriter.h"

namespace ws {

// The letters and the order of the values must match ReplayReader::readEvent, so change both
// together.
Json ReplayWriter::eventJson(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::PointerMove: return Json::array({"m", e.position.x, e.position.y});
    case Kind::PointerDown: return Json::array({"d", e.position.x, e.position.y, e.button});
    case Kind::PointerUp: return Json::array({"u", e.position.x, e.position.y, e.button});
    case Kind::TouchDown: return Json::array({"td", e.finger, e.position.x, e.position.y});
    case Kind::TouchMove: return Json::array({"tm", e.finger, e.position.x, e.position.y});
    case Kind::TouchUp: return Json::array({"tu", e.finger, e.position.x, e.position.y});
    case Kind::KeyDown: return Json::array({"kd", static_cast<int>(e.key)});
    case Kind::KeyUp: return Json::array({"ku", static_cast<int>(e.key)});
    case Kind::Scroll: return Json::array({"s", e.scroll.x, e.scroll.y});
  }
  return Json::array();
}

bool ReplayWriter::open(const std::filesystem::path& file, const Replay::Start& start, std::string* why) {
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    if (why) *why = "cannot be written";
    return false;
  }
  // Kept as the usual step, against which frame compares each later one.
  dt_ = start.dt;
  Json line = {{"wildscopeReplay", Replay::kVersion},
               {"seed", start.seed},
               {"dt", start.dt},
               {"width", start.width},
               {"height", start.height},
               {"clock", start.clock.toString()},
               {"level", start.level},
               {"settings", start.settings},
               {"profile", start.profile}};
  // Every line is flushed at once, so a run that breaks off leaves the lines written so far, and
  // the reader accepts them without an outcome.
  out_ << line.dump() << '\n' << std::flush;
  return true;
}

void ReplayWriter::frame(int number, float dt, const std::vector<InputEvent>& events) {
  // With a usual step of 1/60 s, a frame of that step without input writes nothing; the same frame
  // with another step gets a line with "dt" alone.
  if (!out_.is_open() || (events.empty() && dt == dt_)) return;
  Json line = {{"f", number}};
  if (dt != dt_) line["dt"] = dt;
  if (!events.empty()) {
    Json in = Json::array();
    for (const InputEvent& e : events) in.push_back(eventJson(e));
    line["in"] = in;
  }
  out_ << line.dump() << '\n' << std::flush;
}

void ReplayWriter::finish(const Replay::Outcome& o) {
  if (!out_.is_open()) return;
  Json line = {{"end", o.frames}, {"level", o.level}, {"score", o.score}, {"kills", o.kills},
               {"stars", o.stars}, {"gold", o.gold},   {"profile", o.profile}};
  out_ << line.dump() << '\n' << std::flush;
  // Closing makes a second finish, or a late frame, return at its first check, so nothing follows
  // the outcome.
  out_.close();
}

}  // namespace ws
