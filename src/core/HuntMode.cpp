#include "core/HuntMode.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/scene/Engine.h"

namespace ws {

void HuntMode::Declare(Settings& settings) { settings.declare(kKey, kClassic); }

HuntMode::Kind HuntMode::Read(Settings& settings) {
  // A value of the wrong kind reads as the default here, after the store's own one warning.
  Json value = settings.get(kKey);
  if (value == kRealistic) return Kind::Realistic;
  // A settings store where nobody declared the key (a bare engine) plays Classic quietly.
  if (value.is_null()) return Kind::Classic;
  if (value != kClassic)
    logWarning("setting \"{}\" = {} should be \"{}\" or \"{}\"; playing {}", kKey, value.dump(), kClassic,
               kRealistic, kClassic);
  // Storing the corrected value keeps later reads quiet.
  settings.set(kKey, kClassic);
  return Kind::Classic;
}

bool HuntMode::IsRealistic(Engine& engine) { return Read(engine.settings()) == Kind::Realistic; }

const char* HuntMode::Name(Kind kind) { return kind == Kind::Realistic ? kRealistic : kClassic; }

}  // namespace ws
