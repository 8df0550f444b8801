/*
 * Holds the state behind the selection dialog: the sorted stations, the selected rows, the details
 * on show and the choice handed to the caller. FormShow() opens the catalogue and selects the
 * first station. Selecting a station loads its qualities and goes on to CBQualityChange(), which
 * fills both the details and the choice. PlayButtonClick() marks the choice as played; FormClose()
 * drops the address of one that was not, so it must run after the button's handler.
 */
#include "catalogue/SelectionLogic.h"

#include "catalogue/Description.h"
#include "common/Cp1250.h"
#include "common/Scramble.h"
#include "settings/SettingsFile.h"

#include <QCollator>

#include <algorithm>

namespace zelvio {
namespace {

const QByteArray kHttpPrefix("http://");
const QByteArray kKbps(" kbps");

// Czech alphabetical order without regard to case: "č" after "c", "ch" after "h".
QList<QByteArray> sortedByName(QList<QByteArray> names)
{
    QCollator collator(QLocale(QLocale::Czech, QLocale::Czechia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each name gets its sort key once, instead of being collated anew in every comparison. Moving
    // the name in the same call is fine: the key is computed before the new pair takes the name
    // over.
    std::vector<std::pair<QCollatorSortKey, QByteArray>> keyed;
    keyed.reserve(names.size());
    for (QByteArray& name : names)
        keyed.emplace_back(collator.sortKey(fromCp1250(name)), std::move(name));
    // Names that compare equal keep the order they had in the catalogue.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QList<QByteArray> sorted;
    sorted.reserve(qsizetype(keyed.size()));
    for (auto& entry : keyed)
        sorted.append(std::move(entry.second));
    return sorted;
}

// "0" means no; anything else, also nothing at all, means yes.
QByteArray yesNo(const QByteArray& flag)
{
    return flag == "0" ? "NE" : "ANO";
}

} // namespace

QByteArray StationInfo::webCaption() const
{
    return WebAddress.startsWith(kHttpPrefix) ? WebAddress.sliced(kHttpPrefix.size()) : WebAddress;
}

SelectionLogic::SelectionLogic(ChosenStation& chosen, MainState& state, MessageBoxes& boxes, UrlOpener& urlOpener,
                               ShowAddDialog showAddDialog)
    : m_chosen(chosen)
    , m_state(state)
    , m_boxes(boxes)
    , m_urlOpener(urlOpener)
    , m_showAddDialog(std::move(showAddDialog))
{
}

void SelectionLogic::FormShow()
{
    m_catalogue.reset(); // each showing opens the catalogue anew
    reload();
}

// Opens the file on first use, so after a reset() the next call reads the path from m_state again.
Catalogue& SelectionLogic::catalogue()
{
    if (!m_catalogue)
        m_catalogue.emplace(m_state.cataloguePath());
    return *m_catalogue;
}

void SelectionLogic::reload()
{
    // Cleared first, so that an empty catalogue leaves no earlier choice behind.
    m_chosen = ChosenStation();
    m_played = false;
    m_state.StatsPending = false;

    m_stations = sortedByName(catalogue().stations());
    m_stationRow = -1;
    m_qualities.clear();
    m_qualityRow = -1;
    if (m_stations.isEmpty()) {
        m_info = StationInfo(); // nothing to show, not even a station that was just deleted
        m_boxes.show(errorMessage(QStringLiteral("CHYBA: Nemohu najít soubor kantovar.def!")));
        return;
    }
    // Selecting the first row also fills the qualities, the details and the choice.
    LBRadiosClick(0);
}

void SelectionLogic::LBRadiosClick(int row)
{
    if (row < 0 || row >= m_stations.size())
        return;
    m_stationRow = row;
    m_qualities.clear();
    const QByteArray& station = m_stations[row];
    const qint32 count = std::min(catalogue().count(station), Catalogue::kMaxQualities);
    for (qint32 n = 1; n <= count; ++n)
        m_qualities.append(catalogue().read(station, Catalogue::qualityKey(n), "0") + kKbps);
    // Called for -1 too, so a station without qualities still shows its details.
    CBQualityChange(m_qualities.isEmpty() ? -1 : 0);
}

void SelectionLogic::CBQualityChange(int index)
{
    if (m_stationRow < 0)
        return;
    // Rows count from 0 and catalogue keys from 1, so row 1 reads quality 2. An index past the end
    // becomes -1, which gives n = 0.
    m_qualityRow = index < m_qualities.size() ? index : -1;
    Catalogue& file = catalogue();
    const QByteArray& s = m_stations[m_stationRow];
    const qint32 n = m_qualityRow + 1; // 0: no quality, every numbered key reads as its default
    const auto numbered = [&](const QByteArray& key, const QByteArray& fallback) {
        return n > 0 ? file.read(s, key, fallback) : fallback;
    };

    m_info.RadioName = s;
    m_info.Quality = numbered(Catalogue::qualityKey(n), "0") + kKbps;
    const QByteArray scrambledUrl = numbered(Catalogue::urlKey(n), {});
    m_info.Owner = file.read(s, "Owner");
    m_info.Antenna = yesNo(file.read(s, "Antenna"));
    m_info.Internet = yesNo(file.read(s, "Internet"));
    m_info.Type = file.read(s, "Type");
    m_info.Location = file.read(s, "Location");
    m_info.Country = file.read(s, "Country");
    m_info.WebAddress = file.read(s, "WWWUrl");
    m_info.Frequency = file.read(s, "Frequency");
    m_info.Desc = decodeDescription(file.read(s, "Desc"));

    // The catalogue holds the address scrambled. PlayButtonClick() applies the same call and key
    // again before it writes the address to the settings.
    m_chosen.ChosenUrl = scrambleText(scrambledUrl, kScrambleKey);
    m_chosen.ChosenQuality = m_info.Quality;
    m_chosen.ChosenName = s;
    m_chosen.ChosenType = m_info.Type;
}

void SelectionLogic::PlayButtonClick()
{
    // Tells FormClose() to keep the address and the pending flag.
    m_played = true;
    m_state.StatsPending = true;
    SettingsFile settings(m_state.settingsPath());
    // A settings file that cannot be written only costs the last station; the chosen one still plays.
    if (!settings.writeLastStation(scrambleText(m_chosen.ChosenUrl, kScrambleKey), m_chosen.ChosenQuality,
                                   m_chosen.ChosenName, m_chosen.ChosenType))
        return;
    m_state.StationName = m_chosen.ChosenName;
    m_state.StationQuality = m_chosen.ChosenQuality;
    m_state.StationType = m_chosen.ChosenType;
    m_state.StationUrl = m_chosen.ChosenUrl;
}

void SelectionLogic::StornoButtonClick()
{
    m_chosen = ChosenStation();
    m_state.StatsPending = false;
}

void SelectionLogic::FormClose()
{
    // Covers Escape and the window's close button, which run no button handler.
    if (!m_played) {
        m_chosen.ChosenUrl.clear();
        m_state.StatsPending = false;
    }
    m_catalogue.reset();
}

QByteArray SelectionLogic::selectedStation() const
{
    return m_stationRow >= 0 ? m_stations[m_stationRow] : QByteArray();
}

void SelectionLogic::DeleteButtonClick()
{
    if (m_stationRow < 0)
        return;
    // A copy, as reload() replaces the list it comes from.
    const QByteArray station = selectedStation();
    const MessageAnswer answer =
        m_boxes.show({QString(), QStringLiteral("Opravdu chcete smazat položku ") + fromCp1250(station),
                      MessageIcon::Warning, MessageButtons::YesNo});
    if (answer == MessageAnswer::Yes && !catalogue().erase(station))
        m_boxes.show(standardErrorMessage(catalogue().errorText()));
    // Runs after a No as well, so the selection returns to the first station either way.
    reload();
}

void SelectionLogic::AddButtonClick()
{
    const auto station = m_stationRow >= 0 ? std::optional(selectedStation()) : std::nullopt;
    // Without an addition there is no reload, and the current station and quality stay selected.
    if (m_showAddDialog(station))
        reload();
}

void SelectionLogic::WebLabelClick()
{
    m_urlOpener.open(fromCp1250(m_info.WebAddress));
}

} // namespace zelvio
