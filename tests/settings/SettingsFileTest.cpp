/*
 * Checks how settings are read from and written to an ini file in a temporary folder. The reading
 * tests put down a [SETTINGS] section byte for byte, open a fresh SettingsFile on it and compare
 * the getters, so one table row cannot affect the next. The writing test goes the other way: it
 * starts without a file, calls the write methods and compares the whole content, so key order,
 * line ends and encoding all count.
 */
#include "settings/SettingsFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace zelvio;
using zelvio::testing::TempDir;

namespace {

TEST(SettingsFile, MissingFileGivesTheDefaults)
{
    TempDir dir;
    SettingsFile settings(dir.file("kantovar.ini"));
    EXPECT_EQ(settings.skin(), "default");
    EXPECT_FALSE(settings.isSlim());
    EXPECT_FALSE(settings.autoRunRadio());
    EXPECT_EQ(settings.lastStationAddress(), "");
    EXPECT_EQ(settings.lastStationQuality(), "");
    EXPECT_EQ(settings.lastStationName(), "");
    EXPECT_EQ(settings.lastStationType(), "");
    // Of the flags read here, this is the only one that is on without a stored value.
    EXPECT_TRUE(settings.checkNewVersion());
    EXPECT_FALSE(settings.inhibitSleep());
    EXPECT_FALSE(settings.titleNotify());
    EXPECT_EQ(settings.lastVolume(), 50);
    EXPECT_EQ(settings.zoom(), 0);
}

// Zoom is 1, 2 or 3 times; anything else leaves the size to the desktop, as 0 does.
TEST(SettingsFile, ZoomReadsOneToThreeTimesAndAnythingElseAsAutomatic)
{
    // 0x2 is read as hexadecimal and the blanks around 3 are dropped, but 2.5 is not cut to 2: it
    // gives 0, like a word.
    const std::pair<QByteArray, int> cases[] = {{"Zoom=0", 0},   {"Zoom=1", 1},  {"Zoom=2", 2},   {"Zoom=3", 3},
                                                {"Zoom=4", 0},   {"Zoom=-1", 0}, {"Zoom=abc", 0}, {"Zoom=0x2", 2},
                                                {"Zoom=2.5", 0}, {"Zoom=", 0},   {"Zoom= 3 ", 3}, {"Other=1", 0}};
    for (const auto& [line, zoom] : cases) {
        SCOPED_TRACE(line.constData());
        TempDir dir;
        dir.write("kantovar.ini", "[SETTINGS]\r\n" + line + "\r\n");
        EXPECT_EQ(SettingsFile(dir.file("kantovar.ini")).zoom(), zoom);
    }
}

TEST(SettingsFile, ValuesOfTheWrongFormReadAsTheDefault)
{
    struct Case
    {
        QByteArray line;
        qint32 volume;
        bool slim;
    };
    // Both 0x and $ mark a hexadecimal volume: 0x20 is 2 * 16 = 32 and $64 is 6 * 16 + 4 = 100.
    // The flag is a number too, so 2 counts as on, while yes gives the default.
    const Case cases[] = {
        {"LastVolume=0x20\r\nIsSlim=2", 32, true},
        {"LastVolume=abc\r\nIsSlim=yes", 50, false},
        {"LastVolume=$64\r\nIsSlim=0", 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.constData());
        TempDir dir;
        dir.write("kantovar.ini", "[SETTINGS]\r\n" + c.line + "\r\n");
        SettingsFile settings(dir.file("kantovar.ini"));
        EXPECT_EQ(settings.lastVolume(), c.volume);
        EXPECT_EQ(settings.isSlim(), c.slim);
    }
}

TEST(SettingsFile, TheServiceHostKeyReplacesTheBuiltInHostOnlyWhenItNamesOne)
{
    struct Case
    {
        QByteArray section;
        QByteArray host;
    };
    // An absent key and an empty one both leave the built-in host. A port stays part of the value.
    const Case cases[] = {
        {"", "zelvio.invalid"},
        {"ServiceHost=\r\n", "zelvio.invalid"},
        {"ServiceHost=127.0.0.1:18100\r\n", "127.0.0.1:18100"},
        {"servicehost = radio.example.org \r\n", "radio.example.org"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section.constData());
        TempDir dir;
        dir.write("kantovar.ini", "[SETTINGS]\r\nSkin=x\r\n" + c.section);
        SettingsFile settings(dir.file("kantovar.ini"));
        EXPECT_EQ(settings.serviceHost(), c.host);
    }
}

TEST(SettingsFile, WritesTheLastStationInItsOrderAndLoginAsCzechDateTime)
{
    TempDir dir;
    SettingsFile settings(dir.file("kantovar.ini"));
    ASSERT_TRUE(settings.writeLastLogin(QDateTime(QDate(2005, 3, 12), QTime(8, 5, 7))));
    // The name is split after \xC8 because a hex escape takes in all hex digits that follow, and
    // the e of "esko" is one.
    ASSERT_TRUE(settings.writeLastStation("\xD0\xD1", "128 kbps",
                                          "Radio \xC8"
                                          "esko",
                                          "Zpravodajsk\xE9"));
    EXPECT_EQ(dir.read("kantovar.ini"),
              "[SETTINGS]\r\nLastLogin=12.3.2005 8:05:07\r\nLastRUrl=\xD0\xD1\r\n"
              "LastRQuality=128 kbps\r\nLastRName=Radio \xC8"
              "esko\r\n"
              "LastRMType=Zpravodajsk\xE9\r\n");
}

} // namespace
