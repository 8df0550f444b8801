/*
 * Draws the bitmaps of a skin in memory and saves them, with the definition text, in the skin's
 * own folder below the program folder. The overload for a temporary folder only passes its path on
 * to the one that does the work. The button pictures share one fill but differ in their hole
 * colour, 0x000001 to 0x000009, so the pixels tell which bitmap was loaded.
 */
#include "support/TestSkin.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace zelvio::testing {
namespace {

QImage picture(QSize size, quint32 fill, quint32 hole)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    // The size checks clip the hole: a picture 5 pixels high gets only row 4 of it, and one 4
    // pixels high gets none.
    for (int y = 4; y < 6 && y < size.height(); ++y)
        for (int x = 4; x < 6 && x < size.width(); ++x)
            image.setPixel(x, y, hole);
    return image;
}

} // namespace

void TestSkin::writeTo(const TempDir& dir) const
{
    writeTo(dir.path());
}

void TestSkin::writeTo(const QString& programDir) const
{
    const QString folder = programDir + QStringLiteral("skins/") + name + QLatin1Char('/');
    QDir().mkpath(folder);
    const QList<std::pair<QString, QImage>> files = {
        {"MainSkin.bmp", picture(main, fill, hole)},
        {"SlimSkin.bmp", picture(slim, fill, hole)},
        {"MainVolumeBackground.bmp", picture(track, 0x101010, 0x101010)},
        {"MainVolumeButton.bmp", picture(knob, 0xEEEEEE, 0xEEEEEE)},
        {"CloseButton.bmp", picture({10, 10}, 0x00FF00, 0x000001)},
        {"MinimizeButton.bmp", picture({10, 10}, 0x00FF00, 0x000002)},
        {"SlimButton.bmp", picture({10, 10}, 0x00FF00, 0x000003)},
        {"PlayButton.bmp", picture({12, 12}, 0x00FF00, 0x000004)},
        {"SlimPlayButton.bmp", picture({8, 8}, 0x00FF00, 0x000005)},
        {"StopButton.bmp", picture({12, 12}, 0x00FF00, 0x000006)},
        {"SlimStopButton.bmp", picture({8, 8}, 0x00FF00, 0x000007)},
        {"SettingsButton.bmp", picture({12, 12}, 0x00FF00, 0x000008)},
        {"AboutButton.bmp", picture({12, 12}, 0x00FF00, 0x000009)},
    };
    for (const auto& [file, image] : files) {
        // `missing` is matched by the full file name, such as "SlimSkin.bmp".
        if (!missing.contains(file))
            image.save(folder + file, "BMP");
    }
    QFile file(folder + QStringLiteral("defskin.osw"));
    // An empty definition ends the condition before open(), so no file is created.
    if (!definition.isEmpty() && (!file.open(QIODevice::WriteOnly) || file.write(definition) != definition.size()))
        qFatal("cannot write test fixture %s", qPrintable(file.fileName()));
}

} // namespace zelvio::testing
