/*
 * Builds a catalogue file from the built-in station list. writeCatalogue() opens a Catalogue on
 * the path that writeFileAfresh() gives it and passes each station through writeStation() inside
 * one batch. The first station that fails ends the run, and its failure is what the caller
 * receives.
 */
#include "StarterCatalogue.h"

#include "StarterStations.h"
#include "catalogue/Catalogue.h"
#include "catalogue/Description.h"
#include "common/Cp1250.h"
#include "common/Scramble.h"
#include "settings/AtomicFile.h"

namespace zelvio::starter {
namespace {

// Writes one station; fails when a text has no Windows-1250 form or cannot be stored.
Result<> writeStation(Catalogue& catalogue, const Station& station)
{
    std::optional<Failure> unconvertible;
    // Keeps only the first failure and returns empty bytes after one, so the whole key list can be
    // built without a check at each text. The test of unconvertible before writeKeys() keeps such
    // gaps out of the catalogue.
    const auto bytes = [&](const char* text) {
        auto converted = toCp1250(QString::fromUtf8(text));
        if (!converted && !unconvertible)
            unconvertible = Failure{QStringLiteral("%1: \"%2\" has no Windows-1250 form")
                                        .arg(QString::fromUtf8(station.name), QString::fromUtf8(text))};
        return converted.value_or(QByteArray());
    };
    const QByteArray name = bytes(station.name);
    IniDocument::KeyValues keys{{"Type", bytes(station.type)},
                                {"Location", bytes(station.location)},
                                {"Country", bytes(station.country)},
                                {"TechInfo", bytes(station.techInfo)},
                                {"Antenna", "1"},
                                {"Internet", "1"},
                                {"Owner", bytes(station.owner)},
                                {"Frequency", bytes(station.frequency)},
                                {"WWWUrl", bytes(station.web)},
                                {"Desc", encodeDescription(bytes(station.desc))}};
    // Counts up before use, so qualities are numbered from 1 and the final value is Count: two
    // qualities give numbers 1 and 2 and Count 2.
    qint32 n = 0;
    for (const Quality& quality : station.qualities) {
        ++n;
        keys.append({Catalogue::qualityKey(n), QByteArray::number(quality.kbps)});
        keys.append({Catalogue::urlKey(n), scrambleText(bytes(quality.url), kScrambleKey)});
    }
    keys.append({"Count", QByteArray::number(n)});
    if (unconvertible)
        return *unconvertible;
    return catalogue.writeKeys(name, keys);
}

} // namespace

Result<> writeCatalogue(const QString& path)
{
    std::optional<Failure> failed;
    // Written afresh, so that no station of the old file stays, and put in place only when complete.
    const bool written = writeFileAfresh(path, [&](const QString& newPath) {
        Catalogue catalogue(newPath);
        catalogue.beginBatch();
        for (const Station& station : stations()) {
            if (Result<> stationWritten = writeStation(catalogue, station); !stationWritten) {
                failed = stationWritten.error();
                return false;
            }
        }
        return catalogue.commitBatch().ok();
    });
    if (written)
        return {};
    // failed is set only by a station; when the file or the commit fails it is empty and the
    // general message is used.
    return failed.value_or(Failure{QStringLiteral("Unable to write to %1").arg(path)});
}

} // namespace zelvio::starter
