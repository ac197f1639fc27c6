#pragma once
// Every sound the game uses, by the name it is asked for, with the recipe that makes it.
#include <functional>
#include <string>
#include <vector>

#include "Rng.h"
#include "Signal.h"

namespace ws::sounds {

struct SoundRecipe {
  std::string name;
  std::function<Signal(Rng&)> make;
  bool loop = false;  // played round and round: its end joins its start
};

class SoundCatalog {
 public:
  void add(std::string name, std::function<Signal(Rng&)> make) {
    recipes_.push_back({std::move(name), std::move(make), false});
  }
  void addLoop(std::string name, std::function<Signal(Rng&)> make) {
    recipes_.push_back({std::move(name), std::move(make), true});
  }
  const std::vector<SoundRecipe>& recipes() const { return recipes_; }

  // The whole set.
  static SoundCatalog all();

 private:
  std::vector<SoundRecipe> recipes_;
};

void addWeaponSounds(SoundCatalog& c);
void addImpactSounds(SoundCatalog& c);
void addFoleySounds(SoundCatalog& c);
void addInterfaceSounds(SoundCatalog& c);
void addAnimalSounds(SoundCatalog& c);
void addAmbientMusic(SoundCatalog& c);

}  // namespace ws::sounds
