#include "skin/SkinFont.h"

#include "common/Cp1250.h"

#include <QList>

#include <cmath>

namespace zelvio {
namespace {

constexpr int kPixelsPerInch = 96;

// a * b / c rounded to the nearest whole number, halves away from zero.
qint32 mulDiv(qint32 a, qint32 b, qint32 c)
{
    return static_cast<qint32>(std::lround(static_cast<double>(a) * b / c));
}

} // namespace

qint32 SkinFont::size() const
{
    return -mulDiv(height, 72, kPixelsPerInch);
}

void SkinFont::setSize(qint32 points)
{
    height = -mulDiv(points, kPixelsPerInch, 72);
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
    // A positive height counts the cell, whose internal leading is about a fifth of it.
    const int pixels = font.height < 0 ? -font.height : qRound(font.height * 0.8);
    if (pixels > 0)
        result.setPixelSize(pixels);
    result.setBold(font.style.bold);
    result.setItalic(font.style.italic);
    result.setUnderline(font.style.underline);
    result.setStrikeOut(font.style.strikeOut);
    if (font.pitch == FontPitch::Fixed) {
        result.setFixedPitch(true);
        result.setStyleHint(QFont::Monospace);
    }
    return result;
}

} // namespace zelvio
