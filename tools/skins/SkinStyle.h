#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace zelvio::skinmaker {

// The colours of one skin. Colours with an alpha channel are blended over what lies beneath them.
struct Palette
{
    QColor bodyTop;
    QColor bodyBottom;
    QColor rim;   // the outermost line of the window
    QColor sheen; // the light line just inside the rim, strongest at the top
    QColor shade; // the shadow band along the inside of the edge
    QColor displayTop;
    QColor displayBottom;
    QColor displayRim;
    QColor displayGloss; // the reflection over the upper half of the display
    QColor pad;          // the flat face under a button; its glyph is drawn on exactly this colour
    QColor padRim;
    QColor padGloss;
    QColor ink;      // glyphs
    QColor closeInk; // the close glyph
    QColor accent;   // play glyph, brand, time, emblem
    QColor title;    // state word and station
    QColor info;     // stream title
    QColor status;   // player status, speaker
    QColor groove;
    QColor grooveRim;
    QColor knobTop;
    QColor knobBottom;
    QColor knobRim;
};

// Corner radii in pixels.
struct Shape
{
    int body = 0;
    int slimBody = 0;
    int display = 0;
    int pad = 0;
};

// Everything in which the skins we ship differ from each other; places, sizes and fonts are shared.
struct SkinStyle
{
    QString folder;
    QString name;
    Palette palette;
    Shape shape;
    bool twiceSize = false; // also draws every bitmap at twice the size, <name>@2x.bmp, for fine screens
};

[[nodiscard]] const QList<SkinStyle>& shippedStyles();

} // namespace zelvio::skinmaker
