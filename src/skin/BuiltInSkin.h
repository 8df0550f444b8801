#pragma once

#include "skin/Control.h"
#include "skin/SkinFont.h"

#include <QImage>
#include <QRect>
#include <QSize>

namespace zelvio {

// The look of the main window before any skin is applied: a 400 x 100 picture with white as its transparent
// colour, the glyphs of the buttons, the volume track and knob, and the place and font of every control.
namespace builtin {

constexpr qint32 kTransparentColor = 16777215; // white
constexpr QSize kWindowSize(400, 100);

[[nodiscard]] QImage windowPicture();
[[nodiscard]] QImage volumeTrack(); // 62 x 8
[[nodiscard]] QImage volumeKnob();  // 8 x 12
// The glyph of a button, with a transparent background.
[[nodiscard]] QImage buttonGlyph(Control button);

// The window's colour where no picture covers it.
[[nodiscard]] QColor plainBackground();

// The program's icon, for the window, the tray and the desktop entry.
[[nodiscard]] QImage programIcon(int size);

// Left, top, width and height of a control; labels have no width and height of their own.
[[nodiscard]] QRect place(Control control);
[[nodiscard]] SkinFont labelFont(Control label);

} // namespace builtin
} // namespace zelvio
