#include "app/OneCopy.h"

#include "support/TempDir.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <future>
#include <memory>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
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

// A raw connection to a running copy, as a script or a start that dies early makes one.
class Peer
{
public:
    explicit Peer(const QByteArray& socketName)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, socketName.constData(), std::size_t(socketName.size()));
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::size_t(socketName.size()));
        EXPECT_EQ(::connect(m_fd, reinterpret_cast<sockaddr*>(&address), length), 0) << std::strerror(errno);
    }
    ~Peer() { close(); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // As much as the connection takes without waiting; a copy that stopped reading may have closed it already.
    void send(const QByteArray& bytes) const { (void)::send(m_fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL); }
    void close()
    {
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
    }
    // True once the copy has closed its end; what it sent before is in answer().
    [[nodiscard]] bool closedByCopy()
    {
        char buffer[64];
        for (;;) {
            const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (got > 0)
                m_answer.append(buffer, got);
            else
                return got == 0 || errno == ECONNRESET; // reset: closed with a part of what came unread
        }
    }
    [[nodiscard]] const QByteArray& answer() const { return m_answer; }

private:
    int m_fd;
    QByteArray m_answer;
};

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

// Peers that do not ask as a later start does get no answer, do not bring the window to the front and do not end
// the copy (a write into a connection closed at once must not end it with SIGPIPE); a later start is still answered.
TEST(OneCopy, CarelessPeersGetNoAnswerAndTheCopyStillAnswers)
{
    TempDir dir;
    OneCopy first(dir.path());
    ASSERT_TRUE(first.claim());
    QSignalSpy asked(&first, &OneCopy::frontRequested);
    const QByteArray name = oneCopySocketName(dir.path());
    const QByteArray request(kFrontRequest);
    struct Case
    {
        const char* what;
        QByteArray sent;
        bool closesAtOnce;
    };
    const Case cases[] = {
        {"connects and closes at once", {}, true},
        {"sends the request and closes at once", request, true},
        {"sends a part of the request and closes", request.left(4), true},
        {"sends garbage", QByteArray("\xff\0GET / HTTP/1.0\r\n\r\n", 20), false},
        {"sends a huge message", QByteArray(1 << 20, 'x'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Peer peer(name);
        peer.send(c.sent);
        if (c.closesAtOnce)
            peer.close();
        else
            EXPECT_TRUE(QTest::qWaitFor([&] { return peer.closedByCopy(); }, 5000));
        EXPECT_EQ(peer.answer(), "");
    }
    EXPECT_TRUE(askWhileAnswering(name));
    EXPECT_EQ(asked.size(), 1);
}

// Connections held open without a word give way: the oldest are closed as newer ones come, each after a while
// anyway, and a later start behind them is answered.
TEST(OneCopy, HeldConnectionsGiveWay)
{
    TempDir dir;
    OneCopy first(dir.path(), std::chrono::milliseconds(300));
    ASSERT_TRUE(first.claim());
    QSignalSpy asked(&first, &OneCopy::frontRequested);
    const QByteArray name = oneCopySocketName(dir.path());
    std::vector<std::unique_ptr<Peer>> held;
    for (int i = 0; i < 20; ++i)
        held.push_back(std::make_unique<Peer>(name));

    EXPECT_TRUE(QTest::qWaitFor([&] { return held.front()->closedByCopy(); }, 5000));
    EXPECT_FALSE(held.back()->closedByCopy());
    EXPECT_TRUE(askWhileAnswering(name));
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return held.back()->closedByCopy(); }, 5000)) << "held too long";
    for (const auto& peer : held)
        EXPECT_EQ(peer->answer(), "");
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
    // The settings file is written by a start that got past the hand-over: the other one decided too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.file("kantovar.ini")); }, 10000));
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
