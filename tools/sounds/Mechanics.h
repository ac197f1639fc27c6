#pragma once
// The small steel parts of guns: clicks of catches and bolts, slides of magazines and pumps.
#include "Rng.h"
#include "Signal.h"

namespace ws::sounds {

// A part snapping home: a bright tick and the short ring of small steel parts. `weight` 0..1
// makes it larger: lower, longer, with a knock of the stock behind it.
Signal metalClick(float hz, float weight, Rng& rng);
// Metal sliding on metal for `seconds`: a scrape centred on `hz`.
Signal metalSlide(float hz, float seconds, Rng& rng);

}  // namespace ws::sounds
