/*
 * Checks on real files that a replacement takes effect whole or not at all. replaceFileAtomically
 * has to keep permissions and links, and writeFileAfresh hands a second path to a callback and
 * puts the result in place only if the callback reports success. The tests also list the directory
 * afterwards to see that no helper file stays behind.
 */
#include "settings/AtomicFile.h"

#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zelvio;
using zelvio::testing::TempDir;

namespace {

// Hidden files are included so that a leftover whose name starts with a dot shows as well.
QStringList filesIn(const TempDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(AtomicFile, ReplacesTheFileKeepingItsPermissions)
{
    TempDir dir;
    dir.write("f.ini", "old");
    QFile::setPermissions(dir.file("f.ini"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Read back instead of reusing the flags set above, since Qt also reports the rights of the
    // current user.
    const auto permissions = QFile::permissions(dir.file("f.ini"));
    ASSERT_TRUE(replaceFileAtomically(dir.file("f.ini"), "new"));
    EXPECT_EQ(dir.read("f.ini"), "new");
    EXPECT_EQ(QFile::permissions(dir.file("f.ini")), permissions);
    EXPECT_EQ(filesIn(dir), QStringList{"f.ini"});
}

// A new file gets what the user's umask leaves of read and write for all, as any new file; a link stays a link and
// the file it names is replaced.
TEST(AtomicFile, NewFilesTakeTheUmaskAndLinksStay)
{
    TempDir dir;
    // The umask belongs to the whole process, so it is put back before the first assertion that
    // could leave the test. Of 0666 the mask 027 leaves 0640.
    const mode_t umask = ::umask(027);
    const bool written = replaceFileAtomically(dir.file("new.ini"), "new");
    ::umask(umask);
    ASSERT_TRUE(written);
    struct stat created
    {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.file("new.ini")).constData(), &created), 0);
    EXPECT_EQ(created.st_mode & 0777, 0640u);

    ASSERT_TRUE(QDir(dir.path()).mkdir("elsewhere"));
    dir.write("elsewhere/f.ini", "old");
    // The target is relative to the directory of the link, while symLinkTarget() below gives it as
    // an absolute path.
    ASSERT_TRUE(QFile::link("elsewhere/f.ini", dir.file("link.ini")));
    ASSERT_TRUE(replaceFileAtomically(dir.file("link.ini"), "through the link"));
    EXPECT_EQ(QFileInfo(dir.file("link.ini")).symLinkTarget(), dir.file("elsewhere/f.ini"));
    EXPECT_EQ(dir.read("elsewhere/f.ini"), "through the link");
    EXPECT_EQ(filesIn(dir), (QStringList{"link.ini", "new.ini"}));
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
        // The stale file is gone before the callback runs. The callback writes a full new file in
        // both cases and only its result differs, so in the failed case a finished file has to be
        // discarded.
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
