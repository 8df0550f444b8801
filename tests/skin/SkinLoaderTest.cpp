#include "skin/SkinLoader.h"

#include "support/FakeMediaPlayer.h"
#include "support/FakeMessageBoxes.h"
#include "support/TempDir.h"
#include "support/TestSkin.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// Keeps what the loader put on the window.
class FakeSkinWindow final : public SkinWindow
{
public:
    void setMainOnlyControlsVisible(bool visible) override { mainOnlyVisible = visible; }
    void setWindowPictureVisible(bool visible) override { pictureVisible = visible; }
    void setWindowPicture(const QImage& picture) override { pictureSize = picture.size(); }
    void setTransparentColor(qint32 color) override { transparentColor = color; }
    void setVolumeTrack(const QImage& picture) override { trackWidth = picture.width(); }
    void setVolumeKnob(const QImage& picture) override { knobWidth = picture.width(); }
    [[nodiscard]] int volumeTrackWidth() const override { return trackWidth; }
    void setButtonGlyph(const QString& button, const QImage&) override { glyphs << button; }
    void applyLayout(const SkinLayout& layout) override { applied = layout; }
    void renderOutline() override { ++outlines; }
    void refreshLabels() override {}
    void showVolume() override { ++volumeShown; }

    bool mainOnlyVisible = true;
    bool pictureVisible = true;
    QSize pictureSize{400, 100};
    qint32 transparentColor = 0;
    int trackWidth = 62;
    int knobWidth = 8;
    QStringList glyphs;
    SkinLayout applied;
    int outlines = 0;
    int volumeShown = 0;
};

struct LoaderFixture : ::testing::Test
{
    LoaderFixture() { state.ProgramDir = dir.path(); }

    void apply(const QString& name) { loader.ApplySkin(name); }
    [[nodiscard]] QStringList texts() const
    {
        QStringList list;
        for (const Message& m : boxes.shown)
            list << m.caption + ": " + m.text;
        return list;
    }

    TempDir dir;
    MainState state;
    TComponentForm component{std::make_unique<FakeMediaPlayer>()};
    FakeSkinWindow window;
    FakeMessageBoxes boxes;
    SkinLoader loader{state, component, window, boxes};
};

const QByteArray kDefinition = "[SKIN]\r\nAutor=Jana\r\nMainWidth=300\r\nMainHeigth=80\r\nSlimWidth=300\r\n"
                               "SlimHeigth=20\r\nTransparentColor=16711935\r\n";

TEST_F(LoaderFixture, AppliesACompleteSkinInMainSize)
{
    TestSkin skin;
    skin.definition = kDefinition + "[KantovarMainForm]\r\nSBPlay.Left=50\r\n";
    skin.writeTo(dir);
    apply("test");

    EXPECT_TRUE(boxes.shown.isEmpty()) << texts().join('\n').toStdString();
    EXPECT_EQ(component.CurrentSkin, "test");
    EXPECT_EQ(dir.read("kantovar.ini"), "[SETTINGS]\r\nSkin=test\r\n");
    EXPECT_EQ(window.pictureSize, QSize(300, 80));
    EXPECT_TRUE(window.pictureVisible);
    EXPECT_TRUE(window.mainOnlyVisible);
    EXPECT_EQ(window.transparentColor, 16711935);
    EXPECT_EQ(state.SkinAuthor, "Jana");
    EXPECT_EQ(state.SkinSlimHeight, 20);
    EXPECT_FLOAT_EQ(state.VolumeStep, 0.62f);
    EXPECT_EQ(window.glyphs, (QStringList{"SBClose", "SBMinimize", "SBSlim", "SBPlay", "SBStop", "SBSettings",
                                          "SBAbout"}));
    EXPECT_EQ(window.applied.control("SBPlay").left, 50);
    EXPECT_EQ(window.outlines, 1);
    EXPECT_EQ(window.volumeShown, 1);
}

TEST_F(LoaderFixture, OnlyTheAboutGlyphMissing)
{
    TestSkin skin;
    skin.definition = kDefinition + "[KantovarMainForm]\r\nSBPlay.Left=50\r\n";
    skin.missing = {"AboutButton.bmp"};
    skin.writeTo(dir);
    apply("test");

    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0], errorMessage("Chyba při načítání skinu test!\n CHYBA: Cannot open file "
                                           + dir.file("skins/test/AboutButton.bmp")));
    EXPECT_EQ(window.glyphs.size(), 6);
    EXPECT_FALSE(window.glyphs.contains("SBAbout"));
    EXPECT_EQ(window.applied.control("SBPlay").left, 50); // the layout is restored all the same
}

TEST_F(LoaderFixture, NoDefinitionFileGivesTheDefaultsWithoutAMessage)
{
    TestSkin skin;
    skin.writeTo(dir);
    state.SkinAuthor = "earlier";
    apply("test");

    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(state.SkinAuthor, "????");
    EXPECT_EQ(state.SkinMainWidth, 0);
    EXPECT_EQ(state.SkinSlimHeight, 0);
    EXPECT_EQ(window.transparentColor, 16777215);
    SkinLayout expected = SkinLayout::builtIn();
    expected.control("SBAbout").left = 0; // no position is below a limit of 0
    expected.control("SBAbout").top = 0;
    EXPECT_EQ(window.applied, expected);
}

TEST_F(LoaderFixture, KeepsTheAboutButtonInReach)
{
    TestSkin skin;
    skin.definition = "[SKIN]\r\nMainWidth=400\r\nMainHeigth=100\r\n[KantovarMainForm]\r\nSBAbout.Left=500\r\n"
                      "SBAbout.Top=99\r\nSBAbout.Width=1\r\nSBAbout.Height=-4\r\n";
    skin.writeTo(dir);
    apply("test");
    const ControlLayout about = window.applied.control("SBAbout");
    EXPECT_EQ(about.left, 0);
    EXPECT_EQ(about.top, 99);
    EXPECT_EQ(about.width, 3);
    EXPECT_EQ(about.height, 3);
}

TEST_F(LoaderFixture, AMissingSkinFolderReportsTheWindowPicture)
{
    state.VolumeStep = 0.5f;
    apply("gone");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text,
              "Chyba při načítání skinu gone!\n CHYBA: Cannot open file " + dir.file("skins/gone/MainSkin.bmp"));
    EXPECT_FALSE(window.pictureVisible);
    EXPECT_TRUE(window.glyphs.isEmpty());
    EXPECT_FLOAT_EQ(state.VolumeStep, 0.5f);
    EXPECT_EQ(component.CurrentSkin, "gone");
    EXPECT_EQ(window.volumeShown, 1);
}

TEST_F(LoaderFixture, AnInvalidBitmapIsReported)
{
    TestSkin skin;
    skin.writeTo(dir);
    dir.write("skins/test/MainVolumeButton.bmp", "not a bitmap");
    apply("test");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Chyba při načítání skinu test!\n CHYBA: Bitmap image is not valid");
}

TEST_F(LoaderFixture, UnwritableSettingsSkipTheSkinButShowTheVolume)
{
    state.ProgramDir = unwritableDir(dir);
    apply("test");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].caption, "Zelvio chyba");
    EXPECT_EQ(boxes.shown[0].text, "Zelvio chyba: Unable to write to " + state.ProgramDir + "kantovar.ini");
    EXPECT_EQ(component.CurrentSkin, "test");
    EXPECT_EQ(window.outlines, 0);
    EXPECT_EQ(window.volumeShown, 1);
}

TEST_F(LoaderFixture, SlimSizeUsesTheSlimPicturesAndLeavesTheVolumeControls)
{
    TestSkin skin;
    skin.definition = kDefinition;
    skin.track = {100, 8};
    skin.writeTo(dir);
    component.SlimMode = true;
    apply("test");

    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(window.pictureSize, QSize(300, 20));
    EXPECT_FALSE(window.mainOnlyVisible);
    EXPECT_EQ(window.trackWidth, 62); // not loaded in slim size
    EXPECT_FLOAT_EQ(state.VolumeStep, 0.62f);
}

TEST_F(LoaderFixture, WritesBackOnlyTheSectionOfThePresentSize)
{
    TestSkin skin;
    skin.definition = kDefinition + "[KantovarMainForm]\r\n[KantovarSlimForm]\r\nTopLabel.Left=3\r\n";
    skin.writeTo(dir);
    loader.writeBackLayout(); // nothing applied yet: nothing to write
    EXPECT_EQ(dir.read("skins/test/defskin.osw"), skin.definition);

    apply("test");
    loader.writeBackLayout();
    const QByteArray written = dir.read("skins/test/defskin.osw");
    EXPECT_EQ(written.count("\r\n"), 7 + 1 + 76 + 1 + 1);
    EXPECT_TRUE(written.endsWith("[KantovarSlimForm]\r\nTopLabel.Left=3\r\n"));
}

TEST_F(LoaderFixture, AFailedWriteBackIsReported)
{
    TestSkin skin;
    skin.writeTo(dir);
    apply("test");
    QDir(dir.file("skins/test")).removeRecursively();
    dir.write("skins/test", "now a plain file");
    loader.writeBackLayout();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Unable to write to " + dir.file("skins/test/defskin.osw"));
}

} // namespace
