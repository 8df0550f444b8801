#include "settings/AtomicFile.h"

#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace zelvio;
using zelvio::testing::TempDir;

namespace {

QStringList filesIn(const TempDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(AtomicFile, ReplacesTheFileKeepingItsPermissions)
{
    TempDir dir;
    dir.write("f.ini", "old");
    QFile::setPermissions(dir.file("f.ini"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const auto permissions = QFile::permissions(dir.file("f.ini"));
    ASSERT_TRUE(replaceFileAtomically(dir.file("f.ini"), "new"));
    EXPECT_EQ(dir.read("f.ini"), "new");
    EXPECT_EQ(QFile::permissions(dir.file("f.ini")), permissions);
    EXPECT_EQ(filesIn(dir), QStringList{"f.ini"});
}

TEST(AtomicFile, WritesAfreshAndReplacesOnlyWhenComplete)
{
    struct Case
    {
        const char* what;
        bool complete;
        QByteArray after;
    };
    const Case cases[] = {{"complete: the new file replaces the old", true, "[New]\r\nk=1\r\n"},
                          {"failed: the old file stays", false, "[Old]\r\nk=0\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("f.ini", "[Old]\r\nk=0\r\n");
        dir.write("f.ini.new", "[Stale]\r\n"); // left by a run that was killed
        const bool written = writeFileAfresh(dir.file("f.ini"), [&](const QString& newPath) {
            EXPECT_FALSE(QFile::exists(newPath));
            return replaceFileAtomically(newPath, "[New]\r\nk=1\r\n") && c.complete;
        });
        EXPECT_EQ(written, c.complete);
        EXPECT_EQ(dir.read("f.ini"), c.after);
        EXPECT_EQ(filesIn(dir), QStringList{"f.ini"});
    }
}

} // namespace
