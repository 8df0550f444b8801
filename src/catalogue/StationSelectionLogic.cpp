/*
 * Keeps the state behind the station dialog and narrows it step by step: reload() fills the sorted
 * names, selectStation() reads the qualities of one row, and chooseQuality() reads one quality's
 * details into m_info and m_inView. accept() marks m_inView as chosen and stores it, and
 * chosenStation() reports it from then on. The catalogue is opened on first use and stays open
 * until load() or close() drops it. Rows and quality indexes count from 0, with -1 for none, while
 * the catalogue numbers qualities from 1.
 */
#include "catalogue/StationSelectionLogic.h"

#include "catalogue/Description.h"
#include "catalogue/StationExport.h"
#include "catalogue/StationImport.h"
#include "catalogue/StationOrder.h"
#include "common/Cp1250.h"
#include "common/ProgramFiles.h"
#include "common/Scramble.h"
#include "settings/SettingsFile.h"

#include <algorithm>

namespace zelvio {
namespace {

const QByteArray kHttpPrefix("http://");

// "0" means no; anything else, also nothing at all, means yes.
QByteArray yesNo(const QByteArray& flag)
{
    return flag == "0" ? "NE" : "ANO";
}

} // namespace

QByteArray StationInfo::webCaption() const
{
    return webAddress.startsWith(kHttpPrefix) ? webAddress.sliced(kHttpPrefix.size()) : webAddress;
}

StationSelectionLogic::StationSelectionLogic(QString programDir, MessageBoxes& boxes, UrlOpener& urlOpener,
                                             AddStation addStation)
    : m_programDir(std::move(programDir))
    , m_boxes(boxes)
    , m_urlOpener(urlOpener)
    , m_addStation(std::move(addStation))
{
}

void StationSelectionLogic::load()
{
    m_catalogue.reset(); // each showing opens the catalogue anew
    reload();
}

Catalogue& StationSelectionLogic::catalogue()
{
    // The dialog lists stations and reads keys of listed ones only: what lies past the list costs it nothing.
    if (!m_catalogue)
        m_catalogue.emplace(cataloguePath(m_programDir), IniFile::Reach::ListedSections);
    // The reference holds until load() or close() resets the catalogue; a call after that opens
    // the file again.
    return *m_catalogue;
}

void StationSelectionLogic::reload()
{
    // Cleared before the list is read, so that an empty catalogue leaves nothing for
    // chosenStation() to return.
    m_inView = Station();
    m_accepted = false;

    m_stations = sortedByName(catalogue().stations());
    m_stationRow = -1;
    m_qualities.clear();
    m_qualityRow = -1;
    if (m_stations.isEmpty()) {
        m_info = StationInfo(); // nothing to show, not even a station that was just deleted
        m_boxes.show(errorMessage(QStringLiteral("CHYBA: Nemohu najít soubor kantovar.def!")));
        return;
    }
    // Selecting the first row also fills the qualities, the panel and m_inView.
    selectStation(0);
}

void StationSelectionLogic::selectStation(int row)
{
    // A row outside the list leaves the present selection alone; addStation() relies on this when
    // it finds no match.
    if (row < 0 || row >= m_stations.size())
        return;
    m_stationRow = row;
    m_qualities.clear();
    const QByteArray& station = m_stations[row];
    // The cap bounds the loop whatever count the file states, and a count of zero or less gives an
    // empty list.
    const qint32 count = std::min(catalogue().count(station), Catalogue::kMaxQualities);
    for (qint32 n = 1; n <= count; ++n)
        m_qualities.append(catalogue().qualityName(station, n));
    // Called even without qualities, since chooseQuality() also fills in the fields that belong to
    // the station as a whole.
    chooseQuality(m_qualities.isEmpty() ? -1 : 0);
}

void StationSelectionLogic::chooseQuality(int index)
{
    if (m_stationRow < 0)
        return;
    // An index past the end counts as no quality: with three qualities, index 2 reads the keys
    // numbered 3, while index 3 becomes -1.
    m_qualityRow = index < m_qualities.size() ? index : -1;
    Catalogue& file = catalogue();
    const QByteArray& s = m_stations[m_stationRow];
    const qint32 n = m_qualityRow + 1; // 0: no quality, every numbered key reads as its default
    const auto numbered = [&](const QByteArray& key, const QByteArray& fallback) {
        return n > 0 ? file.read(s, key, fallback) : fallback;
    };

    m_info.name = s;
    m_info.quality = Catalogue::qualityCaption(numbered(Catalogue::qualityKey(n), "0"));
    const QByteArray scrambledUrl = numbered(Catalogue::urlKey(n), {});
    m_info.owner = file.read(s, "Owner");
    m_info.antenna = yesNo(file.read(s, "Antenna"));
    m_info.internet = yesNo(file.read(s, "Internet"));
    m_info.type = file.read(s, "Type");
    m_info.location = file.read(s, "Location");
    m_info.country = file.read(s, "Country");
    m_info.webAddress = file.read(s, "WWWUrl");
    m_info.frequency = file.read(s, "Frequency");
    m_info.desc = decodeDescription(file.read(s, "Desc"));

    // Unlike m_info, this carries the stream address, already unscrambled, and it is what accept()
    // stores.
    m_inView = {s, m_info.quality, m_info.type, scrambleText(scrambledUrl, kScrambleKey)};
}

void StationSelectionLogic::accept()
{
    m_accepted = true;
    SettingsFile settings(settingsPath(m_programDir));
    // A settings file that cannot be written only costs the last station; the chosen one still plays.
    (void)settings.writeLastStation(m_inView);
}

void StationSelectionLogic::cancel()
{
    // The panel and the rows keep their contents; what was in view returns with the next selection
    // or load().
    m_inView = Station();
    m_accepted = false;
}

void StationSelectionLogic::close()
{
    // m_inView and m_accepted are left as they are, so chosenStation() can still be asked after
    // closing.
    m_catalogue.reset();
}

std::optional<Station> StationSelectionLogic::chosenStation() const
{
    return m_accepted && !m_inView.isEmpty() ? std::optional(m_inView) : std::nullopt;
}

QByteArray StationSelectionLogic::selectedStation() const
{
    return m_stationRow >= 0 ? m_stations[m_stationRow] : QByteArray();
}

void StationSelectionLogic::deleteSelected()
{
    if (m_stationRow < 0)
        return;
    // Taken by value, because reload() replaces the list the name comes from.
    const QByteArray station = selectedStation();
    const MessageAnswer answer =
        m_boxes.show(question(QString(), QStringLiteral("Opravdu chcete smazat položku ") + fromCp1250(station),
                              MessageIcon::Warning, MessageAnswer::No));
    if (answer == MessageAnswer::Yes) {
        if (const Result<> erased = catalogue().erase(station); !erased)
            m_boxes.show(standardErrorMessage(erased.error().text));
    }
    // This also puts the first station in view, even after a No; after a failed erase the list
    // shows what the catalogue still holds.
    reload();
}

std::optional<QByteArray> StationSelectionLogic::stationToAddTo() const
{
    return m_stationRow >= 0 ? std::optional(selectedStation()) : std::nullopt;
}

void StationSelectionLogic::addStation()
{
    const std::optional<QByteArray> added = m_addStation(stationToAddTo());
    if (!added)
        return;
    reload();
    // The name as the dialog had it, which may differ in case from the one the catalogue lists.
    const QByteArray wanted = caseFoldedCp1250(*added);
    const auto listed = std::find_if(m_stations.cbegin(), m_stations.cend(),
                                     [&wanted](const QByteArray& name) { return caseFoldedCp1250(name) == wanted; });
    // Without a match the search ends at cend(), so with 5 stations the row is 5, which
    // selectStation() ignores, and the first station stays in view.
    selectStation(int(listed - m_stations.cbegin()));
}

void StationSelectionLogic::searchDirectory()
{
    // The first test keeps an unset function from being called, which would throw.
    if (m_searchDirectory && m_searchDirectory(stationToAddTo()))
        reload();
}

void StationSelectionLogic::openWebAddress()
{
    m_urlOpener.open(fromCp1250(m_info.webAddress));
}

void StationSelectionLogic::importFrom(const QString& path)
{
    // The import is given the catalogue's path, not the open object, so load() is needed here:
    // reload() alone would go on using the catalogue opened before.
    if (importStations(path, cataloguePath(m_programDir), m_boxes))
        load();
}

void StationSelectionLogic::exportTo(const QString& path)
{
    exportStations(path, catalogue(), m_stations, m_boxes);
}

} // namespace zelvio
