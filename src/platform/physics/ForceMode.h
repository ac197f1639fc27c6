#pragma once
// How Rigidbody::addForce reads its vector.
namespace ws {

enum class ForceMode {
  Force,           // mass × distance / s², applied over the next physics step
  Acceleration,    // distance / s², applied over the next physics step whatever the mass
  Impulse,         // mass × distance / s, changes the velocity at once
  VelocityChange,  // distance / s, changes the velocity at once whatever the mass
};

}  // namespace ws
