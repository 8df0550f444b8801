#include "skin/SkinFiles.h"
#include "skin/Bitmaps.h"

#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

void link(const QString& target, const QString& linkPath)
{
    ASSERT_TRUE(QFile::link(target, linkPath)) << linkPath.toStdString();
}

TEST(SkinName, OnlyAFolderDirectlyInTheSkinsFolderIsASkin)
{
    TempDir dir;
    for (const char* folder :
         {"program/skins/test/sub", "program/skins/a..b", "program/skins/a\\b", "program/skins/a/b", "outside_target"})
        ASSERT_TRUE(QDir().mkpath(dir.file(folder)));
    dir.write("program/skins/plain.txt", "text");
    const QString skins = dir.file("program/skins/");
    link("test", skins + "alias");
    link("..", skins + "up");
    link(".", skins + "self");
    link("test/sub", skins + "deep");
    link(dir.file("outside_target"), skins + "elsewhere");
    link("missing", skins + "dangling");
    // A program folder whose skins folder is itself a link: its skins are as good as any.
    ASSERT_TRUE(QDir().mkpath(dir.file("linked")));
    link(skins, dir.file("linked/skins"));

    const struct
    {
        QString name;
        bool skin;
    } cases[] = {
        {"test", true},
        {"alias", true}, // a link to another skin of the folder
        {"", false},
        {".", false},
        {"..", false},
        {"../outside_target", false},
        {"../skins/test", false},
        {"a/b", false},
        {"a\\b", false},
        {"a..b", false},
        {QString("a") + QChar(0) + "b", false},
        {"gone", false},
        {"plain.txt", false},
        {"up", false},
        {"self", false},
        {"deep", false},
        {"elsewhere", false},
        {"dangling", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(isSkinName(skins, c.name), c.skin);
        EXPECT_EQ(isSkinName(dir.file("linked/skins/"), c.name), c.skin);
    }
}

QByteArray bmp(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return buffer.data();
}

QByteArray patched(QByteArray bytes, int offset, qint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
}

// An 8-bit bitmap of 5 x 3 pixels with 256 grey levels: rows of 5 bytes, padded to 8.
QByteArray indexedBmp()
{
    QImage image(5, 3, QImage::Format_Indexed8);
    image.setColorCount(256);
    for (int i = 0; i < 256; ++i)
        image.setColor(i, qRgb(i, i, i));
    image.fill(7);
    return bmp(image);
}

// The same picture with its rows run-length encoded: each row one run of 5, an end of line, then the end.
QByteArray rle8Bmp()
{
    const QByteArray plain = indexedBmp();
    const qint32 offset = qFromLittleEndian<qint32>(plain.constData() + 10);
    const QByteArray rows = QByteArray("\x05\x07\x00\x00", 4).repeated(3) + QByteArray("\x00\x01", 2);
    QByteArray bytes = plain.left(offset) + rows;
    bytes = patched(bytes, 2, qint32(bytes.size()));
    bytes = patched(bytes, 30, 1); // BI_RLE8
    return patched(bytes, 34, qint32(rows.size()));
}

// A 24-bit bitmap of 2 x 2 pixels with the old 12-byte header of 16-bit sizes: rows of 6 bytes, padded to 8.
QByteArray coreHeaderBmp()
{
    QByteArray bytes("BM");
    const auto add = [&bytes](auto value) {
        const auto at = bytes.size();
        bytes.resize(at + qsizetype(sizeof value));
        qToLittleEndian(value, bytes.data() + at);
    };
    add(quint32(26 + 16)); // file size
    add(quint32(0));
    add(quint32(26)); // pixel data offset
    add(quint32(12)); // header size
    add(quint16(2));  // width
    add(quint16(2));  // height
    add(quint16(1));  // planes
    add(quint16(24)); // bits per pixel
    return bytes + QByteArray("\x00\x00\xff\x00\x00\xff\x00\x00", 8).repeated(2);
}

struct BitmapCase
{
    const char* what;
    QByteArray bytes;
    QSize size; // empty: invalid
};

void expectLoaded(const BitmapCase& c)
{
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.write("picture.bmp", c.bytes);
    const Result<QImage> image = loadBitmap(dir.file("picture.bmp"));
    if (c.size.isEmpty()) {
        ASSERT_FALSE(image);
        EXPECT_EQ(image.error().text, "Bitmap image is not valid");
    } else {
        ASSERT_TRUE(image) << image.error().text.toStdString();
        EXPECT_EQ(image->size(), c.size);
    }
}

TEST(Bitmaps, ABitmapWhosePixelDataIsNotAllThereIsInvalid)
{
    QImage picture(5, 20, QImage::Format_RGB32); // saved with 24 bits: rows of 15 bytes, padded to 16
    picture.fill(Qt::blue);
    const QByteArray rgb = bmp(picture);
    QImage mono(5, 3, QImage::Format_Mono);
    mono.fill(1);
    const QByteArray indexed = indexedBmp();
    const QByteArray rle = rle8Bmp();
    const QByteArray core = coreHeaderBmp();

    const BitmapCase cases[] = {
        {"24 bits, complete", rgb, {5, 20}},
        {"24 bits, cut to half", rgb.left(rgb.size() / 2), {}},
        {"24 bits, only the last row's padding missing", rgb.chopped(1), {}},
        {"24 bits, pixel data offset past the end", patched(rgb, 10, qint32(rgb.size() + 1)), {}},
        {"24 bits, rows top-down, complete", patched(rgb, 22, -20), {5, 20}},
        {"8 bits, complete", indexed, {5, 3}},
        {"8 bits, one byte short", indexed.chopped(1), {}},
        {"1 bit, complete", bmp(mono), {5, 3}},
        {"RLE8, shorter than the rows it encodes", rle, {5, 3}},
        {"RLE8, pixel data offset past the end", patched(rle, 10, qint32(rle.size() + 1)), {}},
        {"old header, complete", core, {2, 2}},
        {"old header, one row short", core.chopped(8), {}},
        {"only the file header", rgb.left(14), {}},
    };
    for (const auto& c : cases)
        expectLoaded(c);
}

// Skin pictures come from strangers: a header may claim any size. A side above 4096 pixels is refused from the
// headers alone, whatever the file holds behind them, so a claim of 60,000 x 60,000 costs no picture of that size.
TEST(Bitmaps, APictureWithASideLongerThan4096PixelsIsInvalid)
{
    const auto sized = [](int width, int height) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        return bmp(picture);
    };
    const QByteArray small = sized(5, 20);
    const QByteArray rle = rle8Bmp();
    const BitmapCase cases[] = {
        {"60,000 x 60,000 claimed by a small file", patched(patched(small, 18, 60000), 22, 60000), {}},
        {"60,000 x 60,000 claimed, top-down", patched(patched(small, 18, 60000), 22, -60000), {}},
        {"60,000 x 60,000 claimed, RLE8", patched(patched(rle, 18, 60000), 22, 60000), {}},
        {"60,000 x 1, every pixel there", sized(60000, 1), {}},
        {"1 x 4097, every pixel there", sized(1, 4097), {}},
        {"4096 x 2, every pixel there", sized(4096, 2), {4096, 2}},
        {"2 x 4096, every pixel there", sized(2, 4096), {2, 4096}},
    };
    for (const auto& c : cases)
        expectLoaded(c);
}

} // namespace
