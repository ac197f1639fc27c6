/*
 * Looks up members of one JSON object and remembers the names asked for, so that
 * rejectUnknownKeys, called last, can fail on the rest.
 */
#include "platform/scene/RecordReader.h"

namespace ws {

RecordReader::RecordReader(const Json& object, LoadContext& context, std::string pointer,
                           const std::string& whatObject)
    : object_(object), context_(context), pointer_(std::move(pointer)) {
  if (!object_.is_object()) context_.fail(pointer_, whatObject);
}

const Json* RecordReader::find(const char* key, Need need) {
  // Noted even when the key is absent; a member not looked up here would be rejected as unknown.
  seen_.insert(key);
  auto it = object_.find(key);
  if (it != object_.end()) return &*it;
  if (need == Need::Required) context_.fail(at(key), "the field \"" + std::string(key) + "\"");
  return nullptr;
}

void RecordReader::rejectUnknownKeys(const std::string& expected) const {
  for (auto it = object_.begin(); it != object_.end(); ++it)
    if (!seen_.count(it.key())) context_.fail(at(it.key()), expected);
}

}  // namespace ws
