#include "StarterCatalogue.h"

#include "StarterStations.h"
#include "catalogue/Catalogue.h"
#include "catalogue/Description.h"
#include "common/Cp1250.h"
#include "common/Scramble.h"
#include "settings/AtomicFile.h"

namespace zelvio::starter {
namespace {

// Writes one station; false with `error` set when a text has no Windows-1250 form or cannot be stored.
bool writeStation(Catalogue& catalogue, const Station& station, QString& error)
{
    const auto bytes = [&](const char* text) {
        auto converted = toCp1250(QString::fromUtf8(text));
        if (!converted)
            error = QStringLiteral("%1: \"%2\" has no Windows-1250 form").arg(QString::fromUtf8(station.name),
                                                                              QString::fromUtf8(text));
        return converted.value_or(QByteArray());
    };
    const QByteArray name = bytes(station.name);
    const auto put = [&](const QByteArray& key, const QByteArray& value) {
        return error.isEmpty() && catalogue.write(name, key, value);
    };
    bool written = put("Type", bytes(station.type)) && put("Location", bytes(station.location))
        && put("Country", bytes(station.country)) && put("TechInfo", bytes(station.techInfo))
        && put("Antenna", "1") && put("Internet", "1") && put("Owner", bytes(station.owner))
        && put("Frequency", bytes(station.frequency)) && put("WWWUrl", bytes(station.web))
        && put("Desc", encodeDescription(bytes(station.desc)));
    qint32 n = 0;
    for (const Quality& quality : station.qualities) {
        ++n;
        written = written && put(Catalogue::qualityKey(n), QByteArray::number(quality.kbps))
            && put(Catalogue::urlKey(n), scrambleText(bytes(quality.url), kScrambleKey));
    }
    written = written && error.isEmpty() && catalogue.writeCount(name, n);
    if (!written && error.isEmpty())
        error = catalogue.errorText();
    return written;
}

} // namespace

bool writeCatalogue(const QString& path, QString& error)
{
    error.clear();
    // Written afresh, so that no station of the old file stays, and put in place only when complete.
    const bool written = writeFileAfresh(path, [&](const QString& newPath) {
        Catalogue catalogue(newPath);
        catalogue.beginBatch();
        for (const Station& station : stations()) {
            if (!writeStation(catalogue, station, error))
                return false;
        }
        return catalogue.commitBatch();
    });
    if (!written && error.isEmpty())
        error = QStringLiteral("Unable to write to %1").arg(path);
    return written;
}

} // namespace zelvio::starter
