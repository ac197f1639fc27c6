#pragma once
// A handle to a tween sequence: a timeline of tweens, intervals and callbacks played as one
// tween (settings and control come from Tween). Build it in the frame it is made:
//
//   Sequence s = Tweens::sequence();
//   s.append(Tweens::localMoveX(tip, 0, 0.3f)).appendInterval(2)
//    .append(Tweens::localMoveX(tip, 1382, 0.3f)).appendCallback([&] { hide(tip); });
//   s.setUpdate(true);
//
// The pieces are played by the sequence only: their own handles report state but ignore kill,
// complete and restart. A piece's delay moves its place on the timeline. Killing the sequence
// kills every piece; a piece whose target is destroyed kills the whole sequence without calling
// back. Callbacks run when the timeline passes them going forward (also on complete()).
#include <functional>

#include "platform/tween/SequenceCore.h"
#include "platform/tween/Tween.h"

namespace ws {

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceCore> core);

  // At the end of the timeline.
  Sequence& append(const Tween& tween);
  // At the same time as the piece placed last.
  Sequence& join(const Tween& tween);
  Sequence& insert(float atSeconds, const Tween& tween);
  // At the start, moving everything else later.
  Sequence& prepend(const Tween& tween);
  Sequence& appendInterval(float seconds);
  Sequence& prependInterval(float seconds);
  Sequence& appendCallback(std::function<void()> callback);
  Sequence& insertCallback(float atSeconds, std::function<void()> callback);

 private:
  SequenceCore* sequence() const { return static_cast<SequenceCore*>(core_.get()); }
};

}  // namespace ws
