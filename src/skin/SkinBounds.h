#pragma once

#include "skin/SkinLayout.h"

#include <QPoint>
#include <QRect>

namespace zelvio {

// Skin values are strangers' data. The layout keeps them as they were read; what the window is given is first
// brought within bounds that every window system can hold and whose sums cannot overflow: places within
// -32767 to 32767, sizes within 0 to 32767, font pixel sizes within 1 to 1000.
inline constexpr int kPlaceLimit = 32767;
inline constexpr int kFontPixelLimit = 1000;

// A place within the bounds, cut toward zero.
[[nodiscard]] int usablePlace(double value);
[[nodiscard]] int usableExtent(qint64 value);
[[nodiscard]] QPoint usableTopLeft(const ControlLayout& c);
[[nodiscard]] QRect usableRect(const ControlLayout& c);

} // namespace zelvio
