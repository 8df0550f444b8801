/*
 * Checks which folder resolveProgramDir() picks for the program and how missing files get there.
 * Its first three values are the candidates in order of preference: the ZELVIO_HOME folder, the
 * executable's folder and the user's data folder. The fourth is the installed copy, from which a
 * home or user folder is filled. The last test calls seedMissingFiles() directly, to see what a
 * full disk leaves behind.
 */
#include "common/ProgramDir.h"

#include "support/QtPrinters.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zelvio;
using zelvio::testing::SmallDisk;
using zelvio::testing::TempDir;

namespace {

TEST(ProgramDir, ZelvioHomeComesFirstAndKeepsItsPathExactly)
{
    TempDir dir;
    const QString home = dir.file(QStringLiteral("Moje rádio/Žluť"));
    QDir().mkpath(home);
    // The executable's folder exists too but loses to the home folder. The share path is empty, so
    // this case is about the path alone, with its space and Czech letters.
    EXPECT_EQ(resolveProgramDir({home, dir.path(), dir.file("user"), {}}), home + "/");
}

// A ZELVIO_HOME folder is filled from the installed copy as the user's data folder is, whether it is new or already
// holds the user's own files, which stay as they are.
TEST(ProgramDir, ZelvioHomeIsSeededWithoutOverwriting)
{
    struct Case
    {
        const char* name;
        const char* home;
        bool made;            // the folder is there before the start
        QStringList ownFiles; // written before the start, each holding "[Mine]"
    };
    const Case cases[] = {
        {"an empty folder", "empty", true, {}},
        {"a folder not there yet", "not/there/yet", false, {}},
        {"a folder with the user's files", "own", true, {"kantovar.def", "kantovar.ini", "skins/default/defskin.osw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("share/skins/default/defskin.osw", "[SKIN]\r\n");
        dir.write("share/skins/Grafit/defskin.osw", "[SKIN]\r\n");
        dir.write("share/kantovar.def", "[Shipped]\r\n");
        QDir().mkpath(dir.file("bin"));
        if (c.made)
            QDir().mkpath(dir.file(c.home));
        // The user's files say [Mine] and the shipped ones do not, so the content read back tells
        // which copy survived.
        for (const QString& own : c.ownFiles)
            dir.write(QStringLiteral("%1/%2").arg(c.home, own), "[Mine]\r\n");

        const QString home = dir.file(c.home);
        EXPECT_EQ(resolveProgramDir({home, dir.file("bin"), dir.file("user"), dir.file("share")}), home + "/");
        // Files are judged one by one: in the third case the folder already holds skins/default,
        // yet skins/Grafit must still arrive.
        for (const QString name : {"kantovar.def", "skins/default/defskin.osw", "skins/Grafit/defskin.osw"}) {
            const QByteArray shipped = dir.read("share/" + name);
            EXPECT_EQ(dir.read(QStringLiteral("%1/%2").arg(c.home, name)),
                      c.ownFiles.contains(name) ? QByteArray("[Mine]\r\n") : shipped)
                << name.toStdString();
        }
        // The shipped copy has no kantovar.ini, so a folder without one must not gain any content
        // under that name.
        EXPECT_EQ(dir.read(QStringLiteral("%1/kantovar.ini").arg(c.home)),
                  c.ownFiles.contains("kantovar.ini") ? QByteArray("[Mine]\r\n") : QByteArray());
        EXPECT_FALSE(QFileInfo::exists(dir.file("user"))) << "the user's data folder was made beside ZELVIO_HOME";
    }
}

TEST(ProgramDir, RunsInPlaceWhenTheExecutableFolderHoldsSkins)
{
    TempDir dir;
    // An empty skins folder is enough for the executable's folder to be chosen.
    QDir().mkpath(dir.file("bin/skins"));
    EXPECT_EQ(resolveProgramDir({{}, dir.file("bin"), dir.file("user"), {}}), dir.file("bin/"));
}

TEST(ProgramDir, OtherwiseSeedsTheUserFolderWithoutOverwriting)
{
    TempDir dir;
    dir.write("share/skins/default/defskin.osw", "[SKIN]\r\n");
    dir.write("share/kantovar.def", "[Shipped]\r\n");
    dir.write("user/kantovar.def", "[Mine]\r\n");
    // This bin has no skins folder, which passes the choice on to the user's folder.
    QDir().mkpath(dir.file("bin"));

    EXPECT_EQ(resolveProgramDir({{}, dir.file("bin"), dir.file("user"), dir.file("share")}), dir.file("user/"));
    EXPECT_EQ(dir.read("user/kantovar.def"), "[Mine]\r\n");
    EXPECT_EQ(dir.read("user/skins/default/defskin.osw"), "[SKIN]\r\n");
}

TEST(ProgramDir, SeedingOntoAFullDiskLeavesNoPartFileAndCompletesLater)
{
    const SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason();
    TempDir share;
    const QByteArray picture(20000, '\x5A');
    share.write("skins/default/main.bmp", picture);
    share.write("kantovar.def", "[Shipped]\r\n");
    // Without a full disk the next check would prove nothing, so a failure here ends the test.
    ASSERT_TRUE(disk.fill());

    seedMissingFiles(share.path(), disk.dir().path());
    // A half-written file must not stay: seeding leaves existing files alone, so the second run
    // would never replace a cut-off main.bmp.
    EXPECT_TRUE(disk.files().isEmpty()) << disk.files().join(' ').toStdString();

    disk.release();
    seedMissingFiles(share.path(), disk.dir().path());
    EXPECT_EQ(disk.files(), (QStringList{"kantovar.def", "skins/default/main.bmp"}));
    EXPECT_EQ(disk.dir().read("skins/default/main.bmp"), picture);
}

} // namespace
