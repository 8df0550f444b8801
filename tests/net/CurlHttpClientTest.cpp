#include "net/CurlHttpClient.h"
#include "net/CurlLibrary.h"

#include "support/HttpWait.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;
using namespace std::chrono_literals;

namespace {

QByteArray hostOf(const QTcpServer& server)
{
    return "127.0.0.1:" + QByteArray::number(server.serverPort());
}

// Answers every request on 127.0.0.1 in the test's own event loop.
class AnsweringServer
{
public:
    explicit AnsweringServer(QByteArray answer)
        : m_answer(std::move(answer))
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost)) << m_server.errorString().toStdString();
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
        });
    }

    [[nodiscard]] QByteArray host() const { return hostOf(m_server); }

    QByteArray received;

private:
    void serve(QTcpSocket* socket)
    {
        received += socket->readAll();
        if (!received.endsWith("\r\n\r\n"))
            return;
        socket->write(m_answer);
        socket->disconnectFromHost();
    }

    QByteArray m_answer;
    QTcpServer m_server;
};

Delivered get(const HttpRequest& request, std::chrono::milliseconds timeLimit = CurlHttpClient::kDefaultTimeLimit)
{
    CurlHttpClient client(timeLimit);
    const Delivered delivered = getAndWait(client, request);
    EXPECT_EQ(delivered.calls, 1);
    EXPECT_FALSE(delivered.calledWithinGet);
    return delivered;
}

// Every function the transfers call is found in the installed library under the name it is looked up by.
TEST(CurlLibrary, TheInstalledLibraryHasEveryFunctionTheTransfersCall)
{
    const CurlLoad load = loadCurlLibrary();
    ASSERT_TRUE(load) << qPrintable(load.error().text);
    EXPECT_EQ(*loadCurlLibrary(), *load); // loaded once for the run
}

// A libcurl that cannot be loaded is logged under the network's own category.
TEST(CurlLibrary, LogsAMissingLibraryUnderTheNetworksCategory)
{
    LogCapture log;
    EXPECT_FALSE(loadCurlLibrary("libzelvio-absent.so.9"));
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("zelvio.net: knihovna libzelvio-absent.so.9 chybí")});
}

// Without a usable libcurl a request fails like any other failed request, even where the server would answer.
TEST(CurlHttpClient, WithoutAUsableLibraryEveryRequestFails)
{
    AnsweringServer server("HTTP/1.0 200 OK\r\n\r\nhello");
    for (const char* file : {"libzelvio-absent.so.9", "libc.so.6"}) {
        SCOPED_TRACE(file);
        CurlHttpClient client(CurlHttpClient::kDefaultTimeLimit, file);
        const Delivered delivered = getAndWait(client, {server.host(), "/", {}});
        EXPECT_EQ(delivered.calls, 1);
        EXPECT_FALSE(delivered.calledWithinGet);
        EXPECT_EQ(delivered.outcome, HttpOutcome::Failed);
    }
    EXPECT_EQ(get({server.host(), "/", {}}).outcome, HttpOutcome::Answered); // the server did answer
}

TEST(CurlHttpClient, SendsTheRequestLineAndOnlyCurlsHostLineWhenNoHeadersAreGiven)
{
    AnsweringServer server("HTTP/1.0 200 OK\r\n\r\nhello");
    const Delivered call = get({server.host(), "/q?a=1&b=x%20y#frag", {}});
    EXPECT_EQ(call.outcome, HttpOutcome::Answered);
    EXPECT_EQ(call.bodies, QList<QByteArray>{"hello"});
    EXPECT_EQ(server.received.toStdString(),
              ("GET /q?a=1&b=x%20y#frag HTTP/1.0\r\nHost: " + server.host() + "\r\n\r\n").toStdString());
}

TEST(CurlHttpClient, AnErrorStatusIsNoAnswerAndItsBodyIsNotHandedOn)
{
    AnsweringServer server("HTTP/1.0 404 Not Found\r\n\r\nnot here");
    const Delivered call = get({server.host(), "/missing", {"Host: web.example"}});
    EXPECT_EQ(call.outcome, HttpOutcome::NoAnswer);
    EXPECT_TRUE(call.bodies.isEmpty());
}

// An answer is held in memory whole, so a larger one than the cap is a failed request, handed to nobody.
TEST(CurlHttpClient, AnAnswerLargerThanTheCapIsAFailedRequest)
{
    const struct
    {
        const char* what;
        qsizetype size;
        HttpOutcome outcome;
    } cases[] = {
        {"exactly the cap", CurlHttpClient::kMaxBody, HttpOutcome::Answered},
        {"50 MiB", 50 * 1024 * 1024, HttpOutcome::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnsweringServer server("HTTP/1.0 200 OK\r\n\r\n" + QByteArray(c.size, 'x'));
        const Delivered call = get({server.host(), "/big", {}});
        EXPECT_EQ(call.outcome, c.outcome);
        if (c.outcome == HttpOutcome::Answered) {
            ASSERT_EQ(call.bodies.size(), 1);
            EXPECT_EQ(call.bodies[0].size(), c.size);
        } else {
            EXPECT_TRUE(call.bodies.isEmpty());
        }
    }
}

// A request that could carry lines of its own, or reach another host than named, goes nowhere.
TEST(CurlHttpClient, RefusesTargetsHeadersAndHostsThatCannotBeSentAsGiven)
{
    QTcpServer idle; // accepts in the kernel only, so any connection attempt stays pending
    ASSERT_TRUE(idle.listen(QHostAddress::LocalHost));
    const HttpRequest good{hostOf(idle), "/service/a.asp?x=1", {"Host: web.example", "From: Someone"}};

    // The same request in good form does reach the server (and waits there for the short limit).
    EXPECT_EQ(get(good, 200ms).outcome, HttpOutcome::Failed);
    EXPECT_TRUE(idle.hasPendingConnections() || idle.waitForNewConnection(1000));
    while (QTcpSocket* socket = idle.nextPendingConnection())
        delete socket;

    struct Case
    {
        const char* what;
        HttpRequest request;
    };
    const auto withTarget = [&](QByteArray target) { return HttpRequest{good.host, std::move(target), good.headers}; };
    const auto withHeader = [&](QByteArray line) { return HttpRequest{good.host, good.target, {"Host: a", line}}; };
    const auto withHost = [&](QByteArray host) { return HttpRequest{std::move(host), good.target, good.headers}; };
    const Case cases[] = {
        {"CR LF in the target", withTarget("/a.asp?x=1 HTTP/1.0\r\nX-Added: 1\r\n\r\nGET /b")},
        {"LF in the target", withTarget("/a.asp?x=\nX-Added: 1")},
        {"CR in the target", withTarget("/a.asp?x=\r1")},
        {"NUL in the target", withTarget(QByteArray("/a.asp?x=\0y", 11))},
        {"tab in the target", withTarget("/a.asp?x=\t1")},
        {"DEL in the target", withTarget("/a.asp?x=\x7f")},
        {"blank in the target", withTarget("/a.asp?x=Radio 1")},
        {"target without its slash", withTarget("a.asp")},
        {"empty target", withTarget("")},
        {"CR LF in a header", withHeader("From: a\r\nX-Added: 1")},
        {"LF in a header", withHeader("From: a\nX-Added: 1")},
        {"DEL in a header", withHeader("From: a\x7f")},
        {"header without a colon", withHeader("From Someone")},
        {"header without a name", withHeader(": value")},
        {"blank in a header name", withHeader("Fr om: a")},
        {"user part in the host", withHost("user@" + good.host)},
        {"path in the host", withHost(good.host + "/x")},
        {"empty host", withHost("")},
    };
    for (const Case& c : cases) {
        const Delivered call = get(c.request);
        EXPECT_EQ(call.outcome, HttpOutcome::Failed) << c.what;
        EXPECT_TRUE(call.bodies.isEmpty()) << c.what;
        EXPECT_FALSE(idle.hasPendingConnections() || idle.waitForNewConnection(20)) << c.what;
        while (QTcpSocket* socket = idle.nextPendingConnection())
            delete socket;
    }
}

} // namespace
