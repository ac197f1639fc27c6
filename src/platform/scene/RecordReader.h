#pragma once
// Reads the members of one JSON object of a file, each one required or optional, each through
// its field codec: the records of every file check their values and word their errors alike,
// naming the file and the member's place.
#include <set>
#include <string>

#include "platform/scene/FieldCodec.h"

namespace ws {

class RecordReader {
 public:
  enum class Need { Required, Optional };

  // Fails at `pointer` with `whatObject` when `object` is not a JSON object.
  RecordReader(const Json& object, LoadContext& context, std::string pointer,
               const std::string& whatObject = "an object");

  // Reads `key` into `out`. A required key left out fails; an optional one leaves `out` as it is.
  template <class T>
  void read(const char* key, T& out, Need need = Need::Required) {
    if (const Json* value = find(key, need)) FieldCodec<T>::read(*value, out, context_, at(key));
  }
  // The value of `key` for a member read by other means; nullptr when an optional key is left out.
  const Json* find(const char* key, Need need);
  // After every member is read: a key that none of them is fails, saying `expected` there.
  void rejectUnknownKeys(const std::string& expected = "no such field (misspelt?)") const;

  // The place of `key` inside the file, as a JSON pointer.
  std::string at(const std::string& key) const { return pointer_ + "/" + key; }
  LoadContext& context() { return context_; }

 private:
  const Json& object_;
  LoadContext& context_;
  std::string pointer_;
  std::set<std::string> seen_;
};

}  // namespace ws
