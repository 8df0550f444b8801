#pragma once

#include <QColor>

namespace zelvio {

// A colour value of the skin files: lowest byte red, then green, then blue. A negative value names a system colour
// by the index in its lowest byte; it takes the matching colour of the desktop's palette.
[[nodiscard]] QColor skinColor(qint32 value);

// The colour value of an opaque colour.
[[nodiscard]] qint32 skinColorValue(const QColor& color);

} // namespace zelvio
