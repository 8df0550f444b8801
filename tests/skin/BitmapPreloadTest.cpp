/*
 * Checks that skin bitmaps read ahead on another thread can stand in for direct reads without
 * changing what is shown. A BitmapPreload gets a function that lists paths, and take() then hands
 * out the picture for a path, or nothing. For the start of the program, startUpBitmapPaths makes
 * that list from the skin and size in the settings. The last test joins the parts: it runs the
 * SkinLoader with and without a preload and compares the pictures that reach a CountingWindow.
 */
#include "skin/BitmapPreload.h"

#include "skin/Bitmaps.h"
#include "skin/SkinFiles.h"
#include "skin/SkinLoader.h"

#include "support/FakeMessageBoxes.h"
#include "support/TempDir.h"
#include "support/TestSkin.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// Counts what the loader put on the window.
class CountingWindow final : public SkinWindow
{
public:
    void setMainOnlyControlsVisible(bool) override {}
    [[nodiscard]] qreal pictureScale() const override { return 1; }
    void setWindowPictureVisible(bool) override {}
    // Only the first image is kept, so the list grows by one per call and its size can be compared
    // with the number of bitmap files.
    void setWindowPicture(const QImage& picture, const QImage&) override { pictures << picture; }
    void setTransparentColor(qint32) override {}
    void setVolumeTrack(const QImage& picture) override { pictures << picture; }
    void setVolumeKnob(const QImage& picture) override { pictures << picture; }
    void setButtonGlyph(Control, const QImage& glyph) override { pictures << glyph; }
    void applyLayout(const SkinLayout&) override {}
    void renderOutline() override {}

    // Kept in the order of the calls, so comparing two lists compares that order as well.
    QList<QImage> pictures;
};

QStringList paths(const TempDir& dir, const QStringList& files)
{
    QStringList list;
    for (const QString& file : files)
        list << dir.file(file);
    return list;
}

TEST(BitmapPreload, HandsOutAPictureOnceAndOnlyWhileItsFileIsTheOneRead)
{
    TempDir dir;
    QImage blue(6, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    for (const QString file : {"kept.bmp", "rewritten.bmp", "replaced.bmp"})
        ASSERT_TRUE(blue.save(dir.file(file), "BMP"));
    dir.write("broken.bmp", "BM not a bitmap");
    // The list also names a file that is no bitmap and one that does not exist: both must simply
    // give nothing later.
    BitmapPreload preload([&dir] {
        return paths(dir, {"kept.bmp", "rewritten.bmp", "replaced.bmp", "broken.bmp", "missing.bmp"});
    });
    // The files may change only after the thread has read them. Otherwise it could pick up the red
    // pictures, and take() would have a reason to hand them out.
    ASSERT_TRUE(preload.take(dir.file("nothing-asked-for.bmp")) == std::nullopt); // waits for the thread
    // One row more than the blue picture, so the new files differ in length as well as in content.
    QImage red(6, 5, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.file("rewritten.bmp"), "BMP"));
    // Unlike the rewritten file, this one is written under another name and then moved to the old
    // path, so a different file stands behind the same name.
    ASSERT_TRUE(red.save(dir.file("replacement.bmp"), "BMP"));
    ASSERT_TRUE(QFile::remove(dir.file("replaced.bmp")));
    ASSERT_TRUE(QFile::rename(dir.file("replacement.bmp"), dir.file("replaced.bmp")));

    const auto kept = preload.take(dir.file("kept.bmp"));
    ASSERT_TRUE(kept);
    // Converted first because QImage treats pictures of different formats as unequal, and a loaded
    // BMP need not have the format it was saved from.
    EXPECT_EQ(kept->convertToFormat(QImage::Format_RGB32), blue);
    EXPECT_EQ(preload.take(dir.file("kept.bmp")), std::nullopt) << "handed out once";
    for (const QString file : {"rewritten.bmp", "replaced.bmp", "broken.bmp", "missing.bmp"}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(preload.take(dir.file(file)), std::nullopt);
    }
}

TEST(BitmapPreload, TheStartUpReadsTheBitmapsOfTheSkinAndSizeTheSettingsName)
{
    struct Case
    {
        const char* settings;
        QStringList files; // under skins/test/
    };
    // Only the skin named test is written to the folder, so the other names lead to an empty list.
    // IsSlim=1 selects the other set of bitmaps.
    const Case cases[] = {
        {"[SETTINGS]\r\nSkin=test\r\n", bitmapFiles(false)},
        {"[SETTINGS]\r\nSkin=test\r\nIsSlim=1\r\n", bitmapFiles(true)},
        {"[SETTINGS]\r\nSkin=../test\r\n", {}},
        {"[SETTINGS]\r\nSkin=gone\r\n", {}},
        {"", {}}, // the default skin, which this folder does not have
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        TempDir dir;
        TestSkin().writeTo(dir);
        dir.write("kantovar.ini", c.settings);
        QStringList expected;
        for (const QString& file : c.files)
            expected << skinFilePath(dir.path(), QStringLiteral("test"), file);
        EXPECT_EQ(startUpBitmapPaths(dir.path()), expected);
    }
}

// Each bitmap the loader shows comes from the read-ahead when it has it, and is the same picture as read directly.
TEST(BitmapPreload, TheLoaderTakesEveryBitmapReadAheadForItsSkin)
{
    for (const bool slim : {false, true}) {
        SCOPED_TRACE(slim ? "slim" : "main");
        TempDir dir;
        TestSkin().writeTo(dir);
        dir.write("kantovar.ini", slim ? "[SETTINGS]\r\nSkin=test\r\nIsSlim=1\r\n" : "[SETTINGS]\r\nSkin=test\r\n");
        const QStringList ahead = startUpBitmapPaths(dir.path());
        ASSERT_FALSE(ahead.isEmpty());
        BitmapPreload preload([&ahead] { return ahead; });
        FakeMessageBoxes boxes;
        CountingWindow withPreload;
        SkinLoader(dir.path(), withPreload, boxes, &preload).apply(QStringLiteral("test"), slim);
        CountingWindow without;
        // Without a preload the loader reads each file itself, which gives the pictures to compare
        // with.
        SkinLoader(dir.path(), without, boxes).apply(QStringLiteral("test"), slim);

        EXPECT_TRUE(boxes.shown.isEmpty());
        EXPECT_EQ(withPreload.pictures, without.pictures);
        EXPECT_EQ(withPreload.pictures.size(), ahead.size());
        // A picture is handed out once, so one still waiting here means that the loader did not
        // use it.
        for (const QString& path : ahead)
            EXPECT_EQ(preload.take(path), std::nullopt) << path.toStdString() << " was read again, not taken";
    }
}

} // namespace
