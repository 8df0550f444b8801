#pragma once

#include "common/Result.h"

#include <QString>

namespace zelvio::starter {

// Writes the starter stations into a new catalogue file with the program's own catalogue code, in the order in
// which a catalogue update writes a station's keys.
Result<> writeCatalogue(const QString& path);

} // namespace zelvio::starter
