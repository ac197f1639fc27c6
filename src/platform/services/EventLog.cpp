/*
 * Turns each event into a log line and, when a file path is set, one JSON line appended to that
 * file.
 */
#include "platform/services/EventLog.h"

#include <chrono>
#include <fstream>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace ws {

void EventLog::append(const std::string& sdk, const std::string& event, const EventParams& params) {
  Json line = {{"sdk", sdk}, {"event", event}, {"params", Json::object()}};
  for (auto& [k, v] : params) line["params"][k] = v;
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // Whole milliseconds become fractional seconds: 1500 gives 1.5.
  line["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() / 1000.0;
  logInfo("{} event {} {}", sdk, event, line["params"].dump());
  if (file_.empty()) return;
  // Errors land in ec instead of throwing; a file that does not exist yet sets it, so the rename
  // is skipped.
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  // Past the log's limit the older events move to events.jsonl.old, as the log's lines do.
  if (std::filesystem::file_size(file_, ec) > Log::kFileLimitBytes && !ec) {
    std::filesystem::path old = file_;
    old += ".old";
    std::filesystem::rename(file_, old, ec);
  }
  std::ofstream out(file_, std::ios::app);
  if (!out) {
    // Warned once per EventLog, however many later events fail.
    if (!warned_) logWarning("events cannot be written to {}", file_.string());
    warned_ = true;
    return;
  }
  out << line.dump() << '\n';
}

}  // namespace ws
