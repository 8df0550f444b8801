#include "skin/Bitmaps.h"

#include <QFile>

namespace zelvio {

std::optional<QImage> loadBitmap(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot open file %1").arg(path);
        return std::nullopt;
    }
    QImage image;
    if (!image.loadFromData(file.readAll(), "BMP") || image.isNull()) {
        *error = QStringLiteral("Bitmap image is not valid");
        return std::nullopt;
    }
    return image;
}

QImage bottomLeftTransparent(const QImage& bitmap)
{
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    const QRgb key = image.pixel(0, image.height() - 1) & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
        }
    }
    return image;
}

} // namespace zelvio
