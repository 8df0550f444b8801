// What the program does with the options that the settings dialog hands back.
#include "settings/StartupOptions.h"

#include "common/ProgramFiles.h"
#include "settings/SettingsFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

TEST(SaveStartupOptions, WritesEveryOptionEvenWhenUnchanged)
{
    TempDir dir;
    const QString path = settingsPath(dir.path());
    // The zoom is left out here and still gets its line, as 0.
    ASSERT_TRUE(saveStartupOptions(path, {true, false, true, false}));
    EXPECT_EQ(dir.read(QStringLiteral("kantovar.ini")),
              "[SETTINGS]\r\nAutoRunRadio=1\r\nCheckNewVersion=0\r\nInhibitSleep=1\r\nTitleNotify=0\r\nZoom=0\r\n");
    // The second save changes the values in place: each key is still there once and in the same
    // order.
    ASSERT_TRUE(saveStartupOptions(path, {false, false, false, true, 2}));
    EXPECT_EQ(dir.read(QStringLiteral("kantovar.ini")),
              "[SETTINGS]\r\nAutoRunRadio=0\r\nCheckNewVersion=0\r\nInhibitSleep=0\r\nTitleNotify=1\r\nZoom=2\r\n");
    // Read back as the program reads it at start.
    SettingsFile settings(path);
    EXPECT_FALSE(settings.inhibitSleep());
    EXPECT_TRUE(settings.titleNotify());
    EXPECT_EQ(settings.zoom(), 2);
    // The settings object was made, and read from, before this save. It must show the new values
    // all the same, so a getter may not hold on to what it read earlier.
    ASSERT_TRUE(saveStartupOptions(path, {false, true, true, false, 0}));
    EXPECT_TRUE(settings.inhibitSleep());
    EXPECT_FALSE(settings.titleNotify());
    EXPECT_EQ(settings.zoom(), 0);
}

TEST(SaveStartupOptions, TellsAFailedWrite)
{
    TempDir dir;
    // The folder refuses the write, and the caller has to learn of it from the returned false.
    EXPECT_FALSE(saveStartupOptions(settingsPath(unwritableDir(dir)), {true, false}));
}

} // namespace
