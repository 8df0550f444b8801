/*
 * Tests the window's two sizes, its outline, mouse handling, minimizing and tray menu. Most tests
 * build a SkinnedProgram, which writes a skin and a settings file and starts the program on them,
 * then drive the window through its click methods or simulated mouse events and read back
 * geometry, visibility or the settings file. Each test builds its own program, so none depends on
 * the size or position another left behind.
 */
#include "player/ComponentForm.h"
#include "window/SkinnedButton.h"

#include "support/TestProgram.h"
#include "support/TestSkin.h"

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// The program started with the test skin: main picture 300 x 80, slim picture 300 x 20.
struct SkinnedProgram : TestProgram
{
    // The skin and the settings that name it must be written before start(). skinSection goes in
    // as raw lines after [SKIN], so several keys need \r\n between them, as in the outline test.
    explicit SkinnedProgram(const QByteArray& skinSection, QSize slim = {300, 20})
    {
        TestSkin skin;
        skin.slim = slim;
        skin.definition = "[SKIN]\r\n" + skinSection + "\r\n";
        skin.writeTo(dir);
        dir.write("kantovar.ini", "[SETTINGS]\r\nSkin=test\r\n");
        start();
    }
    // The heights the window takes at each of three toggles.
    QList<int> toggleThreeTimes()
    {
        QList<int> heights;
        for (int i = 0; i < 3; ++i) {
            window().SBSlimClick();
            heights << window().height();
        }
        return heights;
    }
};

TEST(WindowModes, ASkinPictureSizesTheWindowAtItsTopLeftCorner)
{
    SkinnedProgram program("SlimHeigth=20");
    EXPECT_TRUE(program.boxes.shown.isEmpty());
    EXPECT_EQ(program.window().size(), QSize(300, 80));
    program.window().move(40, 30);
    program.window().SBSlimClick();
    EXPECT_EQ(program.window().geometry(), QRect(40, 30, 300, 20));
}

TEST(WindowModes, TheToggleComparesTheWindowHeightWithTheSlimHeight)
{
    struct Case
    {
        const char* what;
        QByteArray skinSection;
        QSize slimPicture;
        QList<int> heights;
    };
    // A toggle goes to main size when the window's height equals SlimHeigth and to slim size
    // otherwise. In the fourth row the slim picture makes the window 20 high, which never equals
    // 25, so each toggle picks slim again; in the third the main height 80 does equal 80, so the
    // toggle picks main from the start.
    const Case cases[] = {
        {"a consistent skin goes back and forth", "SlimHeigth=20", {300, 20}, {20, 80, 20}},
        {"without SlimHeigth every toggle goes to slim size", "", {300, 20}, {20, 20, 20}},
        {"a main picture as high as SlimHeigth never leaves main size", "SlimHeigth=80", {300, 20}, {80, 80, 80}},
        {"a slim picture of another height stays in slim size", "SlimHeigth=25", {300, 20}, {20, 20, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SkinnedProgram program(c.skinSection, c.slimPicture);
        EXPECT_EQ(program.toggleThreeTimes(), c.heights);
        // The last height tells which mode the form and the settings file must both hold after the
        // third toggle: 20 gives IsSlim=1, 80 gives IsSlim=0.
        const bool slim = c.heights.back() == 20;
        EXPECT_EQ(program.forms.ComponentForm().SlimMode, slim);
        EXPECT_TRUE(program.dir.read("kantovar.ini").contains(slim ? "IsSlim=1" : "IsSlim=0"));
    }
}

TEST(WindowModes, SlimSizeHidesTheFiveMainOnlyControls)
{
    SkinnedProgram program("SlimHeigth=20");
    program.window().SBSlimClick();
    for (QWidget* control : {static_cast<QWidget*>(program.window().SBSettings),
                             static_cast<QWidget*>(program.window().SBAbout),
                             static_cast<QWidget*>(program.window().InfoLabel),
                             static_cast<QWidget*>(program.window().OSWLabel),
                             static_cast<QWidget*>(program.window().StatusLabel)})
        EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
    // A child of a hidden window also reports itself as not visible, so a visible play button
    // shows that the five were hidden individually.
    EXPECT_TRUE(program.window().SBPlay->isVisible());
}

TEST(WindowModes, TheOutlineIsCutWhereThePictureHasTheTransparentColour)
{
    SkinnedProgram program("SlimHeigth=20\r\nTransparentColor=16711935");
    const QRegion outline = program.window().mask();
    EXPECT_FALSE(outline.contains(QPoint(4, 4)));
    EXPECT_FALSE(outline.contains(QPoint(5, 5)));
    EXPECT_TRUE(outline.contains(QPoint(6, 4)));
    // (299, 79) is the last pixel of the 300 x 80 picture, so x = 300 lies outside whatever the
    // colour.
    EXPECT_TRUE(outline.contains(QPoint(299, 79)));
    EXPECT_FALSE(outline.contains(QPoint(300, 79)));
}

TEST(WindowModes, DoubleClickTogglesOnlyOnTheBodyTopAndTimeLabels)
{
    SkinnedProgram program("SlimHeigth=20");
    QTest::mouseDClick(program.window().InfoLabel, Qt::LeftButton);
    EXPECT_EQ(program.window().height(), 80);
    QTest::mouseDClick(program.window().TimeLabel, Qt::LeftButton);
    EXPECT_EQ(program.window().height(), 20);
}

TEST(WindowModes, TheWindowIsDraggedByItsLabelsButNotByItsButtons)
{
    SkinnedProgram program("SlimHeigth=20");
    TKantovarForm& w = program.window();
    w.move(100, 100);
    QTest::mousePress(w.TopLabel, Qt::LeftButton, {}, QPoint(5, 5));
    // The pointer goes from (5, 5) to (15, 8), so the window must move by (10, 3), from (100, 100)
    // to (110, 103). A move event names no button of its own and carries the held one in its
    // buttons argument.
    QMouseEvent move(QEvent::MouseMove, QPointF(15, 8), w.TopLabel->mapToGlobal(QPointF(15, 8)), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(w.TopLabel, &move);
    EXPECT_EQ(w.pos(), QPoint(110, 103));

    QTest::mousePress(w.SBPlay, Qt::RightButton);
    QMouseEvent buttonMove(QEvent::MouseMove, QPointF(15, 8), w.SBPlay->mapToGlobal(QPointF(15, 8)), Qt::NoButton,
                           Qt::LeftButton, {});
    QCoreApplication::sendEvent(w.SBPlay, &buttonMove);
    EXPECT_EQ(w.pos(), QPoint(110, 103));
}

TEST(WindowModes, WithoutANotificationAreaTheWindowMinimizesToTheTaskbar)
{
    ASSERT_FALSE(TrayPresence::desktopHasTray()); // the offscreen platform has none
    SkinnedProgram program("SlimHeigth=20");
    program.window().SBMinimizeClick();
    EXPECT_TRUE(program.window().isMinimized());
    EXPECT_FALSE(program.window().trayPresence().minimizedToTray());
    program.window().Obnovit1Click();
    EXPECT_FALSE(program.window().isMinimized());
    EXPECT_TRUE(program.window().isVisible());
}

TEST(WindowModes, TheTrayMenuHasItsItemsInOrder)
{
    TestProgram program;
    QStringList captions;
    for (QAction* action : program.window().PMTray.actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, (QStringList{"Obnovit", "-", "Vybrat a spustit ...", "Zastavit", "Hlasitost", "Nastavení ...",
                                     "O aplikaci Zelvio", "-", "Zavřít"}));
    QStringList levels;
    // findChild matches the object name, not the caption, and gives null when no submenu has that
    // name.
    for (QAction* action : program.window().PMTray.findChild<QMenu*>("Hlasitost")->actions())
        levels << action->objectName() + "=" + action->text();
    EXPECT_EQ(levels, (QStringList{"N01=Min - 0", "N101=10", "N201=20", "N301=30", "N401=40", "N501=50", "N601=60",
                                   "N701=70", "N801=80", "N901=90", "N1001=Max - 100"}));
}

} // namespace
