/*
 * Converts between Windows-1250 bytes and Qt strings and matches names without regard to case,
 * through one shared set of tables. The tables are built on the first call and stay constant
 * afterwards. Folding maps one byte to one byte, so lengths never change.
 */
#include "common/Cp1250.h"

#include <QHash>

#include <array>
#include <iconv.h>

namespace zelvio {
namespace {

// iconv is asked once for every byte; conversions are then table look-ups.
struct Cp1250Table
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;
    std::array<char, 256> lower{};

    Cp1250Table()
    {
        iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1250");
        for (int byte = 0; byte < 256; ++byte) {
            char in = static_cast<char>(byte);
            char out[4] = {};
            char* inPtr = &in;
            char* outPtr = out;
            size_t inLeft = 1;
            size_t outLeft = sizeof out;
            // Two of the four bytes left means that exactly one UTF-16 unit was written. If
            // iconv_open failed, no byte converts: all become U+FFFD and folding changes nothing.
            const bool converted = cd != reinterpret_cast<iconv_t>(-1)
                && iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && outLeft == 2;
            const char16_t unit = converted
                ? static_cast<char16_t>(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8))
                : char16_t(0xFFFD);
            toUnicode[byte] = unit;
            // Undefined bytes are left out, so toCp1250() refuses U+FFFD instead of picking one of
            // them.
            if (converted)
                fromUnicode.insert(unit, in);
        }
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
        // A second pass, because the lower-case letter may have a higher byte than its capital:
        // 0x8A (U+0160) lowers to U+0161, which is 0x9A.
        for (int byte = 0; byte < 256; ++byte) {
            const auto lowered = static_cast<char16_t>(QChar::toLower(char32_t(toUnicode[byte])));
            // A byte stays itself when its lower-case form is not in Windows-1250.
            lower[byte] = fromUnicode.value(lowered, static_cast<char>(byte));
        }
    }
};

const Cp1250Table& table()
{
    static const Cp1250Table instance;
    return instance;
}

} // namespace

QString fromCp1250(const QByteArray& bytes)
{
    const auto& map = table().toUnicode;
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(map[static_cast<unsigned char>(bytes[i])]);
    return text;
}

QByteArray caseFoldedCp1250(QByteArrayView bytes)
{
    QByteArray folded(bytes.size(), Qt::Uninitialized);
    caseFoldCp1250(bytes, folded.data());
    return folded;
}

void caseFoldCp1250(QByteArrayView bytes, char* out)
{
    const auto& lower = table().lower;
    // The cast matters where char is signed: bytes from 0x80 up would otherwise give negative
    // indexes.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = lower[static_cast<unsigned char>(bytes[i])];
}

bool matchesFoldedCp1250(QByteArrayView text, QByteArrayView folded)
{
    if (text.size() != folded.size())
        return false;
    const auto& lower = table().lower;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (lower[static_cast<unsigned char>(text[i])] != folded[i])
            return false;
    }
    return true;
}

std::optional<QByteArray> toCp1250(const QString& text)
{
    const auto& map = table().fromUnicode;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const auto found = map.constFind(ch.unicode());
        // Characters beyond U+FFFF also end here, as neither of their two surrogates is in the
        // table.
        if (found == map.constEnd())
            return std::nullopt;
        bytes.append(found.value());
    }
    return bytes;
}

} // namespace zelvio
