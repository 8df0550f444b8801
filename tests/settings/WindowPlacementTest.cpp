/*
 * Checks how a window's position is kept in the [KantovarForm] section of an ini file. Reading
 * takes the file and the resolution of the current screen, and gives either nothing or a left, a
 * top and a show state to restore. Writing takes a whole placement and must leave other sections
 * alone. The writing test joins the two by reading its own output back.
 */
#include "settings/WindowPlacement.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace zelvio;
using zelvio::testing::TempDir;
using Show = WindowPlacement::Show;

namespace {

TEST(WindowPlacement, RestoresOnlyWhatTheStoredSectionAllows)
{
    struct Case
    {
        const char* what;
        QByteArray section;
        // Empty when the whole section is ignored. A single missing coordinate is an empty member
        // inside the value instead.
        std::optional<PlacementToRestore> expected; // on a 96 pixels-per-inch screen
    };
    // Of the four numbers only the first two come back: 412,300,812,400 gives left 412 and top
    // 300. A section without PixelsPerInch is accepted, one with 120 is not.
    const Case cases[] = {
        {"a complete section", "ShowCmd=1\r\nNormalPos=412,300,812,400\r\nPixelsPerInch=96",
         PlacementToRestore{412, 300, Show::Normal}},
        {"only left and top are stored", "NormalPos=100,200\r\nPixelsPerInch=96", PlacementToRestore{100, 200}},
        {"blanks separate as well as commas", "NormalPos= 5 6 7 8", PlacementToRestore{5, 6}},
        {"a missing number keeps the current value", "NormalPos=100", PlacementToRestore{100, std::nullopt}},
        {"another screen resolution ignores the section", "NormalPos=100,200\r\nPixelsPerInch=120", std::nullopt},
        {"no normal position restores nothing", "ShowCmd=2\r\nPixelsPerInch=96", std::nullopt},
        {"an empty normal position restores nothing", "NormalPos=\r\nShowCmd=2", std::nullopt},
        {"show command 2 minimizes", "NormalPos=1,2\r\nShowCmd=2", PlacementToRestore{1, 2, Show::Minimized}},
        {"show command 6 minimizes", "NormalPos=1,2\r\nShowCmd=6", PlacementToRestore{1, 2, Show::Minimized}},
        {"show command 3 maximizes", "NormalPos=1,2\r\nShowCmd=3", PlacementToRestore{1, 2, Show::Maximized}},
        {"any other show command is normal", "NormalPos=1,2\r\nShowCmd=7", PlacementToRestore{1, 2, Show::Normal}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("kantovar.ini", "[SETTINGS]\r\nSkin=default\r\n[KantovarForm]\r\n" + c.section + "\r\n");
        EXPECT_EQ(readPlacement(dir.file("kantovar.ini"), 96), c.expected);
    }
}

TEST(WindowPlacement, WritesItsKeysInOrderAndLeavesTheRestOfTheFile)
{
    TempDir dir;
    dir.write("kantovar.ini", "[SETTINGS]\r\nSkin=default\r\n[KantovarForm]\r\nShowCmd=1\r\n");
    WindowPlacement placement;
    placement.show = Show::Minimized;
    // QRect takes a width and a height, but the file holds the right and bottom edges: 412 + 400 =
    // 812 and 300 + 100 = 400.
    placement.normalRect = QRect(412, 300, 400, 100);
    placement.color = -16777201;
    ASSERT_TRUE(writePlacement(dir.file("kantovar.ini"), placement));
    EXPECT_EQ(dir.read("kantovar.ini"),
              "[SETTINGS]\r\nSkin=default\r\n[KantovarForm]\r\nShowCmd=2\r\nFlags=0\r\n"
              "NormalPos=412,300,812,400\r\nPixelsPerInch=96\r\nColor=-16777201\r\n");
    // What is written reads back.
    EXPECT_EQ(readPlacement(dir.file("kantovar.ini"), 96), (PlacementToRestore{412, 300, Show::Minimized}));
}

TEST(WindowPlacement, FailedWriteReportsTheFile)
{
    TempDir dir;
    const QString path = zelvio::testing::unwritableDir(dir) + "kantovar.ini";
    const Result<> written = writePlacement(path, WindowPlacement{});
    // The test has to stop here if the write succeeds, since the next check needs an error to
    // read.
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().text, "Unable to write to " + path);
}

} // namespace
