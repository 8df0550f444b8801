/*
 * Turns the one transparent colour of a skin picture into a window shape, either as a one-bit mask
 * or as alpha. Both functions drop the picture's own alpha first and compare colours exactly, so
 * they cut the same pixels.
 */
#include "skin/Outline.h"

#include "skin/SkinColor.h"

namespace zelvio {
namespace {

bool isCut(QRgb pixel, QRgb cut)
{
    return (pixel & 0xFFFFFF) == (cut & 0xFFFFFF);
}

} // namespace

std::optional<QBitmap> outlineOf(const QImage& picture, qint32 transparentColor)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb cut = skinColor(transparentColor).rgb();
    bool anyKept = false;
    for (int y = 0; y < rgb.height() && !anyKept; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width() && !anyKept; ++x)
            anyKept = !isCut(line[x], cut);
    }
    // A picture without pixels ends here too, as the loops never set anyKept.
    if (!anyKept)
        return std::nullopt;
    // The mask compares all 32 bits, and rgb() gives the opaque alpha that RGB32 pixels carry.
    return QBitmap::fromImage(rgb.createMaskFromColor(cut, Qt::MaskInColor));
}

QImage withTransparentColorCut(const QImage& picture, qint32 transparentColor)
{
    // The detour through RGB32 makes every pixel opaque before the cut.
    QImage argb = picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
    const QRgb cut = skinColor(transparentColor).rgb();
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            line[x] = isCut(line[x], cut) ? 0 : line[x]; // cleared whole, so no scaling blends the colour back in
    }
    return argb;
}

} // namespace zelvio
