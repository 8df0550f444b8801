#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>

namespace zelvio {

// The texts of the add dialog's fields, as typed.
struct AddStationFields
{
    QString name;
    QString quality;
    QString url;
    QString owner;
    QString tech;
    QString type;
    QString location;
    QString desc;

    friend bool operator==(const AddStationFields&, const AddStationFields&) = default;
};

// The add dialog's fields in the form they go into the catalogue.
struct AddStationValues
{
    QByteArray name;
    QByteArray quality;      // as typed
    QByteArray scrambledUrl; // through scrambleText
    QByteArray owner;
    QByteArray tech;
    QByteArray type;
    QByteArray location;
    QByteArray desc; // line breaks encoded
};

// The checks of the add dialog, in their order: the values to write, or the message of the first check that fails.
// Beyond the required fields, a text that the catalogue could not give back as typed is refused.
[[nodiscard]] Result<AddStationValues> checkNewStation(const AddStationFields& fields);
// The new-quality mode asks only for the quality and the address of the given station.
[[nodiscard]] Result<AddStationValues> checkNewQuality(const QByteArray& station, const AddStationFields& fields);

// Decimal digits with an optional sign, within 32 bits.
[[nodiscard]] bool isWholeNumber(const QString& text);

} // namespace zelvio
