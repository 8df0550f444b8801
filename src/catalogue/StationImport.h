#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/Playlist.h"
#include "common/MessageBoxes.h"

#include <QStringList>

#include <vector>

namespace zelvio {

// A station of a playlist with the qualities it brings, as the catalogue stores them.
struct ImportedStation
{
    struct Quality
    {
        QByteArray quality; // the bit rate as the catalogue holds it
        QByteArray url;     // plain
    };

    QByteArray name;
    IniDocument::KeyValues details; // written before the qualities when the station is new
    qint32 qualitiesBefore = 0;     // the qualities of the catalogue's station of that name; the new ones follow them
    bool known = false;             // the catalogue already has a station of that name
    std::vector<Quality> qualities;
};

// What an import would add to the catalogue, and what it passes over and why.
struct ImportPlan
{
    std::vector<ImportedStation> stations;
    qsizetype qualities = 0;      // of all stations together
    qsizetype knownAddresses = 0; // in the catalogue already, or earlier in the playlist
    qsizetype overflow = 0;       // past the most qualities a station lists
    QStringList unstorable;       // names (or addresses, for nameless entries) the catalogue cannot hold
    qsizetype controlLines = 0;
    qsizetype notAddresses = 0;
};

// The entry names our export writes, "<name> (<bit rate> kbps)", give the station's name and the quality; entries
// of one name become the qualities of one station, in playlist order. A name that no quality follows has the bit
// rate "0", which the catalogue reads for an unknown one; an entry without a name is named by its address.
[[nodiscard]] ImportPlan planImport(Catalogue& catalogue, const Playlist& playlist);
// Writes the plan with one replacement of the catalogue: all of it or, when it fails, nothing.
Result<> applyImport(Catalogue& catalogue, const ImportPlan& plan);

// Reads the playlist at `path`, asks the user whether to add what it brings, and adds it to the catalogue at
// `cataloguePath` on Yes. Every fault is told in a message box; true when the catalogue changed.
bool importStations(const QString& path, const QString& cataloguePath, MessageBoxes& boxes);

// A station found in a station directory, as the user adds it.
struct FoundStation
{
    QString name;
    QString type;
    QString country;
    QString webAddress;
    QString quality; // the bit rate, and the codec after a blank: "128 AAC"
    QString url;
};

// Plans the found station as a new station, or as a further quality of `qualityOf` or of the catalogue's station of
// its name; applyImport() writes the plan. Fails with the warning to show when the catalogue cannot take it: a text
// it cannot hold (named by its field), an address it lists already, or a station with the most qualities.
[[nodiscard]] Result<ImportPlan> planFoundStation(Catalogue& catalogue, const FoundStation& found,
                                                  const std::optional<QByteArray>& qualityOf);

} // namespace zelvio
