/*
 * Passes building calls on to the SequenceCore behind the handle and returns the handle for
 * chaining. A handle without a core ignores them. The core's true or false result is dropped, so a
 * refused piece shows up as a logged warning, not to the caller.
 */
#include "platform/tween/Sequence.h"

namespace ws {

// Taking a SequenceCore here is what makes the static_cast in sequence() valid.
Sequence::Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

Sequence& Sequence::append(const Tween& tween) {
  if (core_) sequence()->append(tween.core());
  return *this;
}

Sequence& Sequence::join(const Tween& tween) {
  if (core_) sequence()->join(tween.core());
  return *this;
}

Sequence& Sequence::insert(float atSeconds, const Tween& tween) {
  if (core_) sequence()->insert(atSeconds, tween.core());
  return *this;
}

Sequence& Sequence::prepend(const Tween& tween) {
  if (core_) sequence()->prepend(tween.core());
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  if (core_) sequence()->appendInterval(seconds);
  return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
  if (core_) sequence()->prependInterval(seconds);
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
  if (core_) sequence()->appendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> callback) {
  if (core_) sequence()->insertCallback(atSeconds, std::move(callback));
  return *this;
}

}  // namespace ws
