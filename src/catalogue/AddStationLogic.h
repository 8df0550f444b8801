#pragma once

#include "catalogue/AddStationChecks.h"
#include "common/MessageBoxes.h"

#include <QStringList>

#include <optional>

namespace zelvio {

// The add dialog without its widgets: a new station, or a further quality of a station, checked and written
// to the catalogue.
class AddStationLogic
{
public:
    enum class Mode { NewStation, NewQuality };

    AddStationLogic(QString cataloguePath, MessageBoxes& boxes);

    // Starts a showing for a further quality of `station`. Without a station there is nothing to add a quality
    // to, so the new-station mode is taken; otherwise the mode of the last showing stays.
    void begin(const std::optional<QByteArray>& station);
    // Puts the fields in the given mode.
    void chooseMode(Mode mode);
    // Checks the fields and writes them; true when the dialog is to close.
    [[nodiscard]] bool add();
    void cancel();

    // The station written to during this showing, if any.
    [[nodiscard]] const std::optional<QByteArray>& added() const { return m_added; }
    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] const AddStationFields& fields() const { return m_fields; }
    // What the user typed, taken before every operation that reads or changes the fields.
    void setFields(const AddStationFields& fields) { m_fields = fields; }
    // The station name is fixed in the new-quality mode, and only the address and quality are asked for there.
    [[nodiscard]] bool nameEnabled() const { return m_mode == Mode::NewStation; }
    [[nodiscard]] bool detailsEnabled() const { return m_mode == Mode::NewStation; }

    // The bit rates offered in the quality list.
    static const QStringList kQualityEntries;

private:
    [[nodiscard]] bool addStation(const AddStationValues& values);
    [[nodiscard]] bool addQuality(const AddStationValues& values);

    QString m_cataloguePath;
    MessageBoxes& m_boxes;
    QByteArray m_station; // the station that a new quality is added to
    std::optional<QByteArray> m_added;
    Mode m_mode = Mode::NewStation;
    AddStationFields m_fields;
};

} // namespace zelvio
