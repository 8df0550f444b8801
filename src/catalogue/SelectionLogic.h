#pragma once

#include "catalogue/Catalogue.h"
#include "common/MainState.h"
#include "common/MessageBoxes.h"
#include "common/UrlOpener.h"

#include <functional>
#include <optional>

namespace zelvio {

// What the information panel shows of the station and quality in view, as the catalogue holds it.
struct StationInfo
{
    QByteArray RadioName;
    QByteArray Quality;
    QByteArray Type;
    QByteArray Location;
    QByteArray Country;
    QByteArray Antenna;  // "ANO" or "NE"
    QByteArray Internet; // "ANO" or "NE"
    QByteArray Owner;
    QByteArray WebAddress; // as stored
    QByteArray Frequency;
    QByteArray Desc; // with its line breaks

    // The web address as the label shows it: without a leading "http://".
    [[nodiscard]] QByteArray webCaption() const;
    [[nodiscard]] bool webEnabled() const { return !WebAddress.isEmpty(); }
};

// The station selection dialog without its widgets: the list of stations, the qualities of the selected one,
// the information panel, and what the dialog hands over to the main window and stores as the last station.
class SelectionLogic
{
public:
    // Shows the add dialog modally for the given station, or in its new-station mode when there is none;
    // returns whether it added something.
    using ShowAddDialog = std::function<bool(const std::optional<QByteArray>& currentStation)>;

    SelectionLogic(ChosenStation& chosen, MainState& state, MessageBoxes& boxes, UrlOpener& urlOpener,
                   ShowAddDialog showAddDialog);

    void FormShow();
    void LBRadiosClick(int row);
    void CBQualityChange(int index);
    void PlayButtonClick();
    void StornoButtonClick();
    void FormClose();
    void DeleteButtonClick();
    void AddButtonClick();
    void WebLabelClick();

    // Station names, sorted as the list shows them.
    [[nodiscard]] const QList<QByteArray>& stations() const { return m_stations; }
    [[nodiscard]] int stationRow() const { return m_stationRow; }
    // Quality entries of the selected station, each the bit rate followed by " kbps".
    [[nodiscard]] const QList<QByteArray>& qualities() const { return m_qualities; }
    [[nodiscard]] int qualityRow() const { return m_qualityRow; }
    [[nodiscard]] const StationInfo& info() const { return m_info; }

private:
    void reload();
    [[nodiscard]] Catalogue& catalogue();
    [[nodiscard]] QByteArray selectedStation() const;

    ChosenStation& m_chosen;
    MainState& m_state;
    MessageBoxes& m_boxes;
    UrlOpener& m_urlOpener;
    ShowAddDialog m_showAddDialog;

    std::optional<Catalogue> m_catalogue; // opened on showing, released on closing
    bool m_played = false;
    QList<QByteArray> m_stations;
    int m_stationRow = -1;
    QList<QByteArray> m_qualities;
    int m_qualityRow = -1;
    StationInfo m_info;
};

} // namespace zelvio
