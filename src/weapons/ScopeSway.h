#pragma once
// The unsteady scoped view of a Realistic hunt: the crosshair drifts a little as the hunter
// breathes, more just after a fast turn. Holding the breath (left Shift, a controller's left
// shoulder button) steadies it for a few seconds; then it sways more while the hunter gets his
// breath back. The drift comes from the game's seeded random source, so the bot and a replay
// see the same sway for the same seed. A Classic hunt never sways. On the rifle, beside its
// weapon component; it turns the weapon camera within the arms, so the shot goes where the
// crosshair is.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace ws {

class Camera;
class ScopedWeapon;

class ScopeSway : public Component {
 public:
  enum class Breath { Free, Held, Winded };

  float swayDegrees = 0.3f;       // how far the view drifts at rest
  float turnSway = 2;             // extra drift, as a share of that, just after a fast turn
  float fastTurn = 90;            // degrees a second that count as fully fast
  float settleSeconds = 1.5f;     // how long the drift of a fast turn takes to die away
  float driftSeconds = 0.7f;      // between one drift point and the next
  float heldSway = 0.1f;          // the drift with the breath held, as a share
  float windedSway = 2;           // the drift while getting the breath back, as a share
  float holdSeconds = 3;          // how long the breath can be held
  float windedSeconds = 2;        // how long getting it back takes

  Breath breath() const { return breath_; }
  // The scope is up in a Realistic hunt, so the view sways.
  bool swaying() const { return swaying_; }
  // The view's drift now, degrees (yaw right, pitch up).
  Vec2 offset() const { return offset_ * amplitude_; }

  void update() override;

 private:
  bool Swaying(const ScopedWeapon& weapon) const;
  void Breathe(float dt);
  void Drift(float dt);
  void Settle(float dt);
  float WantedAmplitude() const;
  void TurnCamera(Camera& camera) const;

  bool swaying_ = false;
  Breath breath_ = Breath::Free;
  float breathLeft_ = 0;   // seconds left of holding or of getting the breath back
  float agitation_ = 0;    // 0 at rest, 1 just after a fast turn
  float amplitude_ = 0;    // degrees, eased towards the wanted one
  float toNextPoint_ = 0;
  Vec2 point_{0};          // where the drift is heading, in the unit square
  Vec2 offset_{0};         // where it is, in the unit square
  Vec3 lastForward_{0};    // the arms' heading a frame ago
};

}  // namespace ws
