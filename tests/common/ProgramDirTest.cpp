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
    EXPECT_EQ(resolveProgramDir({home, dir.path(), dir.file("user"), {}}), home + "/");
}

TEST(ProgramDir, RunsInPlaceWhenTheExecutableFolderHoldsSkins)
{
    TempDir dir;
    QDir().mkpath(dir.file("bin/skins"));
    EXPECT_EQ(resolveProgramDir({{}, dir.file("bin"), dir.file("user"), {}}), dir.file("bin/"));
}

TEST(ProgramDir, OtherwiseSeedsTheUserFolderWithoutOverwriting)
{
    TempDir dir;
    dir.write("share/skins/default/defskin.osw", "[SKIN]\r\n");
    dir.write("share/kantovar.def", "[Shipped]\r\n");
    dir.write("user/kantovar.def", "[Mine]\r\n");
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
    ASSERT_TRUE(disk.fill());

    seedMissingFiles(share.path(), disk.dir().path());
    EXPECT_TRUE(disk.files().isEmpty()) << disk.files().join(' ').toStdString();

    disk.release();
    seedMissingFiles(share.path(), disk.dir().path());
    EXPECT_EQ(disk.files(), (QStringList{"kantovar.def", "skins/default/main.bmp"}));
    EXPECT_EQ(disk.dir().read("skins/default/main.bmp"), picture);
}

} // namespace
