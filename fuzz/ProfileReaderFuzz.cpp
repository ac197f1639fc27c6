// The profile file as the game loads it: deciphering, JSON, the fields and their repairs.
#include <cstdint>
#include <cstdlib>

#include "FuzzFolder.h"
#include "core/Constant.h"
#include "core/IOhelper.h"
#include "core/StringEncryption.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ws::fuzz::useShippedTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ws::fuzz::writeInput("Data", data, size);
  ws::IOhelper::ReadResult read = ws::IOhelper::GteData(ws::fuzz::scratchFolder());
  if (read.kind != ws::IOhelper::ReadResult::Kind::Loaded) return 0;
  // What the game writes back loads again as it is, with nothing left to repair.
  ws::PlayerInfo again = ws::PlayerInfo::FromJson(read.data.ToJson());
  if (!(again == read.data) || !again.Repair(ws::ProfileLimits::FromTables()).empty()) std::abort();
  // And what it writes fits what it reads at the next start.
  const std::string written = ws::StringEncryption::EncryptDES(again.ToJson(), ws::Constant::kDefaultSaveKey);
  if (written.size() > ws::IOhelper::kMaxProfileBytes) std::abort();
  return 0;
}
