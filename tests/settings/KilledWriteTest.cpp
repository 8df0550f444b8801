#include "settings/AtomicFile.h"
#include "settings/IniFile.h"

#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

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

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Runs the write in a child that stops before its rename and is then killed: the test sees the folder as the kill
// left it. Returns false when the write did not stop there.
bool killBeforeRename(const std::function<void()>& write)
{
    const pid_t child = ::fork();
    if (child == -1)
        return false;
    if (child == 0) {
        stopBeforeRename = true;
        write();
        ::_exit(0); // not reached while the test works: the child is killed first
    }
    int status = 0;
    const bool stopped = ::waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status);
    ::kill(child, SIGKILL);
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && stopped;
}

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
         [](IniFile& f) { return f.writeString("SETTINGS", "LastLogin", "13.3.2026 8:00:00").ok(); }, "13.3.2026"},
        {"kantovar.def", "[Alfa]\r\nCount=1\r\nURL_1=x\r\nQuality_1=128\r\n[Beta]\r\nCount=1\r\n",
         [](IniFile& f) {
             return f.writeStrings("Gama", {{"Type", "Pop"}, {"Count", "1"}}).ok();
         },
         "[Gama]"},
        {"skins/test/defskin.osw", "[SKIN]\r\nAutor=Jana\r\n[KantovarMainForm]\r\nSBPlay.Left=50\r\n",
         [](IniFile& f) { return f.writeString("KantovarMainForm", "SBPlay.Left", "77").ok(); }, "=77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        dir.write(c.file, c.before);
        const QString path = dir.file(c.file);
        const QString folder = QFileInfo(path).absolutePath();

        ASSERT_TRUE(killBeforeRename([&] {
            IniFile file(path);
            (void)c.write(file);
        })) << "the write ended without stopping before its rename";
        // Killed between the two steps: the new text is complete beside the old file.
        bool newTextWritten = false;
        for (const QString& name : filesIn(folder)) {
            QFile other(folder + "/" + name);
            if (other.fileName() != path && other.open(QIODevice::ReadOnly) && other.readAll().contains(c.marker))
                newTextWritten = true;
        }
        EXPECT_TRUE(newTextWritten);

        EXPECT_EQ(dir.read(c.file), c.before);
        IniFile again(path);
        EXPECT_TRUE(c.write(again));
        EXPECT_TRUE(dir.read(c.file).contains(c.marker));
    }
}

// What killed writes left beside the named files is removed, and nothing else: not the files, not what was left
// beside a file not named, not a user's files that merely look alike.
TEST(KilledWrite, WhatAKilledWriteLeftIsRemovedAndNothingElse)
{
    TempDir dir;
    const QByteArray settings = "[SETTINGS]\r\nLastVolume=65\r\n";
    dir.write("kantovar.ini", settings);
    dir.write("kantovar.def", "[Alfa]\r\nCount=0\r\n");
    for (const char* name : {"kantovar.ini", "kantovar.ini", "kantovar.def"}) {
        ASSERT_TRUE(killBeforeRename([&] {
            IniFile file(dir.file(name));
            (void)file.writeString("SETTINGS", "LastVolume", "30");
        }));
    }
    QStringList leftOfCatalogue = filesIn(dir.path()).filter(QStringLiteral("kantovar.def"));
    leftOfCatalogue.removeOne(QStringLiteral("kantovar.def"));
    ASSERT_EQ(leftOfCatalogue.size(), 1);
    const QStringList lookAlike = {"kantovar.ini.backup", "kantovar.ini.bak",  "kantovar.ini~",
                                   "Kantovar.ini.AbCdEf", ".kantovar.ini.swp", "notes.txt.AbCdEf"};
    for (const QString& name : lookAlike)
        dir.write(name, "kept");

    removeUnfinishedReplacements(dir.path(), {"kantovar.ini"});
    QStringList expected = lookAlike + leftOfCatalogue + QStringList{"kantovar.def", "kantovar.ini"};
    expected.sort();
    EXPECT_EQ(filesIn(dir.path()), expected);
    EXPECT_EQ(dir.read("kantovar.ini"), settings);
}

} // namespace
