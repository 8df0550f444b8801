#include "skin/Bitmaps.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>

namespace zelvio {
namespace {

// The longest side of any skin picture. A window picture wider than a screen leaves a window nobody can use, and
// glyphs and volume pictures are a few dozen pixels; a header's claim is held against this before any pixel is read
// or a picture allocated for it, and the file is never read beyond what such a picture can take.
constexpr qint64 kMaxSide = 4096;
constexpr qint64 kMaxFileSize = kMaxSide * kMaxSide * 4 + 64 * 1024; // 32-bit pixels, headers and a colour table

// Qt takes a bitmap whose pixel data ends early, or starts past the end of the file, and makes up the missing rows;
// so the headers are held against the side limit and the file's length first. Compressed pixel data has no length to
// check but its start.
bool headersHold(const QByteArray& bytes)
{
    const auto u16 = [&bytes](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto u32 = [&bytes](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    constexpr qsizetype kFileHeader = 14; // BITMAPFILEHEADER
    constexpr qsizetype kCoreHeader = 12; // BITMAPCOREHEADER: 16-bit sizes, never compressed
    constexpr qsizetype kInfoFields = 20; // of BITMAPINFOHEADER: up to and including the compression
    if (bytes.size() < kFileHeader + 4 || !bytes.startsWith("BM"))
        return false;
    const quint32 offset = u32(10);
    if (offset > quint64(bytes.size()))
        return false;
    const bool core = u32(kFileHeader) == quint32(kCoreHeader);
    if (bytes.size() < kFileHeader + (core ? kCoreHeader : kInfoFields))
        return false;
    const qint64 width = core ? u16(18) : qint32(u32(18));
    const qint64 height = core ? u16(20) : qint32(u32(22));
    const qint64 bitCount = core ? u16(24) : u16(28);
    const quint32 compression = core ? 0 : u32(30);
    if (width <= 0 || width > kMaxSide || height == 0 || std::abs(height) > kMaxSide)
        return false;
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6; // RGB, (alpha) bit fields
    const qint64 rowBytes = (width * bitCount + 31) / 32 * 4; // rows are padded to whole 32-bit words
    if (!uncompressed || rowBytes <= 0)
        return true; // nothing more to hold against the file; Qt judges the rest
    return (bytes.size() - offset) / rowBytes >= std::abs(height);
}

} // namespace

QString cannotOpenFileText(const QString& path)
{
    return QStringLiteral("Cannot open file %1").arg(path);
}

Result<QImage> loadBitmap(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{cannotOpenFileText(path)};
    QByteArray bytes = file.size() <= kMaxFileSize ? file.readAll() : QByteArray();
    // Read as BMP without asking the image plugins first: that would load all of them (and libjpeg) at start.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    QImage image;
    if (!headersHold(bytes) || !reader.read(&image) || image.isNull())
        return Failure{QStringLiteral("Bitmap image is not valid")};
    return image;
}

QString twiceSizeFile(const QString& file)
{
    return file.chopped(4) + QStringLiteral("@2x.bmp");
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
