#pragma once

#include "common/MainState.h"
#include "common/MessageBoxes.h"

#include <QString>
#include <QStringList>

namespace zelvio {

struct AddRadioValues;

// What the selection dialog hands to the add dialog and reads back from it.
struct AddRadioExchange
{
    QByteArray CurrentStation; // the station that a new quality is added to
    bool Added = false;        // the dialog wrote to the catalogue during its last showing
};

// The texts of the add dialog's fields, as typed.
struct AddRadioFields
{
    QString NewRadio;
    QString Quality;
    QString Url;
    QString Owner;
    QString Tech;
    QString Type;
    QString Location;
    QString Desc;

    friend bool operator==(const AddRadioFields&, const AddRadioFields&) = default;
};

// The add dialog without its widgets: a new station, or a further quality of a station, checked and written
// to the catalogue.
class AddRadioLogic
{
public:
    enum class Mode { NewStation, NewQuality };

    AddRadioLogic(AddRadioExchange& exchange, const MainState& state, MessageBoxes& boxes);

    void FormShow();
    // The mode of the radio button now selected; puts the fields in that mode.
    void RBNewClick(Mode mode);
    // Checks the fields and writes them; true when the dialog is to close.
    [[nodiscard]] bool AddButtonClick();
    void StornoButtonClick();

    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] const AddRadioFields& fields() const { return m_fields; }
    // What the user typed, taken before every handler.
    void setFields(const AddRadioFields& fields) { m_fields = fields; }
    // The station name is fixed in the new-quality mode, and only the address and quality are asked for there.
    [[nodiscard]] bool nameEnabled() const { return m_mode == Mode::NewStation; }
    [[nodiscard]] bool detailsEnabled() const { return m_mode == Mode::NewStation; }

    // The bit rates offered in the quality list.
    static const QStringList kQualityEntries;

private:
    [[nodiscard]] bool addStation(const AddRadioValues& values);
    [[nodiscard]] bool addQuality(const AddRadioValues& values);

    AddRadioExchange& m_exchange;
    const MainState& m_state;
    MessageBoxes& m_boxes;
    Mode m_mode = Mode::NewStation;
    AddRadioFields m_fields;
};

} // namespace zelvio
