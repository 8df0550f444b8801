/*
 * Converts label fonts between the values of the skin files, their written forms and QFont. The
 * height alone is stored, and size() and setSize() translate it to and from points. What
 * pitchText() and styleText() write, parsePitch() and parseStyle() read back, while qtFont() goes
 * one way, for drawing.
 */
#include "skin/SkinFont.h"

#include "common/Cp1250.h"
#include "skin/SkinBounds.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelvio {
namespace {

constexpr int kPixelsPerInch = 96;

// -(a * b / c) rounded to the nearest whole number, halves away from zero; a result beyond 32 bits stops at the
// nearest 32-bit value.
qint32 negatedMulDiv(qint32 a, qint32 b, qint32 c)
{
    // Worked out in double, as the product of two 32-bit values can overflow 32 bits.
    const qint64 result = -std::llround(static_cast<double>(a) * b / c);
    return static_cast<qint32>(
        std::clamp<qint64>(result, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace

// A height of -11 gives 11 * 72 / 96 = 8.25, so 8 points. A positive height gives a negative size:
// 20 becomes -15.
qint32 SkinFont::size() const
{
    return negatedMulDiv(height, 72, kPixelsPerInch);
}

// 8 points give 10.67 pixels, so a height of -11. The rounding loses detail: a height of -10 also
// reads as 8 points.
void SkinFont::setSize(qint32 points)
{
    height = negatedMulDiv(points, kPixelsPerInch, 72);
}

QByteArray pitchText(FontPitch pitch)
{
    switch (pitch) {
    case FontPitch::Variable: return "fpVariable";
    case FontPitch::Fixed: return "fpFixed";
    case FontPitch::Default: break;
    }
    return "fpDefault";
}

std::optional<FontPitch> parsePitch(const QByteArray& text)
{
    for (const FontPitch pitch : {FontPitch::Default, FontPitch::Variable, FontPitch::Fixed}) {
        // Comparing with pitchText() keeps each spelling in one place.
        if (text.compare(pitchText(pitch), Qt::CaseInsensitive) == 0)
            return pitch;
    }
    return std::nullopt;
}

QByteArray styleText(const FontStyles& style)
{
    QList<QByteArray> names;
    if (style.bold)
        names << "fsBold";
    if (style.italic)
        names << "fsItalic";
    if (style.underline)
        names << "fsUnderline";
    if (style.strikeOut)
        names << "fsStrikeOut";
    return '[' + names.join(',') + ']';
}

FontStyles parseStyle(const QByteArray& text)
{
    FontStyles style;
    QByteArray normalized = text;
    for (char& ch : normalized) {
        if (ch == ',' || ch == '[' || ch == ']' || ch == '\t')
            ch = ' ';
    }
    // Neighbouring separators leave empty words, which match no name, and a repeated name changes
    // nothing.
    for (const QByteArray& word : normalized.split(' ')) {
        const auto is = [&word](const char* name) { return word.compare(name, Qt::CaseInsensitive) == 0; };
        style.bold |= is("fsBold");
        style.italic |= is("fsItalic");
        style.underline |= is("fsUnderline");
        style.strikeOut |= is("fsStrikeOut");
    }
    return style;
}

QFont qtFont(const SkinFont& font)
{
    QFont result(fromCp1250(font.name));
    // A positive height counts the cell, whose internal leading is about a fifth of it. Height 0 keeps the
    // desktop's size.
    const qint64 pixels = font.height < 0 ? -qint64(font.height) : qRound64(font.height * 0.8);
    // A height of 20 gives 16 pixels, and 5000 stops at the limit of 1000. The 64-bit value lets
    // even the lowest 32-bit height be negated.
    if (pixels > 0)
        result.setPixelSize(static_cast<int>(std::min<qint64>(pixels, kFontPixelLimit)));
    result.setBold(font.style.bold);
    result.setItalic(font.style.italic);
    result.setUnderline(font.style.underline);
    result.setStrikeOut(font.style.strikeOut);
    if (font.pitch == FontPitch::Fixed) {
        result.setFixedPitch(true);
        // The hint steers the choice of a substitute when the named family is not installed.
        result.setStyleHint(QFont::Monospace);
    }
    return result;
}

} // namespace zelvio
