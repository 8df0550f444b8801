#include "window/LabelRoom.h"

#include <algorithm>
#include <cstdlib>

namespace zelvio {
namespace {

// A change of any colour channel by more than this between neighbouring pixels is a border.
constexpr int kBorderStep = 32;

bool isBorder(QRgb before, QRgb after)
{
    return std::abs(qRed(before) - qRed(after)) > kBorderStep || std::abs(qGreen(before) - qGreen(after)) > kBorderStep
        || std::abs(qBlue(before) - qBlue(after)) > kBorderStep;
}

} // namespace

int labelRoom(const QRect& label, const QImage& picture, const QList<QRect>& others, int windowWidth)
{
    int stop = windowWidth;
    for (const QRect& other : others) {
        const bool sharesRow = other.top() <= label.bottom() && other.bottom() >= label.top();
        if (!other.isEmpty() && sharesRow && other.left() > label.left())
            stop = std::min(stop, other.left());
    }
    const int row = label.center().y();
    if (!picture.isNull() && row >= 0 && row < picture.height()) {
        // A border within the first few pixels is the one the label stands on, not one that ends its room.
        const int end = std::min(stop, picture.width());
        for (int x = std::max(label.left() + 2 * kLabelGap, 1); x < end; ++x) {
            if (isBorder(picture.pixel(x - 1, row), picture.pixel(x, row))) {
                stop = x;
                break;
            }
        }
    }
    return std::max(stop - kLabelGap - label.left(), 0);
}

} // namespace zelvio
