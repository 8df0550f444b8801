#include "common/ProgramDir.h"

#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace zelvio;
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

} // namespace
