#pragma once

#include <QByteArray>
#include <QFont>

namespace zelvio {

enum class FontPitch { Default, Variable, Fixed };

struct FontStyles
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const FontStyles&, const FontStyles&) = default;
};

// A label's font as the skin files describe it. Height and size are two views of one value, at 96 pixels per inch:
// a negative height is the character height in pixels, a positive one the cell height.
struct SkinFont
{
    qint32 charset = 1;
    qint32 color = 0;
    qint32 height = -11;
    QByteArray name = "MS Sans Serif";
    FontPitch pitch = FontPitch::Default;
    FontStyles style;

    [[nodiscard]] qint32 size() const;
    void setSize(qint32 points);

    friend bool operator==(const SkinFont&, const SkinFont&) = default;
};

// The written forms: "fpFixed", and "[fsBold,fsItalic]".
[[nodiscard]] QByteArray pitchText(FontPitch pitch);
[[nodiscard]] QByteArray styleText(const FontStyles& style);
// A pitch name matched without regard to case; nothing when it names none.
[[nodiscard]] std::optional<FontPitch> parsePitch(const QByteArray& text);
// Words cut at blanks, commas and brackets; words that name no style are skipped.
[[nodiscard]] FontStyles parseStyle(const QByteArray& text);

// The font to draw with on this desktop.
[[nodiscard]] QFont qtFont(const SkinFont& font);

} // namespace zelvio
