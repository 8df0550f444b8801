/*
 * Runs SkinLoader against skins written into a temporary program folder, with a fake window and
 * fake message boxes that record what the loader does to them. Applying a skin stores its name in
 * kantovar.ini, reads the definition, puts pictures, glyphs and layout on the window and renders
 * the outline; writing back puts the layout of the present size into the skin's defskin.osw. The
 * tests cover the complete path, failures along it, and names or links that lead out of the skins
 * folder. Window and boxes keep their state between calls, so tests that loop over cases reset
 * what they check.
 */
#include "skin/SkinLoader.h"

#include "skin/SkinFiles.h"

#include "support/FakeMessageBoxes.h"
#include "support/LogCapture.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"
#include "support/TestSkin.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QStringList>
#include <QtEndian>

#include <functional>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// Keeps what the loader put on the window.
class FakeSkinWindow final : public SkinWindow
{
public:
    void setMainOnlyControlsVisible(bool visible) override { mainOnlyVisible = visible; }
    [[nodiscard]] qreal pictureScale() const override { return scale; }
    void setWindowPictureVisible(bool visible) override { pictureVisible = visible; }
    // The two pictures have different jobs: the first gives the window its size, the second is
    // what is drawn and may have twice as many pixels each way. Keeping them apart lets the tests
    // check that a finer picture leaves the window's size alone.
    void setWindowPicture(const QImage& picture, const QImage& shown) override
    {
        pictureSize = picture.size();
        drawn[Control::WindowPicture] = shown;
    }
    void setTransparentColor(qint32 color) override { transparentColor = color; }
    void setVolumeTrack(const QImage& picture) override
    {
        trackWidth = picture.width();
        drawn[Control::VolumeTrack] = picture;
    }
    void setVolumeKnob(const QImage& picture) override
    {
        knobWidth = picture.width();
        drawn[Control::VolumeKnob] = picture;
    }
    void setButtonGlyph(Control button, const QImage& glyph) override
    {
        // Names are appended in the order of the calls, so comparing the list checks the order as
        // well as the set, and a glyph set twice would show.
        glyphs << controlName(button);
        drawn[button] = glyph;
    }
    void applyLayout(const SkinLayout& layout) override { applied = layout; }
    void renderOutline() override { ++outlines; }

    // The starting values differ from what the tests expect after a load: both visibilities start
    // true so that hiding is noticed, and 400 x 100 is the size of neither picture of the test
    // skin.
    bool mainOnlyVisible = true;
    bool pictureVisible = true;
    QSize pictureSize{400, 100};
    qint32 transparentColor = 0;
    int trackWidth = 0; // no track set
    int knobWidth = 0;
    QStringList glyphs;
    SkinLayout applied;
    int outlines = 0;
    qreal scale = 1;
    QMap<Control, QImage> drawn; // what each control shows
};

// The loader works on the fixture's own window and boxes, which are therefore declared before it:
// they exist when its initializer runs and are destroyed after it.
struct LoaderFixture : ::testing::Test
{
    // Replaces the loader by one with no skin applied yet. The window and the boxes stay as the
    // previous loader left them, so callers clear what they go on to check.
    void useProgramDir(const QString& programDir) { loader = std::make_unique<SkinLoader>(programDir, window, boxes); }
    void apply(const QString& name, bool slim = false) { loader->apply(name, slim); }
    [[nodiscard]] const SkinMetrics& metrics() const { return loader->metrics(); }
    [[nodiscard]] QStringList texts() const
    {
        QStringList list;
        for (const Message& m : boxes.shown)
            list << m.caption + ": " + m.text;
        return list;
    }

    TempDir dir;
    FakeSkinWindow window;
    FakeMessageBoxes boxes;
    std::unique_ptr<SkinLoader> loader = std::make_unique<SkinLoader>(dir.path(), window, boxes);
};

// Seven lines, a number the write-back test counts on. It ends inside [SKIN] with a line break, so
// a test can append a layout section directly. The keys are spelled Heigth because that is what
// the loader reads: SlimHeigth=20 arrives as slimHeight 20. The transparent colour 16711935 is
// 0xFF00FF, magenta.
const QByteArray kDefinition = "[SKIN]\r\nAutor=Jana\r\nMainWidth=300\r\nMainHeigth=80\r\nSlimWidth=300\r\n"
                               "SlimHeigth=20\r\nTransparentColor=16711935\r\n";

TEST_F(LoaderFixture, AppliesACompleteSkinInMainSize)
{
    TestSkin skin;
    skin.definition = kDefinition + "[KantovarMainForm]\r\nSBPlay.Left=50\r\n";
    skin.writeTo(dir);
    apply("test");

    EXPECT_TRUE(boxes.shown.isEmpty()) << texts().join('\n').toStdString();
    // The name is stored as part of applying; the program folder had no settings file before.
    EXPECT_EQ(dir.read("kantovar.ini"), "[SETTINGS]\r\nSkin=test\r\n");
    EXPECT_EQ(window.pictureSize, QSize(300, 80));
    EXPECT_TRUE(window.pictureVisible);
    EXPECT_TRUE(window.mainOnlyVisible);
    EXPECT_EQ(window.transparentColor, 16711935);
    EXPECT_EQ(metrics().author, "Jana");
    EXPECT_EQ(metrics().slimHeight, 20);
    EXPECT_EQ(window.trackWidth, 62);
    EXPECT_EQ(window.glyphs,
              (QStringList{"SBClose", "SBMinimize", "SBSlim", "SBPlay", "SBStop", "SBSettings", "SBAbout"}));
    EXPECT_EQ(window.applied.control(Control::PlayButton).left, 50);
    // The outline is rendered once for the whole skin, not once for each picture or control.
    EXPECT_EQ(window.outlines, 1);
}

// A skin's optional <name>@2x.bmp is drawn on a window of two device pixels per pixel or more, provided it is exactly
// twice the size of its bitmap; the bitmap keeps the window's size and outline either way.
TEST(SkinLoaderTwiceSize, TakesAPictureOfTwiceTheSizeOnlyWhereItFitsAndTheScreenIsFineEnough)
{
    // Each state of the optional file is crossed with four scales, sixteen runs in all. The three
    // files stand for the three ways a picture reaches the window: window picture, volume control
    // and button glyph.
    enum class Twice { Missing, WrongSize, NotABitmap, RightSize };
    const QStringList files{"MainSkin", "MainVolumeButton", "PlayButton"};
    const std::pair<QString, Control> shown[] = {{"MainSkin", Control::WindowPicture},
                                                 {"MainVolumeButton", Control::VolumeKnob},
                                                 {"PlayButton", Control::PlayButton}};
    for (const Twice twice : {Twice::Missing, Twice::WrongSize, Twice::NotABitmap, Twice::RightSize}) {
        for (const qreal scale : {1.0, 1.5, 2.0, 3.0}) {
            SCOPED_TRACE(QStringLiteral("case %1 at scale %2").arg(int(twice)).arg(scale).toStdString());
            TempDir dir;
            TestSkin skin;
            skin.definition = kDefinition;
            skin.writeTo(dir);
            for (const QString& file : files) {
                const QString path = dir.file("skins/test/" + file + "@2x.bmp");
                const QImage bitmap(dir.file("skins/test/" + file + ".bmp"));
                // One extra column is enough to be refused: a 300 x 80 bitmap needs exactly 600 x
                // 160, and 601 x 160 does not fit.
                QImage large(bitmap.size() * 2 + (twice == Twice::WrongSize ? QSize(1, 0) : QSize(0, 0)),
                             QImage::Format_RGB32);
                large.fill(0x405060);
                if (twice == Twice::NotABitmap)
                    dir.write("skins/test/" + file + "@2x.bmp", "BM no picture");
                else if (twice != Twice::Missing)
                    ASSERT_TRUE(large.save(path, "BMP"));
            }
            FakeSkinWindow window;
            window.scale = scale;
            FakeMessageBoxes boxes;
            LogCapture log;
            SkinLoader(dir.path(), window, boxes).apply("test", false);

            EXPECT_TRUE(boxes.shown.isEmpty());
            EXPECT_EQ(window.pictureSize, QSize(300, 80));
            // Scale 1.5 still gets the bitmap, as it is below 2. Scale 3 gets the same double
            // picture as scale 2, there being no larger one.
            const bool used = twice == Twice::RightSize && scale >= 2;
            for (const auto& [file, control] : shown) {
                SCOPED_TRACE(file.toStdString());
                const QImage& drawn = window.drawn.value(control);
                const QImage bitmap(dir.file("skins/test/" + file + ".bmp"));
                // The ratio describes the picture and not the screen, so it is 2 even at scale 3.
                // Double the pixels at ratio 2 give the same device independent size as the
                // bitmap, which keeps the control's extent unchanged.
                EXPECT_EQ(drawn.devicePixelRatio(), used ? 2 : 1);
                EXPECT_EQ(drawn.size(), used ? bitmap.size() * 2 : bitmap.size());
                EXPECT_EQ(drawn.deviceIndependentSize(), QSizeF(bitmap.size()));
                if (used && control != Control::WindowPicture) // the bottom-left pixel's colour is see-through
                    EXPECT_EQ(qAlpha(drawn.pixel(0, drawn.height() - 1)), 0);
            }
            // A missing file is normal and stays silent. Below scale 2 even a bad one goes
            // unreported. Otherwise there is one log line for each of the three files and no
            // message box, since the bitmap can still be shown.
            const bool told = (twice == Twice::WrongSize || twice == Twice::NotABitmap) && scale >= 2;
            EXPECT_EQ(log.lines.filter(QStringLiteral("zelvio.skin: ")).size(), told ? files.size() : 0)
                << log.lines.join('\n').toStdString();
            // The window picture is loaded before the others, so its complaint is the first line.
            if (told)
                EXPECT_TRUE(log.lines.first().contains(dir.file("skins/test/MainSkin@2x.bmp")))
                    << log.lines.first().toStdString();
        }
    }
}

// A missing glyph is reported but does not end the load: the six other glyphs are set and the
// layout is applied. A missing window picture does end it, as
// AMissingSkinFolderReportsTheWindowPicture shows.
TEST_F(LoaderFixture, OnlyTheAboutGlyphMissing)
{
    TestSkin skin;
    skin.definition = kDefinition + "[KantovarMainForm]\r\nSBPlay.Left=50\r\n";
    skin.missing = {"AboutButton.bmp"};
    skin.writeTo(dir);
    apply("test");

    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0],
              errorMessage("Chyba při načítání skinu test!\n CHYBA: Cannot open file "
                           + dir.file("skins/test/AboutButton.bmp")));
    EXPECT_EQ(window.glyphs.size(), 6);
    EXPECT_FALSE(window.glyphs.contains("SBAbout"));
    EXPECT_EQ(window.applied.control(Control::PlayButton).left, 50); // the layout is restored all the same
}

TEST_F(LoaderFixture, NoDefinitionFileGivesTheDefaultsWithoutAMessage)
{
    TestSkin skin;
    skin.writeTo(dir);
    apply("test");

    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(metrics().author, "????");
    EXPECT_EQ(metrics().mainWidth, 0);
    EXPECT_EQ(metrics().slimHeight, 0);
    EXPECT_EQ(window.transparentColor, 16777215);
    // Main width and height are 0 without a definition, so the rule that keeps the About button
    // inside the main size moves it to 0, 0. Everything else stays built in.
    SkinLayout expected = SkinLayout::builtIn();
    expected.control(Control::AboutButton).left = 0; // no position is below a limit of 0
    expected.control(Control::AboutButton).top = 0;
    EXPECT_EQ(window.applied, expected);
}

TEST_F(LoaderFixture, KeepsTheAboutButtonInReach)
{
    TestSkin skin;
    // One value for each side of the rule: Left=500 is not below the width of 400 and becomes 0,
    // Top=99 is just below the height of 100 and stays, and the sizes 1 and -4 are both raised to
    // the minimum of 3.
    skin.definition = "[SKIN]\r\nMainWidth=400\r\nMainHeigth=100\r\n[KantovarMainForm]\r\nSBAbout.Left=500\r\n"
                      "SBAbout.Top=99\r\nSBAbout.Width=1\r\nSBAbout.Height=-4\r\n";
    skin.writeTo(dir);
    apply("test");
    const ControlLayout about = window.applied.control(Control::AboutButton);
    EXPECT_EQ(about.left, 0);
    EXPECT_EQ(about.top, 99);
    EXPECT_EQ(about.width, 3);
    EXPECT_EQ(about.height, 3);
}

// The definition is absent as well, but that alone gives no message, so the one box is about the
// window picture. The load stops there: the picture is hidden, and no track or glyph is set.
TEST_F(LoaderFixture, AMissingSkinFolderReportsTheWindowPicture)
{
    apply("gone");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text,
              "Chyba při načítání skinu gone!\n CHYBA: Cannot open file " + dir.file("skins/gone/MainSkin.bmp"));
    EXPECT_FALSE(window.pictureVisible);
    EXPECT_TRUE(window.glyphs.isEmpty());
    EXPECT_EQ(window.trackWidth, 0);
}

TEST_F(LoaderFixture, AnInvalidBitmapIsReported)
{
    const auto withOffset = [](QByteArray bytes, qint32 offset) {
        // Bytes 10 to 13 of a BMP file hold the offset of the pixel data, lowest byte first.
        qToLittleEndian(offset, bytes.data() + 10);
        return bytes;
    };
    const struct
    {
        const char* what;
        const char* file;
        // Gets the good file as the test skin wrote it and returns the bytes to put in its place.
        std::function<QByteArray(const QByteArray&)> spoil;
    } cases[] = {
        {"not a bitmap", "MainVolumeButton.bmp", [](const QByteArray&) { return QByteArray("not a bitmap"); }},
        {"cut to half", "MainSkin.bmp", [](const QByteArray& b) { return b.left(b.size() / 2); }},
        {"pixel data offset past the end", "MainSkin.bmp",
         [&](const QByteArray& b) { return withOffset(b, qint32(b.size() + 1)); }},
        // Wider than any screen: a window of it would show a sliver of the skin and no control within reach.
        {"a window picture of 60,000 x 1 pixels", "MainSkin.bmp",
         [](const QByteArray&) {
             QImage wide(60000, 1, QImage::Format_RGB32);
             wide.fill(Qt::blue);
             QBuffer buffer;
             buffer.open(QIODevice::WriteOnly);
             wide.save(&buffer, "BMP");
             return buffer.data();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the file spoiled by the previous one out of the way.
        // The window is shared, so its visibility is set back to true; a bad MainSkin.bmp had
        // turned it off.
        TempDir fresh;
        useProgramDir(fresh.path());
        boxes.shown.clear();
        window.pictureVisible = true;
        TestSkin skin;
        skin.writeTo(fresh);
        const QString file = QStringLiteral("skins/test/") + c.file;
        fresh.write(file, c.spoil(fresh.read(file)));
        apply("test");
        EXPECT_EQ(boxes.shown.size(), 1);
        // value(0) gives an empty message when no box was shown, so a failing case is recorded and
        // the remaining ones still run; indexing an empty list would not be allowed.
        EXPECT_EQ(boxes.shown.value(0).text, "Chyba při načítání skinu test!\n CHYBA: Bitmap image is not valid");
        // Only a bad window picture hides the picture. A bad volume button is reported while the
        // window picture, already in place, stays visible.
        EXPECT_EQ(window.pictureVisible, QLatin1String(c.file) != "MainSkin.bmp");
    }
}

// Every file under the folder with its bytes, links to folders not followed; the settings file is left out.
QMap<QString, QByteArray> filesUnder(const QString& folder)
{
    // Two such maps are equal only if the same paths hold the same bytes, so comparing them finds
    // created, removed and changed files alike. The settings file is left out because applying a
    // skin stores the name there. A file that cannot be opened is missing from the map.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (it.fileName() != "kantovar.ini" && file.open(QIODevice::ReadOnly))
            files.insert(path, file.readAll());
    }
    return files;
}

TEST_F(LoaderFixture, ANameThatIsNoSkinFolderReadsAsAMissingSkinAndNothingIsWrittenForIt)
{
    // Complete skins where a name that leaves the skins folder would find them.
    for (const char* where : {"../outside_target", ".", ".."}) {
        TestSkin skin;
        skin.name = where;
        skin.definition = kDefinition;
        skin.writeTo(dir);
    }
    ASSERT_TRUE(QFile::link(dir.file("outside_target"), dir.file("skins/elsewhere")));
    ASSERT_TRUE(QFile::link("..", dir.file("skins/up")));

    for (const QString name : {"../outside_target", "elsewhere", "up", "", ".", "..", "gone"}) {
        SCOPED_TRACE(name.toStdString());
        // Taken before the name is applied and compared after the write-back, so a file written by
        // either step is found.
        const QMap<QString, QByteArray> before = filesUnder(dir.path());
        boxes.shown.clear();
        window.glyphs.clear();
        window.pictureVisible = true;
        apply(name);

        EXPECT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown.value(0),
                  errorMessage("Chyba při načítání skinu " + name + "!\n CHYBA: Cannot open file "
                               + skinFilePath(dir.path(), name, "MainSkin.bmp")));
        // The skins placed outside name Jana as author, so the default shows that their definition
        // was not read.
        EXPECT_EQ(metrics().author, "????");
        EXPECT_FALSE(window.pictureVisible);
        EXPECT_TRUE(window.glyphs.isEmpty());

        // The failed load still counts as the present skin, so writing back is attempted and
        // refused with a message. Without any apply() it would do nothing and stay silent, as
        // WritesBackOnlyTheSectionOfThePresentSize shows.
        loader->writeBackLayout();
        EXPECT_EQ(boxes.shown.size(), 2);
        EXPECT_EQ(boxes.shown.value(1),
                  standardErrorMessage("Unable to write to " + skinFilePath(dir.path(), name, "defskin.osw")));
        EXPECT_EQ(filesUnder(dir.path()), before);
    }
}

TEST_F(LoaderFixture, WritingBackNeverFollowsALinkOutOfTheSkinFolder)
{
    const struct
    {
        const char* what;
        bool linkedDefinition;  // defskin.osw is a link to outside.osw in the program folder from the start
        bool folderLinkedLater; // after the skin was applied, its folder is swapped for a link to outside_target
    } cases[] = {
        {"the definition file is a link to a file outside", true, false},
        {"the skin folder became a link to a folder outside", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir fresh;
        useProgramDir(fresh.path());
        boxes.shown.clear();
        TestSkin skin;
        skin.definition = kDefinition;
        skin.writeTo(fresh);
        fresh.write("outside.osw", kDefinition);
        QDir().mkpath(fresh.file("outside_target"));
        if (c.linkedDefinition) {
            // QFile::link does not replace an existing file, so the definition written with the
            // skin has to go first.
            QFile::remove(fresh.file("skins/test/defskin.osw"));
            ASSERT_TRUE(QFile::link(fresh.file("outside.osw"), fresh.file("skins/test/defskin.osw")));
        }
        apply("test");
        EXPECT_EQ(metrics().author, "Jana"); // reading through a link is harmless
        // The swap comes after apply(), when the name has already been accepted as a skin folder.
        // The write-back therefore cannot rely on that earlier check and has to look at the folder
        // again.
        if (c.folderLinkedLater) {
            ASSERT_TRUE(QDir(fresh.file("skins/test")).removeRecursively());
            ASSERT_TRUE(QFile::link(fresh.file("outside_target"), fresh.file("skins/test")));
        }
        loader->writeBackLayout();

        // The first case would change this file if the link were followed; the second would create
        // defskin.osw in the target folder. Both are checked each time, and the single box comes
        // from the write-back, as loading a complete skin shows none.
        EXPECT_EQ(fresh.read("outside.osw"), kDefinition);
        EXPECT_FALSE(QFile::exists(fresh.file("outside_target/defskin.osw")));
        EXPECT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown.value(0),
                  standardErrorMessage("Unable to write to " + fresh.file("skins/test/defskin.osw")));
    }
}

TEST_F(LoaderFixture, ANameTheSettingsFileCannotHoldIsReportedByItsCause)
{
    const struct
    {
        QString name;
        QString text;
    } cases[] = {
        {QString("a") + QChar(0xFFFD) + "b", // what a byte that Windows-1250 leaves undefined is read as
         "Zelvio chyba: Název skinu a\uFFFDb obsahuje znak, který nelze zapsat v kódování Windows-1250!"},
        {QString("a") + QChar(0) + "b", "Zelvio chyba: Název skinu obsahuje nulový znak!"},
    };
    // The name is refused before anything else happens: the settings keep the default skin, no
    // outline is rendered, and the single box speaks of the name although no skin folder exists
    // either. This differs from settings that cannot be written, where the skin is still applied.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        boxes.shown.clear();
        dir.write("kantovar.ini", "[SETTINGS]\r\nSkin=default\r\n");
        apply(c.name);
        EXPECT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown.value(0).caption, "Zelvio chyba");
        EXPECT_EQ(boxes.shown.value(0).text, c.text);
        EXPECT_EQ(dir.read("kantovar.ini"), "[SETTINGS]\r\nSkin=default\r\n");
        EXPECT_EQ(window.outlines, 0);
    }
}

// The settings file cannot be written (here a folder holds its name): the skin is applied all the same, and the
// failure is reported unless the user was told already.
TEST_F(LoaderFixture, UnwritableSettingsStillGetTheSkin)
{
    TestSkin skin;
    skin.definition = kDefinition;
    skin.writeTo(dir);
    ASSERT_TRUE(QDir().mkpath(dir.file("kantovar.ini")));
    for (const auto unsaved : {SkinLoader::UnsavedName::Report, SkinLoader::UnsavedName::AlreadyReported}) {
        const bool report = unsaved == SkinLoader::UnsavedName::Report;
        SCOPED_TRACE(report ? "report" : "already reported");
        boxes.shown.clear();
        // Assigned in place, so the object the loader works on stays the same and only its
        // recorded state starts afresh. Without this the second round would count two outlines and
        // fourteen glyphs.
        window = FakeSkinWindow{};
        loader->apply("test", false, unsaved);

        // The words appear twice because texts() puts the caption in front and the message text
        // itself begins with them.
        const QString reported = "Zelvio chyba: Zelvio chyba: Unable to write to " + dir.file("kantovar.ini");
        EXPECT_EQ(texts(), report ? QStringList{reported} : QStringList{});
        EXPECT_EQ(metrics().author, "Jana");
        EXPECT_TRUE(window.pictureVisible);
        EXPECT_EQ(window.pictureSize, QSize(300, 80));
        EXPECT_EQ(window.glyphs.size(), 7);
        EXPECT_EQ(window.outlines, 1);
    }
}

TEST_F(LoaderFixture, SlimSizeUsesTheSlimPicturesAndLeavesTheVolumeControls)
{
    TestSkin skin;
    skin.definition = kDefinition;
    // A track of its own size is there to be loaded, so a recorded width of 0 means the loader
    // left the volume track alone rather than found nothing.
    skin.track = {100, 8};
    skin.writeTo(dir);
    apply("test", true);

    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(window.pictureSize, QSize(300, 20));
    EXPECT_FALSE(window.mainOnlyVisible);
    EXPECT_EQ(window.trackWidth, 0); // not loaded in slim size
}

TEST_F(LoaderFixture, WritesBackOnlyTheSectionOfThePresentSize)
{
    TestSkin skin;
    skin.definition = kDefinition + "[KantovarMainForm]\r\n[KantovarSlimForm]\r\nTopLabel.Left=3\r\n";
    skin.writeTo(dir);
    loader->writeBackLayout(); // nothing applied yet: nothing to write
    EXPECT_EQ(dir.read("skins/test/defskin.osw"), skin.definition);

    apply("test");
    loader->writeBackLayout();
    const QByteArray written = dir.read("skins/test/defskin.osw");
    // Seven lines of [SKIN], the main heading, its 76 keys, the slim heading and its one key make
    // 86. The slim section keeps its single line: it is neither completed with the other slim keys
    // nor changed.
    EXPECT_EQ(written.count("\r\n"), 7 + 1 + 76 + 1 + 1);
    EXPECT_TRUE(written.endsWith("[KantovarSlimForm]\r\nTopLabel.Left=3\r\n"));
}

TEST_F(LoaderFixture, AFailedWriteBackIsReported)
{
    TestSkin skin;
    skin.writeTo(dir);
    apply("test");
    // With a plain file where the skin's folder was, the definition's path can neither be opened
    // nor created. The skin had no definition file, which is no error on loading, so the one box
    // is from the write-back.
    QDir(dir.file("skins/test")).removeRecursively();
    dir.write("skins/test", "now a plain file");
    loader->writeBackLayout();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Unable to write to " + dir.file("skins/test/defskin.osw"));
}

} // namespace

namespace {

// The layout goes back into the skin at close while the disk is full: the definition stays byte for byte, no part
// file is left and the user is told which file could not be written.
TEST_F(LoaderFixture, AFullDiskAtCloseKeepsTheDefinition)
{
    const SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason();
    const QByteArray definition = kDefinition + "[KantovarMainForm]\r\nSBPlay.Left=50\r\n";
    disk.dir().write("skins/test/defskin.osw", definition); // no bitmaps: they do not fit, and need not
    useProgramDir(disk.dir().path());
    apply("test");
    // Without bitmaps apply() reports the missing window picture; that message is dropped so that
    // only the write-back's remains. The disk is filled after apply() because the settings file
    // has to be written first, and it is expected in the list of files below.
    boxes.shown.clear();
    ASSERT_TRUE(disk.fill());

    loader->writeBackLayout();
    EXPECT_EQ(disk.dir().read("skins/test/defskin.osw"), definition);
    EXPECT_EQ(disk.files(), (QStringList{"kantovar.ini", "skins/test/defskin.osw"}));
    EXPECT_EQ(texts(), QStringList{"Zelvio: Unable to write to " + disk.dir().file("skins/test/defskin.osw")});
}

} // namespace
