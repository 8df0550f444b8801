#pragma once

#include "catalogue/AddRadioLogic.h"

#include <variant>

namespace zelvio {

// The add dialog's fields in the form they go into the catalogue.
struct AddRadioValues
{
    QByteArray name;
    QByteArray quality;      // as typed
    QByteArray scrambledUrl; // through ScrambleText
    QByteArray owner;
    QByteArray tech;
    QByteArray type;
    QByteArray location;
    QByteArray desc; // line breaks encoded
};

// The checks of the add dialog, in their order: the message of the first that fails, or the values to write.
// Beyond the required fields, a text that the catalogue could not give back as typed is refused.
[[nodiscard]] std::variant<QString, AddRadioValues> checkNewStation(const AddRadioFields& fields);
// The new-quality mode asks only for the quality and the address of the given station.
[[nodiscard]] std::variant<QString, AddRadioValues> checkNewQuality(const QByteArray& station,
                                                                    const AddRadioFields& fields);

// Decimal digits with an optional sign, within 32 bits.
[[nodiscard]] bool isWholeNumber(const QString& text);

} // namespace zelvio
