#pragma once

#include "catalogue/Catalogue.h"
#include "common/MessageBoxes.h"
#include "common/Station.h"
#include "common/UrlOpener.h"

#include <functional>
#include <optional>

namespace zelvio {

// What the information panel shows of the station and quality in view, as the catalogue holds it.
struct StationInfo
{
    QByteArray name;
    QByteArray quality;
    QByteArray type;
    QByteArray location;
    QByteArray country;
    QByteArray antenna;  // "ANO" or "NE"
    QByteArray internet; // "ANO" or "NE"
    QByteArray owner;
    QByteArray webAddress; // as stored
    QByteArray frequency;
    QByteArray desc; // with its line breaks

    // The web address as the label shows it: without a leading "http://".
    [[nodiscard]] QByteArray webCaption() const;
    [[nodiscard]] bool webEnabled() const { return !webAddress.isEmpty(); }
};

// The station selection dialog without its widgets: the list of stations, the qualities of the selected one,
// the information panel, and the station chosen with "Spustit", which is also stored as the last station.
class StationSelectionLogic
{
public:
    // Shows the add dialog modally: a further quality of the given station, or a new station when there is none.
    // The station it wrote to, or nothing when it wrote nothing.
    using AddStation = std::function<std::optional<QByteArray>(const std::optional<QByteArray>& station)>;

    // Shows the station directory's search modally, its results to be added as a new station or as a further quality
    // of the given one. True when it wrote to the catalogue.
    using SearchDirectory = std::function<bool(const std::optional<QByteArray>& station)>;

    StationSelectionLogic(QString programDir, MessageBoxes& boxes, UrlOpener& urlOpener, AddStation addStation);

    // Without one, the directory is not searched from here.
    void setSearchDirectory(SearchDirectory searchDirectory) { m_searchDirectory = std::move(searchDirectory); }
    [[nodiscard]] bool canSearchDirectory() const { return bool(m_searchDirectory); }

    // Starts a showing afresh: the catalogue read anew, its first station in view, nothing chosen.
    void load();
    void selectStation(int row);
    void chooseQuality(int index);
    // "Spustit": the station in view becomes the chosen one and is stored as the last station.
    void accept();
    // "Storno": nothing is chosen.
    void cancel();
    // However the dialog closes: the catalogue is let go.
    void close();
    // Asks, erases the selected station on Yes, and loads the list again whatever the answer.
    void deleteSelected();
    // Lets the user add a station or a quality of the selected one; after an add the list is loaded again with the
    // station added to in view.
    void addStation();
    // Lets the user search the directory; the list is loaded again after an add.
    void searchDirectory();
    void openWebAddress();
    // Adds the stations of a playlist file once the user agrees to what it brings; the list is loaded again when
    // the catalogue changed.
    void importFrom(const QString& path);
    // Writes the listed stations, in the list's order, as an M3U playlist.
    void exportTo(const QString& path);

    // Station names, sorted as the list shows them.
    [[nodiscard]] const QList<QByteArray>& stations() const { return m_stations; }
    [[nodiscard]] int stationRow() const { return m_stationRow; }
    // Quality entries of the selected station, each the bit rate followed by " kbps".
    [[nodiscard]] const QList<QByteArray>& qualities() const { return m_qualities; }
    [[nodiscard]] int qualityRow() const { return m_qualityRow; }
    [[nodiscard]] const StationInfo& info() const { return m_info; }
    // What "Spustit" would choose now: the station and quality in view, the address unscrambled.
    [[nodiscard]] const Station& stationInView() const { return m_inView; }
    // The station chosen with "Spustit" during this showing, when it has an address to play.
    [[nodiscard]] std::optional<Station> chosenStation() const;

private:
    void reload();
    [[nodiscard]] Catalogue& catalogue();
    [[nodiscard]] QByteArray selectedStation() const;
    // The selected station for a dialog that adds to it, nothing when the list is empty.
    [[nodiscard]] std::optional<QByteArray> stationToAddTo() const;

    QString m_programDir;
    MessageBoxes& m_boxes;
    UrlOpener& m_urlOpener;
    AddStation m_addStation;
    SearchDirectory m_searchDirectory;

    std::optional<Catalogue> m_catalogue; // opened on loading, let go on closing
    QList<QByteArray> m_stations;
    int m_stationRow = -1;
    QList<QByteArray> m_qualities;
    int m_qualityRow = -1;
    StationInfo m_info;
    Station m_inView;
    bool m_accepted = false;
};

} // namespace zelvio
