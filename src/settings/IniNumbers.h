#pragma once

#include <QByteArray>

#include <optional>

namespace zelvio {

// An INI integer: hexadecimal after "$" or after "0x"/"0X" (when more follows), else signed decimal.
// Hexadecimal takes all 32 bits, so "$FF00000F" is the negative system colour it names.
[[nodiscard]] std::optional<qint32> parseIniInteger(const QByteArray& text);

} // namespace zelvio
