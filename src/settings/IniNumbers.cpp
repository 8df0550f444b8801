/*
 * Turns INI text into a 32-bit integer: one optional sign, an optional hexadecimal prefix, then
 * digits up to the end; anything else gives no value, so the caller's default applies.
 */
#include "settings/IniNumbers.h"

#include <cctype>

namespace zelvio {

std::optional<qint32> parseIniInteger(const QByteArray& text)
{
    QByteArray digits = text;
    bool negative = false;
    if (digits.startsWith('-') || digits.startsWith('+')) {
        negative = digits.startsWith('-');
        digits.remove(0, 1);
    }
    int base = 10;
    if (digits.startsWith('$')) {
        base = 16;
        digits.remove(0, 1);
    } else if (digits.size() > 2 && (digits.startsWith("0x") || digits.startsWith("0X"))) {
        base = 16;
        digits.remove(0, 2);
    }
    if (digits.isEmpty())
        return std::nullopt;
    // The conversion below would skip blanks by itself; this check refuses them, so "+ 5" gives no
    // value.
    for (const char ch : digits) {
        const auto byte = static_cast<unsigned char>(ch);
        if (!(base == 16 ? std::isxdigit(byte) : std::isdigit(byte)))
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong magnitude = digits.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFull)
            return std::nullopt;
        const auto bits = static_cast<quint32>(magnitude);
        // The bits are taken as they are: "$FFFFFFFF" gives -1, and "-$1" wraps to the same.
        return static_cast<qint32>(negative ? 0u - bits : bits);
    }
    // The negative side reaches one further: "-2147483648" passes, "2147483648" does not.
    if (negative ? magnitude > 0x80000000ull : magnitude > 0x7FFFFFFFull)
        return std::nullopt;
    return negative ? static_cast<qint32>(-static_cast<qint64>(magnitude)) : static_cast<qint32>(magnitude);
}

} // namespace zelvio
