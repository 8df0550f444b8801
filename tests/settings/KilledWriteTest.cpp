#include "settings/IniFile.h"

#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelvio;
using zelvio::testing::TempDir;

namespace {

// Set in a forked child: its next rename stops the child first, so that the test can look and then kill it.
bool stopBeforeRename = false;

} // namespace

// Every rename of this test program passes here, also the one inside Qt that puts a written file in place.
extern "C" int rename(const char* from, const char* to)
{
    if (stopBeforeRename)
        ::raise(SIGSTOP);
    using Rename = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace {

// Each kind of file the program writes, killed after the new text is on the disk and before it replaces the old
// file: the old file stays byte for byte, and the next write goes through.
TEST(KilledWrite, AKillBetweenWritingAndRenamingLeavesThePreviousFile)
{
    struct Case
    {
        const char* file;
        QByteArray before;
        std::function<bool(IniFile&)> write;
        QByteArray marker; // a piece of the new text only
    };
    const Case cases[] = {
        {"kantovar.ini", "[SETTINGS]\r\nLastLogin=12.3.2026 20:15:07\r\nLastVolume=65\r\n",
         [](IniFile& f) { return f.writeString("SETTINGS", "LastLogin", "13.3.2026 8:00:00"); }, "13.3.2026"},
        {"kantovar.def", "[Alfa]\r\nCount=1\r\nURL_1=x\r\nQuality_1=128\r\n[Beta]\r\nCount=1\r\n",
         [](IniFile& f) { return f.writeStrings("Gama", {{"Type", "Pop"}, {"Count", "1"}}); }, "[Gama]"},
        {"skins/test/defskin.osw", "[SKIN]\r\nAutor=Jana\r\n[KantovarMainForm]\r\nSBPlay.Left=50\r\n",
         [](IniFile& f) { return f.writeString("KantovarMainForm", "SBPlay.Left", "77"); }, "=77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        dir.write(c.file, c.before);
        const QString path = dir.file(c.file);
        const QString folder = QFileInfo(path).absolutePath();

        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            stopBeforeRename = true;
            IniFile file(path);
            c.write(file);
            ::_exit(0); // not reached while the test works: the child is killed first
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the write ended without stopping before its rename";
        // Stopped between the two steps: the new text is complete beside the old file.
        bool newTextWritten = false;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            QFile other(folder + "/" + name);
            if (other.fileName() != path && other.open(QIODevice::ReadOnly) && other.readAll().contains(c.marker))
                newTextWritten = true;
        }
        EXPECT_TRUE(newTextWritten);
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        EXPECT_EQ(dir.read(c.file), c.before);
        IniFile again(path);
        EXPECT_TRUE(c.write(again));
        EXPECT_TRUE(dir.read(c.file).contains(c.marker));
    }
}

} // namespace
