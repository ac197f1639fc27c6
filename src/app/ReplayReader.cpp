/*
 * Turns the text of a replay file into a Replay, or throws a ReplayError naming the file and line.
 * parse() goes line by line: the start line first, then frames in rising order, then at most one
 * outcome, which must come last. Each value passes through a small checking function that throws a
 * LineProblem, and parse() alone catches it and adds the position. A caller therefore gets a fully
 * checked Replay or none.
 */
#include "app/ReplayReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "core/PlayerInfo.h"
#include "platform/input/Key.h"

namespace ws {

namespace {

// A problem with one line; the caller adds the file and line number.
struct LineProblem {
  // Stays inside parse(), which turns it into the ReplayError callers see.
  std::string what;
};

// Marked noreturn, so a caller may use a value straight after its check, and readEvent() can end
// without a return.
[[noreturn]] void fail(const std::string& what) { throw LineProblem{what}; }

// Returns a reference into j, valid only while j lives.
const Json& need(const Json& j, const char* key) {
  if (!j.contains(key)) fail(std::string("\"") + key + "\" is missing");
  return j[key];
}
// Unsigned and signed values are compared in their own type. 4294967297 is refused here, where a
// plain cast to a 32-bit int could turn it into 1.
int intOf(const Json& j, const char* what) {
  if (!j.is_number_integer()) fail(std::string(what) + " is not a whole number");
  // A number that does not fit is refused, never wrapped round to one that does.
  const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                           : j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                 j.get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) fail(std::string(what) + " " + j.dump() + " is too large");
  return static_cast<int>(j.get<int64_t>());
}
// The highest number accepted is 6 * 3600 * 60 = 1296000. It serves frame numbers and the
// outcome's end alike.
int frameOf(const Json& j, const char* what) {
  const int frame = intOf(j, what);
  if (frame < 0 || frame > Replay::kMaxFrames)
    fail(std::string(what) + " " + std::to_string(frame) + " is not from 0 to " + std::to_string(Replay::kMaxFrames) +
         " (" + std::to_string(Replay::kMaxFrames / (60 * 3600)) + " hours at 60 frames a second)");
  return frame;
}
float floatOf(const Json& j, const char* what) {
  if (!j.is_number()) fail(std::string(what) + " is not a number");
  float v = j.get<float>();
  // A number too big for a float, such as 1e300, becomes infinite in the conversion and is refused
  // here.
  if (!std::isfinite(v)) fail(std::string(what) + " is not a finite number");
  return v;
}
std::string textOf(const Json& j, const char* what) {
  if (!j.is_string()) fail(std::string(what) + " is not text");
  return j.get<std::string>();
}

}  // namespace

Replay ReplayReader::read(const std::filesystem::path& file) {
  std::string problem;
  // The size limit is applied while reading, before any of the text is parsed.
  std::optional<std::string> text = Files::readRegularFile(file, Replay::kMaxBytes, &problem);
  if (!text) throw ReplayError(file.string() + ": " + problem);
  return parse(*text, file.string());
}

Replay ReplayReader::parse(const std::string& text, const std::string& name) {
  Replay replay;
  std::istringstream in(text);
  std::string line;
  // lastFrame starts at -1 so that frame 0 passes the test for rising numbers.
  int number = 0, lastFrame = -1;
  bool started = false;  // the first line that is not blank is the start line
  try {
    while (std::getline(in, line)) {
      ++number;
      // Empty lines are skipped but still counted, so reported line numbers match the file.
      if (line.empty()) continue;
      if (replay.outcome) fail("nothing may follow the outcome line");
      // Done on the raw text, so a line nested too deeply never reaches the JSON parser.
      if (!Files::nestingWithin(line, Files::kMaxJsonDepth))
        fail("JSON nested deeper than " + std::to_string(Files::kMaxJsonDepth) + " levels");
      // The last argument turns the parser's exceptions off; bad text comes back as a discarded
      // value, tested next.
      Json j = Json::parse(line, nullptr, false);
      if (j.is_discarded() || !j.is_object()) fail("not a JSON object");
      if (!started) {
        readStart(j, replay);
        started = true;
      } else if (j.contains("f")) {
        readFrame(j, replay, lastFrame);
      } else if (j.contains("end")) {
        readOutcome(j, replay);
      } else {
        fail("neither a frame (\"f\") nor the outcome (\"end\")");
      }
    }
    if (!started) {
      number = std::max(number, 1);
      fail("the file is empty");
    }
    // Needs the whole file, so it runs after the loop, and its problem carries the number of the
    // last line read.
    checkLength(replay, lastFrame);
  } catch (const LineProblem& p) {
    throw ReplayError(name + " line " + std::to_string(number) + ": " + p.what);
  }
  return replay;
}

void ReplayReader::readStart(const Json& j, Replay& r) {
  if (!j.contains("wildscopeReplay")) fail("not a Wildscope replay (no \"wildscopeReplay\" version)");
  // The version is checked before the other fields, so a file of another version is refused for
  // that and not for a field it lacks.
  int version = intOf(j["wildscopeReplay"], "the version");
  if (version != Replay::kVersion)
    fail("replay version " + std::to_string(version) + ", this game reads version " + std::to_string(Replay::kVersion));
  const Json& seed = need(j, "seed");
  // The seed uses all 64 bits, so it does not go through intOf(), which would refuse anything
  // above the int range.
  if (!seed.is_number_unsigned()) fail("\"seed\" is not a whole number of 0 or more");
  r.start.seed = seed.get<uint64_t>();
  r.start.dt = floatOf(need(j, "dt"), "\"dt\"");
  // The start's step must be above 0, whereas a single frame's own step may be exactly 0.
  if (r.start.dt <= 0 || r.start.dt > 1) fail("\"dt\" is not between 0 and 1 s");
  r.start.width = intOf(need(j, "width"), "\"width\"");
  r.start.height = intOf(need(j, "height"), "\"height\"");
  if (r.start.width < 16 || r.start.height < 16 || r.start.width > 16384 || r.start.height > 16384)
    fail("the screen size is out of range");
  std::optional<LocalDateTime> clock = LocalDateTime::parse(textOf(need(j, "clock"), "\"clock\""));
  if (!clock) fail("\"clock\" is not a date and time \"YYYY-MM-DD HH:MM:SS\"");
  r.start.clock = *clock;
  r.start.level = intOf(need(j, "level"), "\"level\"");
  r.start.settings = need(j, "settings");
  if (!r.start.settings.is_object()) fail("\"settings\" is not an object");
  r.start.profile = textOf(need(j, "profile"), "\"profile\"");
  try {
    (void)PlayerInfo::FromJson(r.start.profile);
  } catch (const NotAProfile& e) {
    fail(std::string("\"profile\" is not a profile: ") + e.what());
  }
}

// The run ends where the recording says, and no later than its last frame could have.
void ReplayReader::checkLength(const Replay& r, int lastFrame) {
  // Frames count from 0, so an outcome at 10 allows frames up to 9. An entry for frame 10 would
  // never be stepped, and the file is refused.
  if (r.outcome && r.outcome->frames <= lastFrame)
    fail("the outcome's end frame " + std::to_string(r.outcome->frames) + " comes before frame " +
         std::to_string(lastFrame));
}

void ReplayReader::readFrame(const Json& j, Replay& r, int& lastFrame) {
  int f = frameOf(j["f"], "the frame number");
  // Numbers must strictly rise, which also rules out duplicates, so the assignment into the map
  // below never replaces a frame.
  if (f <= lastFrame) fail("frame " + std::to_string(f) + " comes after frame " + std::to_string(lastFrame));
  lastFrame = f;
  Replay::Frame frame;
  if (j.contains("dt")) {
    frame.dt = floatOf(j["dt"], "\"dt\"");
    if (*frame.dt < 0 || *frame.dt > 1) fail("\"dt\" is not between 0 and 1 s");
  }
  if (j.contains("in")) {
    // An absent "in" is fine and leaves the frame without events, as for one listed only for its
    // step.
    if (!j["in"].is_array()) fail("\"in\" is not a list of input events");
    for (const Json& e : j["in"]) frame.events.push_back(readEvent(e));
  }
  r.frames[f] = std::move(frame);
}

void ReplayReader::readOutcome(const Json& j, Replay& r) {
  Replay::Outcome o;
  o.frames = frameOf(j["end"], "\"end\"");
  o.level = intOf(need(j, "level"), "\"level\"");
  o.score = intOf(need(j, "score"), "\"score\"");
  o.kills = intOf(need(j, "kills"), "\"kills\"");
  o.stars = intOf(need(j, "stars"), "\"stars\"");
  o.gold = intOf(need(j, "gold"), "\"gold\"");
  o.profile = textOf(need(j, "profile"), "\"profile\"");
  // Setting the outcome is also what makes parse() refuse any later line that is not empty.
  r.outcome = o;
}

// An event is a list of its kind followed by its values, such as ["d", x, y, button]. The kind
// picks how many values must follow and how they are read.
InputEvent ReplayReader::readEvent(const Json& e) {
  if (!e.is_array() || e.empty() || !e[0].is_string()) fail("an input event is not a list starting with its kind");
  const std::string kind = e[0].get<std::string>();
  // n includes the kind itself, so a move has n = 3 and the message speaks of 2 values.
  auto count = [&](size_t n) {
    if (e.size() != n) fail("input event \"" + kind + "\" has " + std::to_string(e.size() - 1) + " values, not " +
                            std::to_string(n - 1));
  };
  auto at = [&](size_t a, size_t b) { return Vec2(floatOf(e[a], "a position"), floatOf(e[b], "a position")); };
  auto button = [&](size_t i) {
    int b = intOf(e[i], "the button");
    if (b < 0 || b > 2) fail("button " + std::to_string(b) + " is not 0, 1 or 2");
    return b;
  };
  auto key = [&](size_t i) {
    int k = intOf(e[i], "the key");
    // 0 is refused along with negative numbers and anything from Key::Count up, so the cast below
    // gives a key within the enum's range.
    if (k <= 0 || k >= static_cast<int>(Key::Count)) fail("key " + std::to_string(k) + " is not a known key");
    return static_cast<Key>(k);
  };
  // The comma runs count() before the values are read. The order must stay, as indexing a constant
  // JSON list past its end is undefined.
  if (kind == "m") return count(3), InputEvent::pointerMove(at(1, 2));
  if (kind == "d") return count(4), InputEvent::pointerDown(at(1, 2), button(3));
  if (kind == "u") return count(4), InputEvent::pointerUp(at(1, 2), button(3));
  if (kind == "td") return count(4), InputEvent::touchDown(intOf(e[1], "the finger"), at(2, 3));
  if (kind == "tm") return count(4), InputEvent::touchMove(intOf(e[1], "the finger"), at(2, 3));
  if (kind == "tu") return count(4), InputEvent::touchUp(intOf(e[1], "the finger"), at(2, 3));
  if (kind == "kd") return count(2), InputEvent::keyDown(key(1));
  if (kind == "ku") return count(2), InputEvent::keyUp(key(1));
  if (kind == "s") return count(3), InputEvent::scrolled(at(1, 2));
  fail("\"" + kind + "\" is not a kind of input event");
}

}  // namespace ws
