#include "skin/Outline.h"

#include "skin/SkinColor.h"

namespace zelvio {

std::optional<QBitmap> outlineOf(const QImage& picture, qint32 transparentColor)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb cut = skinColor(transparentColor).rgb();
    bool anyKept = false;
    for (int y = 0; y < rgb.height() && !anyKept; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width() && !anyKept; ++x)
            anyKept = (line[x] & 0xFFFFFF) != (cut & 0xFFFFFF);
    }
    if (!anyKept)
        return std::nullopt;
    return QBitmap::fromImage(rgb.createMaskFromColor(cut, Qt::MaskInColor));
}

} // namespace zelvio
