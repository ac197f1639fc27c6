/*
 * Splits the report over two streams: the profile's JSON goes to out and every remark to err, so
 * out can be piped into another tool. A profile that did not load leaves out empty and gives the
 * failed status.
 */
#include "app/ProfileReport.h"

#include <nlohmann/json.hpp>

#include "app/ExitStatus.h"

namespace ws {

int ProfileReport::write(const IOhelper::ReadResult& read, const std::filesystem::path& file, std::ostream& out,
                         std::ostream& err) {
  if (read.kind != IOhelper::ReadResult::Kind::Loaded) {
    err << "The profile " << file.string() << " cannot be read (" << read.problem
        << "): the game would keep it aside and start a new profile." << std::endl;
    return ExitStatus::kFailed;
  }
  if (!read.enciphered)
    err << "The profile " << file.string() << " is not enciphered; the game reads it and enciphers it when it "
        << "next saves." << std::endl;
  for (const std::string& repair : read.repairs) err << "The game would correct the profile: " << repair << std::endl;
  // ordered_json keeps the keys in the order ToJson wrote them; plain json would sort them.
  out << nlohmann::ordered_json::parse(read.data.ToJson()).dump(2) << std::endl;
  return ExitStatus::kOk;
}

}  // namespace ws
