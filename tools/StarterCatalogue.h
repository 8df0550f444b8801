#pragma once

#include <QString>

namespace zelvio::starter {

// Writes the starter stations into a new catalogue file with the program's own catalogue code, in the order in
// which a catalogue update writes a station's keys. False, with the reason in `error`, when it cannot.
[[nodiscard]] bool writeCatalogue(const QString& path, QString& error);

} // namespace zelvio::starter
