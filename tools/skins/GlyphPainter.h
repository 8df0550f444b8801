#pragma once

#include <QColor>
#include <QImage>

namespace zelvio::skinmaker {

enum class Glyph { Play, Stop, Settings, About, Slim, Minimize, Close };

// A button's glyph, smoothed, on exactly `face`, the flat colour under the button in the window picture. The
// loader draws the bottom-left pixel's colour transparent, so the face shows through, and the smoothed edges
// already blend into it.
[[nodiscard]] QImage glyphImage(Glyph glyph, QSize size, const QColor& face, const QColor& ink);

} // namespace zelvio::skinmaker
