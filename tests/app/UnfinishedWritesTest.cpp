#include "support/TestProgram.h"
#include "support/TestSkin.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// What writes killed before their rename left beside the program's files is gone once the window is on the screen;
// files that only look alike stay, and so do new files of a name the program never writes.
TEST(UnfinishedWrites, TheStartRemovesWhatKilledWritesLeftAndNothingElse)
{
    TestProgram program;
    TestSkin skin;
    skin.name = QStringLiteral("default");
    skin.writeTo(program.dir);
    const QStringList leftovers = {".kantovar.ini.zelvio-0123abcd", ".kantovar.def.zelvio-89abcdef",
                                   ".rwebupdate.ini.zelvio-00000000", "skins/default/.defskin.osw.zelvio-7f7f7f7f",
                                   "skins/Grafit/.defskin.osw.zelvio-7f7f7f7f"};
    const QStringList kept = {"kantovar.ini.backup",
                              "kantovar.ini.AbCdEf",
                              ".kantovar.ini.zelvio-old",
                              ".kantovar.ini.zelvio-0123abcde",
                              ".notes.txt.zelvio-0123abcd",
                              "skins/default/.MainSkin.bmp.zelvio-0123abcd",
                              "skins/.defskin.osw.zelvio-0123abcd",
                              "skins/default/sub/.defskin.osw.zelvio-0123abcd"};
    for (const QString& name : leftovers + kept)
        program.dir.write(name, "[SETTINGS]\r\n");

    program.start();
    const auto gone = [&] {
        return std::none_of(leftovers.begin(), leftovers.end(),
                            [&](const QString& name) { return QFile::exists(program.dir.file(name)); });
    };
    EXPECT_TRUE(QTest::qWaitFor(gone, 5000));
    for (const QString& name : kept)
        EXPECT_TRUE(QFile::exists(program.dir.file(name))) << name.toStdString();
}

} // namespace
