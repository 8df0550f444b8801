#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/Playlist.h"
#include "common/MessageBoxes.h"

#include <vector>

namespace zelvio {

// The given stations of the catalogue, in that order, as playlist entries: one for every quality with an address,
// named "<station> (<bit rate> kbps)" so that an import gathers the qualities under their station again.
[[nodiscard]] std::vector<PlaylistEntry> exportEntries(Catalogue& catalogue, const QList<QByteArray>& stations);

// Writes those entries as an M3U to `path`, replacing the file in one step, and tells the user how it went.
void exportStations(const QString& path, Catalogue& catalogue, const QList<QByteArray>& stations, MessageBoxes& boxes);

} // namespace zelvio
