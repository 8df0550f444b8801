#pragma once

#include "catalogue/Catalogue.h"
#include "common/Station.h"

#include <vector>

namespace zelvio {

// The qualities of the chosen station in the order to try them when one keeps failing: the chosen one first, then
// the catalogue's others from the one after it on, round to the one before it; each with an address, none twice.
// When the catalogue no longer holds the chosen address, all of the station's qualities follow it in their order.
[[nodiscard]] std::vector<Station> qualitiesToTry(Catalogue& catalogue, const Station& chosen);

} // namespace zelvio
