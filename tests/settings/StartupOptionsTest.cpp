// What the program does with the options that the settings dialog hands back.
#include "settings/StartupOptions.h"

#include "common/ProgramFiles.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

TEST(SaveStartupOptions, WritesBothOptionsEvenWhenUnchanged)
{
    TempDir dir;
    const QString path = settingsPath(dir.path());
    ASSERT_TRUE(saveStartupOptions(path, {true, false}));
    EXPECT_EQ(dir.read(QStringLiteral("kantovar.ini")), "[SETTINGS]\r\nAutoRunRadio=1\r\nCheckNewVersion=0\r\n");
    ASSERT_TRUE(saveStartupOptions(path, {false, false}));
    EXPECT_EQ(dir.read(QStringLiteral("kantovar.ini")), "[SETTINGS]\r\nAutoRunRadio=0\r\nCheckNewVersion=0\r\n");
}

TEST(SaveStartupOptions, TellsAFailedWrite)
{
    TempDir dir;
    EXPECT_FALSE(saveStartupOptions(settingsPath(unwritableDir(dir)), {true, false}));
}

} // namespace
