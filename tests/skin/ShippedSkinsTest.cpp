// The skins in data/skins are what every user starts with: a broken one shows an error box at start-up or leaves
// the size toggle stuck, so each is checked against what the program relies on.
#include "settings/IniDocument.h"
#include "settings/IniFile.h"
#include "skin/Bitmaps.h"
#include "skin/Outline.h"
#include "skin/SkinColor.h"
#include "skin/SkinFiles.h"
#include "skin/SkinLayout.h"

#include <QDir>
#include <QFile>
#include <QRegion>

#include <gtest/gtest.h>

using namespace zelvio;

namespace {

const QString kShipped = QStringLiteral(ZELVIO_SHIPPED_SKINS);

QStringList shippedSkins()
{
    return QDir(kShipped).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

QString fileOf(const QString& skin, const QString& file)
{
    return kShipped + QLatin1Char('/') + skin + QLatin1Char('/') + file;
}

QImage picture(const QString& skin, const QString& file)
{
    return loadBitmap(fileOf(skin, file)).valueOr(QImage());
}

SkinDefinition definitionOf(const QString& skin)
{
    IniFile file(fileOf(skin, skinfile::kDefinition));
    return readSkinDefinition(file);
}

SkinLayout layoutOf(const QString& skin, LayoutSize size)
{
    IniFile file(fileOf(skin, skinfile::kDefinition));
    SkinLayout layout = SkinLayout::builtIn();
    restoreLayout(file, size, layout);
    return layout;
}

// The buttons a size's section places: those with a width key.
QList<Control> buttonsOf(LayoutSize size)
{
    QList<Control> buttons;
    for (const QByteArray& key : layoutKeys(size)) {
        if (key.endsWith(".Width"))
            buttons << controlByName(QString::fromLatin1(key.chopped(6))).value();
    }
    return buttons;
}

TEST(ShippedSkins, TheDefaultSkinIsAmongThem)
{
    EXPECT_TRUE(shippedSkins().contains(QStringLiteral("default")));
}

TEST(ShippedSkins, AllThirteenBitmapsLoad)
{
    QStringList files{skinfile::kMainPicture, skinfile::kSlimPicture, skinfile::kVolumeTrack, skinfile::kVolumeKnob};
    for (const Control button : kGlyphButtons)
        files << glyphFile(button, false) << glyphFile(button, true);
    files.removeDuplicates();
    ASSERT_EQ(files.size(), 13);
    for (const QString& skin : shippedSkins()) {
        for (const QString& file : files) {
            const Result<QImage> loaded = loadBitmap(fileOf(skin, file));
            EXPECT_TRUE(loaded) << qPrintable(skin) << ": " << qPrintable(loaded ? QString() : loaded.error().text);
        }
    }
}

TEST(ShippedSkins, SectionSkinGivesTheSizesOfThePictures)
{
    for (const QString& skin : shippedSkins()) {
        SCOPED_TRACE(qPrintable(skin));
        const SkinDefinition d = definitionOf(skin);
        const QImage main = picture(skin, skinfile::kMainPicture);
        const QImage slim = picture(skin, skinfile::kSlimPicture);
        EXPECT_EQ(d.mainWidth, main.width());
        EXPECT_EQ(d.mainHeight, main.height());
        EXPECT_EQ(d.slimWidth, slim.width());
        EXPECT_EQ(d.slimHeight, slim.height());
        // The size toggle compares the window's height with SlimHeigth.
        EXPECT_NE(main.height(), d.slimHeight);
    }
}

TEST(ShippedSkins, BothLayoutSectionsAreComplete)
{
    for (const QString& skin : shippedSkins()) {
        QFile file(fileOf(skin, skinfile::kDefinition));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(skin);
        const IniDocument document = IniDocument::parse(file.readAll());
        for (const LayoutSize size : {LayoutSize::Main, LayoutSize::Slim}) {
            for (const QByteArray& key : layoutKeys(size))
                EXPECT_TRUE(document.value(layoutSection(size), key)) << qPrintable(skin) << ": " << key.constData();
        }
    }
}

TEST(ShippedSkins, TheOutlineIsCutAroundTheBody)
{
    for (const QString& skin : shippedSkins()) {
        SCOPED_TRACE(qPrintable(skin));
        const qint32 transparent = definitionOf(skin).transparentColor;
        for (const QString& file : {skinfile::kMainPicture, skinfile::kSlimPicture}) {
            const QImage image = picture(skin, file);
            const auto outline = outlineOf(image, transparent);
            ASSERT_TRUE(outline) << qPrintable(file);
            const QRegion shape(*outline);
            EXPECT_FALSE(shape.contains(QPoint(0, 0))) << qPrintable(file);
            EXPECT_TRUE(shape.contains(image.rect().center())) << qPrintable(file);
        }
    }
}

// A picture of twice the size is drawn where the 1x one would be, inside the outline cut from the 1x one: it must
// be exactly twice as large, and a window picture must have the transparent colour exactly on the doubled pixels
// that the 1x one has it, or a fine screen shows a sliver of it, or a notch, along the edge.
TEST(ShippedSkins, PicturesOfTwiceTheSizeKeepTheOutlineOfTheirBitmap)
{
    int found = 0;
    for (const QString& skin : shippedSkins()) {
        for (const QString& file : bitmapFiles(false) + bitmapFiles(true)) {
            if (!QFile::exists(fileOf(skin, twiceSizeFile(file))))
                continue;
            SCOPED_TRACE(qPrintable(skin + QLatin1Char('/') + twiceSizeFile(file)));
            ++found;
            const QImage single = picture(skin, file);
            const QImage twice = picture(skin, twiceSizeFile(file));
            ASSERT_EQ(twice.size(), single.size() * 2);
            if (file != skinfile::kMainPicture && file != skinfile::kSlimPicture)
                continue;
            const QRgb cut = skinColor(definitionOf(skin).transparentColor).rgb() & 0xFFFFFF;
            const QImage doubled = single.scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            int differing = 0;
            for (int y = 0; y < twice.height(); ++y) {
                for (int x = 0; x < twice.width(); ++x)
                    differing += ((twice.pixel(x, y) & 0xFFFFFF) == cut) != ((doubled.pixel(x, y) & 0xFFFFFF) == cut);
            }
            EXPECT_EQ(differing, 0);
        }
    }
    EXPECT_GT(found, 0) << "no shipped skin has pictures of twice the size";
}

TEST(ShippedSkins, ButtonsHoldTheirGlyphsInsideTheWindow)
{
    for (const QString& skin : shippedSkins()) {
        SCOPED_TRACE(qPrintable(skin));
        for (const LayoutSize size : {LayoutSize::Main, LayoutSize::Slim}) {
            const bool slim = size == LayoutSize::Slim;
            const QRect window = picture(skin, slim ? skinfile::kSlimPicture : skinfile::kMainPicture).rect();
            const SkinLayout layout = layoutOf(skin, size);
            for (const Control button : buttonsOf(size)) {
                const ControlLayout c = layout.control(button);
                SCOPED_TRACE(qPrintable(controlName(button)));
                const QSize glyph = picture(skin, glyphFile(button, slim)).size();
                EXPECT_TRUE(window.contains(QRect(c.left, c.top, c.width, c.height)));
                EXPECT_LE(glyph.width(), c.width);
                EXPECT_LE(glyph.height(), c.height);
            }
        }
    }
}

TEST(ShippedSkins, TheKnobTravelsInsideTheWindow)
{
    for (const QString& skin : shippedSkins()) {
        SCOPED_TRACE(qPrintable(skin));
        const QRect window = picture(skin, skinfile::kMainPicture).rect();
        const QSize track = picture(skin, skinfile::kVolumeTrack).size();
        const QSize knob = picture(skin, skinfile::kVolumeKnob).size();
        const SkinLayout layout = layoutOf(skin, LayoutSize::Main);
        const ControlLayout trackPlace = layout.control(Control::VolumeTrack);
        const int knobTop = layout.control(Control::VolumeKnob).top;
        EXPECT_TRUE(window.contains(QRect(QPoint(trackPlace.left, trackPlace.top), track)));
        // From volume 0 to 100 the knob's left edge runs from the track's left edge less half the knob to the
        // track's right edge less half the knob.
        const int leftmost = trackPlace.left - knob.width() / 2;
        EXPECT_TRUE(window.contains(QRect(QPoint(leftmost, knobTop), knob)));
        EXPECT_TRUE(window.contains(QRect(QPoint(leftmost + track.width(), knobTop), knob)));
    }
}

} // namespace
