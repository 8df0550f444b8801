#include "app/OneCopy.h"

#include "support/TempDir.h"

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zelvio;
using zelvio::testing::TempDir;

namespace {

TEST(OneCopy, TheSocketIsNamedAfterTheFolderAndStaysShort)
{
    const QString longFolder = "/tmp/" + QString(300, QChar(u'ž')) + "/";
    EXPECT_EQ(oneCopySocketName("/home/jana/zelvio/"), oneCopySocketName("/home/jana/zelvio"));
    EXPECT_EQ(oneCopySocketName("/home/jana/zelvio/"), oneCopySocketName("/home/jana/./zelvio/"));
    EXPECT_NE(oneCopySocketName("/home/jana/zelvio/"), oneCopySocketName("/home/petr/zelvio/"));
    EXPECT_LT(QFile::encodeName(oneCopySocketName(longFolder)).size(), 100);
    EXPECT_NE(oneCopySocketName(longFolder), oneCopySocketName(longFolder + "x/"));

    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    TempDir dir;
    qputenv("XDG_RUNTIME_DIR", dir.path().chopped(1).toLocal8Bit());
    EXPECT_TRUE(oneCopySocketName("/a/").startsWith(dir.path() + "zelvio-"));
    qputenv("XDG_RUNTIME_DIR", "/" + QByteArray(200, 'r')); // no room for the name there
    EXPECT_EQ(oneCopySocketName("/a/"), QString("zelvio-%1-").arg(::getuid()) + oneCopySocketName("/a/").right(16));
    qputenv("XDG_RUNTIME_DIR", runtime);
}

// The program started on the folder of a running copy asks it for its window and ends with 0 before it shows one;
// on another folder it does not reach that copy.
TEST(OneCopy, ASecondStartOnTheSameFolderHandsOverAndEnds)
{
    TempDir dir;
    OneCopy first(dir.path());
    ASSERT_TRUE(first.claim());
    QSignalSpy asked(&first, &OneCopy::frontRequested);

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZELVIO_HOME", dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(ZELVIO_EXECUTABLE), {});
    ASSERT_TRUE(second.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(QFile::exists(dir.file("kantovar.ini"))); // it ended before its start-up wrote anything

    TempDir other;
    OneCopy elsewhere(other.path());
    EXPECT_TRUE(elsewhere.claim());
    EXPECT_EQ(asked.size(), 1);
}

// A copy that was killed leaves its socket file behind: it answers no one, and the next start takes it over.
TEST(OneCopy, ASocketLeftByAKilledCopyDoesNotBlockTheStart)
{
    TempDir dir;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", dir.path().chopped(1).toLocal8Bit());
    const QByteArray path = QFile::encodeName(oneCopySocketName(dir.path()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd); // bound, never listening, now closed: what a killed copy leaves
    ASSERT_TRUE(QFile::exists(QFile::decodeName(path)));

    OneCopy next(dir.path());
    EXPECT_TRUE(next.claim());
    QSignalSpy asked(&next, &OneCopy::frontRequested);
    QLocalSocket later;
    later.connectToServer(next.socketName());
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked.size() == 1; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return later.canReadLine(); }, 5000));
    EXPECT_EQ(later.readLine(), "front\n");
    qputenv("XDG_RUNTIME_DIR", runtime);
}

} // namespace
