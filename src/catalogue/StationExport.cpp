/*
 * Collects the playable addresses of the given stations and saves them as an M3U playlist.
 * exportStations() gathers the entries first and writes only when there is at least one, so an
 * export with nothing in it leaves a file already at that path as it was. Whichever way it ends,
 * the user gets one message box.
 */
#include "catalogue/StationExport.h"

#include "common/Cp1250.h"
#include "settings/AtomicFile.h"

#include <QDir>

#include <algorithm>

namespace zelvio {

std::vector<PlaylistEntry> exportEntries(Catalogue& catalogue, const QList<QByteArray>& stations)
{
    std::vector<PlaylistEntry> entries;
    for (const QByteArray& station : stations) {
        const QString name = fromCp1250(station);
        // The limit keeps an oversized stored count from running the loop past the numbers a
        // station may use; with a count of zero or less the station adds nothing.
        const qint32 count = std::min(catalogue.count(station), Catalogue::kMaxQualities);
        for (qint32 n = 1; n <= count; ++n) {
            const QByteArray url = catalogue.address(station, n);
            if (!url.isEmpty()) // nothing to play, nothing another player could use
                entries.push_back(
                    {name + QStringLiteral(" (") + fromCp1250(catalogue.qualityName(station, n)) + QLatin1Char(')'),
                     fromCp1250(url)});
        }
    }
    return entries;
}

void exportStations(const QString& path, Catalogue& catalogue, const QList<QByteArray>& stations, MessageBoxes& boxes)
{
    const std::vector<PlaylistEntry> entries = exportEntries(catalogue, stations);
    if (entries.empty()) {
        boxes.show(infoMessage(QStringLiteral("V seznamu rádií není žádná adresa, není co exportovat.")));
        return;
    }
    if (!replaceFileAtomically(path, m3uText(entries))) {
        boxes.show(errorMessage(
            QStringLiteral("Rádia nelze exportovat: soubor %1 nelze zapsat.").arg(QDir::toNativeSeparators(path))));
        return;
    }
    boxes.show(infoMessage(QStringLiteral("Do souboru %1 bylo exportováno adres: %2.")
                               .arg(QDir::toNativeSeparators(path))
                               .arg(entries.size())));
}

} // namespace zelvio
