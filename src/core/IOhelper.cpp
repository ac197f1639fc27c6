/*
 * Turns a PlayerInfo into the profile file and back. Saving goes from JSON through enciphering and
 * a size check to the folder and an atomic write; loading checks the kind of file first, then
 * reads, deciphers, parses and repairs. Both directions share the key, the size limit and the file
 * name, so a change to one side must be matched on the other. Failures come back as text or a
 * result kind.
 */
#include "core/IOhelper.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/Constant.h"
#include "core/StringEncryption.h"
#include "platform/core/Files.h"
#include "platform/runtime/Base64.h"
#include "platform/runtime/Utf8.h"

namespace ws {

std::filesystem::path IOhelper::DataFile(const std::filesystem::path& path) {
  // Plain joining of strings: no separator is added here, so DataName has to bring its own.
  return path.string() + Constant::DataName;
}

bool IOhelper::GetIsFileExists(const std::filesystem::path& fileName) {
  std::error_code ec;
  // Follows links, unlike the check in GteData, so a link to a regular file counts as existing. An
  // error reads as false.
  return std::filesystem::is_regular_file(fileName, ec);
}

bool IOhelper::CreateDiretore(const std::filesystem::path& filename, std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(filename, ec)) return true;
  std::filesystem::create_directories(filename, ec);
  if (ec) {
    if (error) *error = "cannot create folder " + filename.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool IOhelper::CreateFile(const std::filesystem::path& fileName, const std::string& content, std::string* error) {
  return Files::writeAtomic(fileName, content, error);
}

bool IOhelper::SetData(const std::filesystem::path& path, const PlayerInfo& data, std::string* error) {
  std::string text = StringEncryption::EncryptDES(data.ToJson(), Constant::DussecretKey());
  // What the game writes it must read back at the next start: a larger file would be set aside.
  if (text.size() > kMaxProfileBytes) {
    if (error)
      *error = "the profile would be " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(kMaxProfileBytes) + " a profile may have; the file is left as it was";
    return false;
  }
  if (!CreateDiretore(path, error)) return false;
  return CreateFile(DataFile(path), text, error);
}

namespace {
// Text that decodes to whole cipher blocks was enciphered, only not with this key.
bool looksEnciphered(const std::string& text) {
  std::string compact;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact.push_back(c);
  auto bytes = Base64::decode(compact);
  // Blocks are 8 bytes: 24 Base64 characters ending in "==" give 16 bytes and pass, while 12
  // without padding give 9 and do not.
  return bytes && !bytes->empty() && bytes->size() % 8 == 0;
}
}  // namespace

IOhelper::ReadResult IOhelper::GteData(const std::filesystem::path& path) {
  ReadResult result;
  std::filesystem::path file = DataFile(path);
  std::error_code ec;
  // A link is never read or written through: it is kept aside as it stands, like any other
  // file the game cannot use.
  const auto status = std::filesystem::symlink_status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return result;
  // Set ahead of the checks, so each early return below reports Unreadable; only a successful
  // parse changes it. A failed status query also lands here, not under Missing.
  result.kind = ReadResult::Kind::Unreadable;
  if (status.type() == std::filesystem::file_type::symlink) {
    result.problem = "a link, not a file";
    return result;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    result.problem = "not a file";
    return result;
  }
  auto raw = Files::readRegularFile(file, kMaxProfileBytes, &result.problem);
  if (!raw) return result;
  const std::string text(Utf8::stripBom(*raw));
  std::optional<std::string> plain = StringEncryption::TryDecrypt(text, Constant::DussecretKey());
  result.enciphered = plain.has_value();
  try {
    result.data = PlayerInfo::FromJson(plain ? *plain : text, &result.repairs);
    result.kind = ReadResult::Kind::Loaded;
    // Adds to the repairs FromJson has already listed.
    for (std::string& repair : result.data.Repair(ProfileLimits::FromTables())) result.repairs.push_back(std::move(repair));
  } catch (const NotAProfile& e) {
    result.problem = !plain && looksEnciphered(text) ? "it could not be deciphered with the current key" : e.what();
  }
  return result;
}

std::optional<std::filesystem::path> IOhelper::KeepAside(const std::filesystem::path& file, const std::string& suffix,
                                                         std::string* error) {
  const std::string base = file.string() + suffix;
  // With suffix ".bad" the names tried are "Data.bad", "Data.bad-2" and so on up to "-9999".
  for (int n = 1; n < 10000; ++n) {
    std::filesystem::path aside = n == 1 ? base : base + "-" + std::to_string(n);
    if (Files::renameNoReplace(file, aside)) return aside;
    // Only a taken name moves on to the next number; any other error would recur, so it ends the
    // search. Relies on errno still being the rename's.
    if (errno != EEXIST && errno != ENOTEMPTY) {
      if (error) *error = std::strerror(errno);
      return std::nullopt;
    }
  }
  if (error) *error = "every name for it is taken";
  return std::nullopt;
}

}  // namespace ws
