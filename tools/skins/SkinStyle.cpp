/*
 * Holds the colours, corner radii and folder names of the skins as plain data; nothing is drawn
 * here. A builder function per skin fills a complete SkinStyle, and shippedStyles() gathers the
 * results into one shared constant list. make_skins walks that list and hands each entry to
 * writeSkin(), so a colour changed here reaches both the bitmaps and the text colours of the
 * layout on the next run.
 */
#include "SkinStyle.h"

namespace zelvio::skinmaker {
namespace {

// Takes plain 0xRRGGBB literals: QColor::fromRgb() ignores the top byte and gives an opaque
// colour, and the opacity is then set apart, from 0 to 255. So rgb(0xFFFFFF, 46) is white at
// 46/255, about 18 %, while rgb(0x2C3B4B) stays fully opaque.
QColor rgb(QRgb value, int alpha = 255)
{
    QColor colour = QColor::fromRgb(value);
    colour.setAlpha(alpha);
    return colour;
}

// Deep blue slate with the teal of the program's icon.
SkinStyle defaultStyle()
{
    // Designated initialisers must keep the order in which the struct declares its members.
    // twiceSize is left out and so stays false: this skin gets bitmaps of the plain size only.
    return {
        .folder = QStringLiteral("default"),
        .name = QStringLiteral("Zelvio"),
        .palette =
            {
                .bodyTop = rgb(0x2C3B4B),
                .bodyBottom = rgb(0x131A23),
                .rim = rgb(0x05080C),
                .sheen = rgb(0xFFFFFF, 46),
                .shade = rgb(0x000000, 70),
                .displayTop = rgb(0x0B1822),
                .displayBottom = rgb(0x050B11),
                .displayRim = rgb(0x2E4457),
                .displayGloss = rgb(0x9BE7FF, 16),
                .pad = rgb(0x243241),
                .padRim = rgb(0x3B4F63),
                .padGloss = rgb(0xFFFFFF, 30),
                .ink = rgb(0xD8F3FB),
                .closeInk = rgb(0xFF8E8E),
                .accent = rgb(0x35DDEB),
                .title = rgb(0xEAFBFF),
                .info = rgb(0x94D9E6),
                .status = rgb(0x6B9DB0),
                .groove = rgb(0x050B11),
                .grooveRim = rgb(0x3B4F63),
                .knobTop = rgb(0xE9FAFF),
                .knobBottom = rgb(0x9EC3CF),
                .knobRim = rgb(0x071017),
            },
        .shape = {.body = 14, .slimBody = 10, .display = 8, .pad = 6},
    };
}

// Dark graphite with an amber display, square-cut.
SkinStyle graphiteStyle()
{
    // The twiceSize at the end makes writeSkin() draw the whole set of bitmaps a second time at
    // scale 2, beside the plain ones.
    return {
        .folder = QStringLiteral("Grafit"),
        .name = QStringLiteral("Grafit"),
        .palette =
            {
                .bodyTop = rgb(0x3C3D40),
                .bodyBottom = rgb(0x1B1C1E),
                .rim = rgb(0x060607),
                .sheen = rgb(0xFFFFFF, 38),
                .shade = rgb(0x000000, 80),
                .displayTop = rgb(0x17110A),
                .displayBottom = rgb(0x0A0704),
                .displayRim = rgb(0x4A3F30),
                .displayGloss = rgb(0xFFD9A0, 14),
                .pad = rgb(0x2C2D30),
                .padRim = rgb(0x4A4B4F),
                .padGloss = rgb(0xFFFFFF, 26),
                .ink = rgb(0xE6E6E3),
                .closeInk = rgb(0xFF9A7A),
                .accent = rgb(0xFFB13D),
                .title = rgb(0xFFC56B),
                .info = rgb(0xE0A550),
                .status = rgb(0xA08258),
                .groove = rgb(0x0A0704),
                .grooveRim = rgb(0x55483A),
                .knobTop = rgb(0xF2F2EF),
                .knobBottom = rgb(0xA9A9A4),
                .knobRim = rgb(0x0A0A0B),
            },
        .shape = {.body = 5, .slimBody = 4, .display = 3, .pad = 3},
        .twiceSize = true,
    };
}

// Light frosted glass with navy text and a blue accent, softly rounded.
SkinStyle glassStyle()
{
    // White shows little on a body this light, so sheen stands at 220 of 255 here against 46 in
    // the default skin. The shade is a slate blue instead of black.
    return {
        .folder = QStringLiteral("Sklo"),
        .name = QStringLiteral("Sklo"),
        .palette =
            {
                .bodyTop = rgb(0xF5F9FD),
                .bodyBottom = rgb(0xC6D4E2),
                .rim = rgb(0x6F869D),
                .sheen = rgb(0xFFFFFF, 220),
                .shade = rgb(0x44607C, 40),
                .displayTop = rgb(0xFFFFFF),
                .displayBottom = rgb(0xDCE8F3),
                .displayRim = rgb(0x9AB0C5),
                .displayGloss = rgb(0xFFFFFF, 110),
                .pad = rgb(0xE1EAF3),
                .padRim = rgb(0x98AEC3),
                .padGloss = rgb(0xFFFFFF, 200),
                .ink = rgb(0x1E3A55),
                .closeInk = rgb(0xC0392B),
                .accent = rgb(0x0A6CC4),
                .title = rgb(0x0E2740),
                .info = rgb(0x24507A),
                .status = rgb(0x4D6B88),
                .groove = rgb(0xB5C6D6),
                .grooveRim = rgb(0x7E96AD),
                .knobTop = rgb(0xFFFFFF),
                .knobBottom = rgb(0xCFDCE8),
                .knobRim = rgb(0x5C7690),
            },
        .shape = {.body = 18, .slimBody = 15, .display = 10, .pad = 8},
    };
}

} // namespace

const QList<SkinStyle>& shippedStyles()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order is the order of writing, and a failing skin keeps those after it from being
    // written. Each entry needs a folder of its own, or the later skin would overwrite the files
    // of the earlier one.
    static const QList<SkinStyle> styles{defaultStyle(), graphiteStyle(), glassStyle()};
    return styles;
}

} // namespace zelvio::skinmaker
