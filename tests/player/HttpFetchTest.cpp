/*
 * Runs HttpFetch against a small HTTP server that lives in the test's own event loop, so the
 * server and the callbacks get on only while QTest::qWaitFor spins that loop. Each outcome, a body
 * or a StreamFault, is appended to results, and a test waits for a number of them before it
 * compares. The server picks its answer by path and keeps the complete request heads, which shows
 * what was sent and whether anything was sent at all.
 */
#include "player/HttpFetch.h"

#include "support/QtPrinters.h"

#include <QByteArrayList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace zelvio;
using Kind = StreamFault::Kind;

namespace {

// Names a host under .invalid, which cannot resolve. That does no harm, because these tests
// compare only the bytes and do not open the address.
const QByteArray kAsx = "<asx><entry><ref href=\"http://radio.invalid/live.mp3\"/></entry></asx>";

// An HTTP server on 127.0.0.1 in the test's own event loop. It answers by the request's path and leaves /silent
// without an answer.
class LoopbackServer
{
public:
    LoopbackServer()
    {
        // No port is given, so the system picks a free one and test runs side by side do not
        // collide. url() reads the number back.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost)) << m_server.errorString().toStdString();
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One newConnection signal may stand for several waiting connections, so they are
            // taken until none is left.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
        });
    }

    [[nodiscard]] QString url(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path));
    }

    QByteArrayList requests; // each request's head, as received

private:
    // Can run several times for one request, since TCP may deliver the head in pieces. The pieces
    // are gathered per socket until the blank line that ends the head.
    void serve(QTcpSocket* socket)
    {
        // The sockets are children of m_server and live as long as it does, so a pointer used as a
        // key here is not reused by a later connection.
        QByteArray& head = m_heads[socket];
        head += socket->readAll();
        if (!head.contains("\r\n\r\n"))
            return;
        // Recorded before the path is looked at, so that a test can also wait for the arrival of a
        // request to /silent.
        requests.append(head);
        // "GET /station.asx HTTP/1.1" split at blanks has the path at index 1. value() gives an
        // empty array if there is none, which ends in the 404 answer.
        const QByteArray path = head.split(' ').value(1);
        if (path == "/silent")
            return;
        socket->write(answer(path));
        // The answers carry no Content-Length, so the end of the connection marks the end of the
        // body. disconnectFromHost() first sends what is still waiting to be written.
        socket->disconnectFromHost();
    }

    static QByteArray answer(const QByteArray& path)
    {
        if (path == "/station.asx")
            return "HTTP/1.0 200 OK\r\nContent-Type: video/x-ms-asf\r\n\r\n" + kAsx;
        if (path == "/moved.asx")
            return "HTTP/1.0 302 Found\r\nLocation: /station.asx\r\n\r\n";
        // 70 * 1024 is 71680 bytes, more than HttpFetch takes for a metafile: the test expects
        // BadPlaylist for it.
        if (path == "/huge.asx")
            return "HTTP/1.0 200 OK\r\n\r\n" + QByteArray(70 * 1024, 'x');
        return "HTTP/1.0 404 Not Found\r\n\r\n";
    }

    QTcpServer m_server;
    std::map<QTcpSocket*, QByteArray> m_heads;
};

// A port on which nothing listens.
quint16 closedPort()
{
    // Listening once yields a port number that was free a moment ago. The server closes on return,
    // so a connection to that port is refused.
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    return server.serverPort();
}

struct HttpFetchTest : ::testing::Test
{
    void fetch(const QString& url)
    {
        // Compared with the count before the call and not with zero, because fetch() is also
        // called from inside a callback, when a result is already there.
        const std::size_t before = results.size();
        fetcher.start(url, [this](const HttpFetch::Fetched& result) { results.push_back(result); });
        EXPECT_EQ(results.size(), before) << "done is called from the event loop, not from start()";
    }

    // Returns as soon as the count is reached, and false when the time runs out. Tests also use it
    // with a short time to show that no further result comes, and then false is the wanted
    // outcome.
    bool waitForResults(std::size_t count, int milliseconds = 5000)
    {
        return QTest::qWaitFor([&] { return results.size() >= count; }, milliseconds);
    }

    LoopbackServer server;
    HttpFetch fetcher{"Zelvio/test"};
    std::vector<HttpFetch::Fetched> results;
};

TEST_F(HttpFetchTest, GivesTheBodyOrWhyThereIsNone)
{
    struct Case
    {
        QString url;
        HttpFetch::Fetched fetched;
    };
    // /moved.asx answers with a redirect to a relative address, so kAsx is the right body only if
    // the redirect is resolved against the server and followed.
    const Case cases[] = {
        {server.url("/station.asx"), kAsx},
        {server.url("/moved.asx"), kAsx},
        {server.url("/missing.asx"), StreamFault{Kind::NotFound, 404}},
        {server.url("/huge.asx"), StreamFault{Kind::BadPlaylist}},
        {QStringLiteral("http://127.0.0.1:%1/station.asx").arg(closedPort()), StreamFault{Kind::Unreachable}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        results.clear();
        fetch(c.url);
        ASSERT_TRUE(waitForResults(1));
        EXPECT_EQ(results.front(), c.fetched);
        EXPECT_FALSE(waitForResults(2, 50)) << "done is called once";
    }
    // The cases run in order, so the first recorded request is the one for /station.asx. Its
    // User-Agent is the name given to the HttpFetch constructor.
    ASSERT_FALSE(server.requests.isEmpty());
    EXPECT_TRUE(server.requests.front().startsWith("GET /station.asx HTTP/1.1\r\n"));
    EXPECT_TRUE(server.requests.front().contains("\r\nUser-Agent: Zelvio/test\r\n"));
}

TEST_F(HttpFetchTest, CancelledOrReplacedFetchesAreNeverAnswered)
{
    fetch(server.url("/silent"));
    // Waits until the request has reached the server, so that cancel() meets a transfer under way
    // and not one that has yet to begin.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() == 1; }, 5000));
    fetcher.cancel();
    fetch(server.url("/silent"));
    fetch(server.url("/station.asx")); // drops the one before
    ASSERT_TRUE(waitForResults(1));
    EXPECT_EQ(results.front(), HttpFetch::Fetched(kAsx));
    EXPECT_FALSE(waitForResults(2, 300));
}

TEST_F(HttpFetchTest, DoneMayStartTheNextFetch)
{
    // The second fetch starts while the first one's callback is still running, so HttpFetch must
    // be finished with the first before it calls done.
    fetcher.start(server.url("/missing.asx"), [this](const HttpFetch::Fetched& first) {
        results.push_back(first);
        fetch(server.url("/station.asx"));
    });
    ASSERT_TRUE(waitForResults(2));
    EXPECT_EQ(results[0], HttpFetch::Fetched(StreamFault{Kind::NotFound, 404}));
    EXPECT_EQ(results[1], HttpFetch::Fetched(kAsx));
}

// Without a usable libcurl a fetch ends as the player's ordinary failure, from the event loop like any other.
TEST_F(HttpFetchTest, WithoutAUsableLibraryEveryFetchFails)
{
    // The two files fail at different steps: the first cannot be loaded, while libc loads but has
    // none of the libcurl functions. Both must end in Kind::Other.
    for (const char* file : {"libzelvio-absent.so.9", "libc.so.6"}) {
        SCOPED_TRACE(file);
        HttpFetch broken("Zelvio/test", file);
        results.clear();
        broken.start(server.url("/station.asx"),
                     [this](const HttpFetch::Fetched& result) { results.push_back(result); });
        EXPECT_TRUE(results.empty()) << "done is called from the event loop, not from start()";
        ASSERT_TRUE(waitForResults(1));
        EXPECT_EQ(results.front(), HttpFetch::Fetched(StreamFault{Kind::Other}));
    }
    // The address was a working one, so an empty list shows that the failure came without any
    // request being sent.
    EXPECT_TRUE(server.requests.isEmpty());
}

} // namespace
