/*
 * Gathers the full catalogue by handing one object to each add function in turn.
 */
#include "SoundCatalog.h"

namespace ws::sounds {

SoundCatalog SoundCatalog::all() {
  SoundCatalog c;
  addInterfaceSounds(c);
  addWeaponSounds(c);
  addImpactSounds(c);
  addFoleySounds(c);
  addAnimalSounds(c);
  addAmbientMusic(c);
  return c;
}

}  // namespace ws::sounds
