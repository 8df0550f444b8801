/*
 * Clamps skin values before converting them to int, as casting a double that int cannot hold is
 * undefined: 40000.7 becomes 32767, and a width of -5 becomes 0.
 */
#include "skin/SkinBounds.h"

#include <algorithm>

namespace zelvio {

int usablePlace(double value)
{
    return static_cast<int>(std::clamp(value, double(-kPlaceLimit), double(kPlaceLimit)));
}

int usableExtent(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, 0, kPlaceLimit));
}

QPoint usableTopLeft(const ControlLayout& c)
{
    return {usablePlace(c.left), usablePlace(c.top)};
}

QRect usableRect(const ControlLayout& c)
{
    return {usableTopLeft(c), QSize(usableExtent(c.width), usableExtent(c.height))};
}

} // namespace zelvio
