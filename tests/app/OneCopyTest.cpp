#include "app/OneCopy.h"

#include "support/TempDir.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <future>

#include <signal.h>
#include <unistd.h>

using namespace zelvio;
using zelvio::testing::TempDir;

namespace {

// The program itself, on the given folder, without a display.
std::unique_ptr<QProcess> startProgram(const TempDir& dir)
{
    auto program = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZELVIO_HOME", dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program->setProcessEnvironment(env);
    program->start(QStringLiteral(ZELVIO_EXECUTABLE), {});
    EXPECT_TRUE(program->waitForStarted());
    return program;
}

// Asks from another thread, so that this one can answer meanwhile.
bool askWhileAnswering(const QByteArray& name)
{
    auto asked = std::async(std::launch::async, [&] { return askRunningCopy(name, 5000); });
    const bool answered =
        QTest::qWaitFor([&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 6000);
    return answered && asked.get();
}

TEST(OneCopy, TheNameHoldsTheUserAndTheFolderAndStaysShort)
{
    const QString longFolder = "/tmp/" + QString(300, QChar(u'ž')) + "/";
    EXPECT_EQ(oneCopySocketName("/home/jana/zelvio/"), oneCopySocketName("/home/jana/zelvio"));
    EXPECT_EQ(oneCopySocketName("/home/jana/zelvio/"), oneCopySocketName("/home/jana/./zelvio/"));
    EXPECT_NE(oneCopySocketName("/home/jana/zelvio/"), oneCopySocketName("/home/petr/zelvio/"));
    EXPECT_NE(oneCopySocketName(longFolder), oneCopySocketName(longFolder + "x/"));
    EXPECT_LT(oneCopySocketName(longFolder).size(), 100);
    EXPECT_TRUE(oneCopySocketName("/a/").startsWith("zelvio-" + QByteArray::number(::getuid()) + "-"));
}

// The program started on the folder of a running copy asks it for its window and ends with 0 before it shows one;
// on another folder it does not reach that copy.
TEST(OneCopy, ASecondStartOnTheSameFolderHandsOverAndEnds)
{
    TempDir dir;
    OneCopy first(dir.path());
    ASSERT_TRUE(first.claim());
    QSignalSpy asked(&first, &OneCopy::frontRequested);

    const auto second = startProgram(dir);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second->state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(QFile::exists(dir.file("kantovar.ini"))); // it ended before its start-up wrote anything

    TempDir other;
    OneCopy elsewhere(other.path());
    EXPECT_TRUE(elsewhere.claim());
    EXPECT_EQ(asked.size(), 1);
}

// Two copies started at the same moment: one runs, the other hands over to it and ends.
TEST(OneCopy, OfTwoSimultaneousStartsOneRuns)
{
    TempDir dir;
    const auto one = startProgram(dir);
    const auto two = startProgram(dir);
    const auto ended = [&] {
        return int(one->state() == QProcess::NotRunning) + int(two->state() == QProcess::NotRunning);
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended() > 0; }, 10000));
    QTest::qWait(1500);
    EXPECT_EQ(ended(), 1);
    QProcess& gone = one->state() == QProcess::NotRunning ? *one : *two;
    EXPECT_EQ(gone.exitCode(), 0);
    EXPECT_TRUE(askWhileAnswering(oneCopySocketName(dir.path()))) << "the running copy answers later starts";
    for (QProcess* program : {one.get(), two.get()}) {
        program->kill();
        program->waitForFinished();
    }
}

// A copy that was killed leaves nothing behind that blocks the next start.
TEST(OneCopy, ACopyThatWasKilledDoesNotBlockTheNextStart)
{
    TempDir dir;
    const auto killed = startProgram(dir);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.file("kantovar.ini")); }, 10000));
    ::kill(pid_t(killed->processId()), SIGKILL);
    ASSERT_TRUE(killed->waitForFinished(5000));

    OneCopy next(dir.path());
    ASSERT_TRUE(next.claim());
    QSignalSpy asked(&next, &OneCopy::frontRequested);
    EXPECT_TRUE(askWhileAnswering(oneCopySocketName(dir.path())));
    EXPECT_EQ(asked.size(), 1);
}

} // namespace
