#include "core/IOhelper.h"

#include <system_error>

#include "core/Constant.h"
#include "core/StringEncryption.h"
#include "platform/core/Files.h"
#include "platform/runtime/Utf8.h"

namespace ws {

std::filesystem::path IOhelper::DataFile(const std::filesystem::path& path) {
  return path.string() + Constant::DataName;
}

bool IOhelper::GetIsFileExists(const std::filesystem::path& fileName) {
  std::error_code ec;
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
  if (!CreateDiretore(path, error)) return false;
  return CreateFile(DataFile(path), text, error);
}

IOhelper::ReadResult IOhelper::GteData(const std::filesystem::path& path) {
  ReadResult result;
  std::filesystem::path file = DataFile(path);
  std::error_code ec;
  auto status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return result;
  result.kind = ReadResult::Kind::Unreadable;
  if (status.type() != std::filesystem::file_type::regular) {
    result.problem = "not a file";
    return result;
  }
  auto text = Files::readText(file);
  if (!text) {
    result.problem = "cannot be opened";
    return result;
  }
  std::string json = StringEncryption::DecryptDES(std::string(Utf8::stripBom(*text)), Constant::DussecretKey());
  try {
    result.data = PlayerInfo::FromJson(json);
    result.kind = ReadResult::Kind::Loaded;
  } catch (const NotAProfile& e) {
    result.problem = e.what();
  }
  return result;
}

}  // namespace ws
