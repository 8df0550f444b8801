// The web services' HTTP client against a loopback server that records every request's bytes: run by
// http_live.sh, which starts the server and passes its address and record folder here. Its time bounds are real
// time: what they check is libcurl's time limits against a real server.
#include "net/CurlHttpClient.h"

#include "support/HttpWait.h"
#include "support/PeerSetting.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace zelvio;
using namespace zelvio::testing;
using namespace std::chrono_literals;

namespace {

QByteArray env(const char* name)
{
    return peerSetting(name, "http_live.sh");
}

QByteArray serverHost()
{
    return env("ZELVIO_HTTP_HOST");
}

// The request heads the server has recorded, oldest first.
QList<std::string> recorded()
{
    QDir records(QString::fromLocal8Bit(env("ZELVIO_HTTP_RECORDS")));
    QList<std::string> heads;
    for (const QString& name : records.entryList({QStringLiteral("*.req")}, QDir::Files, QDir::Name)) {
        QFile file(records.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        heads.append(file.readAll().toStdString());
    }
    return heads;
}

struct Call : Delivered
{
    QList<std::string> requests; // what the server received during the call
};

Call get(const HttpRequest& request, std::chrono::milliseconds timeLimit = CurlHttpClient::kDefaultTimeLimit)
{
    const qsizetype before = recorded().size();
    CurlHttpClient client(timeLimit);
    Call call{getAndWait(client, request), {}};
    EXPECT_EQ(call.calls, 1);
    EXPECT_FALSE(call.calledWithinGet);
    call.requests = recorded().mid(before);
    return call;
}

std::string head(const QByteArray& target, const QList<QByteArray>& headers)
{
    return ("GET " + target + " HTTP/1.0\r\n" + headers.join("\r\n") + "\r\n\r\n").toStdString();
}

TEST(HttpLive, SendsAStatisticsRequestByteForByte)
{
    const QByteArray target = "/service/radio_stat.asp?RStation=R\xE1"
                              "dio%201&RQuality=128%20kbps"
                              "&RLink=http://stream.example/live?id=5&fmt=mp3#top&RVersion=1.2.0.7";
    const QByteArray host = serverHost();
    const QList<QByteArray> headers{
        "Host: " + host, "Accept: www/source, text/html, video/mpeg, image/jpeg, image/x-tiff",
        "Accept: image/x-rgb, image/x-xbm, image/gif, */*, application/postscript", "From: Kantovar/Ostrel-version-1.0",
        "Content-type: application/x-www-form-urlencoded"};
    const Call call = get({host, target, headers});
    EXPECT_EQ(call.outcome, HttpOutcome::Answered);
    EXPECT_EQ(call.bodies, QList<QByteArray>{"<html><body>1</body></html>"});
    EXPECT_EQ(call.requests, QList<std::string>{head(target, headers)});
}

TEST(HttpLive, FollowsRedirectsWithTheirHostAndTargetAsWritten)
{
    const QByteArray host = serverHost();
    const QByteArray port = host.sliced(host.lastIndexOf(':') + 1);
    const Call call = get({host, "/hop/absolute?x=1", {"Host: " + host, "From: tester"}});
    EXPECT_EQ(call.outcome, HttpOutcome::Answered);
    EXPECT_EQ(call.bodies, QList<QByteArray>{"final:/final?via=hops"});
    // The Host line follows the host of the absolute address; a path keeps the host.
    const QList<QByteArray> moved{"Host: localhost:" + port, "From: tester"};
    EXPECT_EQ(call.requests,
              (QList<std::string>{head("/hop/absolute?x=1", {"Host: " + host, "From: tester"}),
                                  head("/hop/path", moved), head("/final?via=hops", moved)}));
}

TEST(HttpLive, FollowsAtMostFiveRedirectsAndNeverALoop)
{
    struct Case
    {
        QByteArray target;
        HttpOutcome outcome;
        HttpFailure failure;
        qsizetype requests;
    };
    const Case cases[] = {
        {"/count/5", HttpOutcome::Answered, HttpFailure::None, 6},
        {"/count/6", HttpOutcome::Failed, HttpFailure::TooManyRedirects, 6},
        // a path, then an absolute address back to the start
        {"/loop/a", HttpOutcome::Failed, HttpFailure::TooManyRedirects, 2},
    };
    for (const Case& c : cases) {
        const Call call = get({serverHost(), c.target, {}});
        EXPECT_EQ(call.outcome, c.outcome) << c.target.toStdString();
        EXPECT_EQ(call.detail.failure, c.failure) << c.target.toStdString();
        EXPECT_EQ(call.requests.size(), c.requests) << c.target.toStdString();
        EXPECT_EQ(call.bodies.size(), c.outcome == HttpOutcome::Answered ? 1 : 0) << c.target.toStdString();
    }
}

TEST(HttpLive, AnErrorStatusOrAnotherRedirectIsNoAnswer)
{
    for (const auto& [target, status] : {std::pair{"/missing", 404}, std::pair{"/see-other", 303}}) {
        const Call call = get({serverHost(), target, {}});
        EXPECT_EQ(call.outcome, HttpOutcome::NoAnswer) << target;
        EXPECT_EQ(call.detail.failure, HttpFailure::Status) << target;
        EXPECT_EQ(call.detail.status, status) << target;
        EXPECT_TRUE(call.bodies.isEmpty()) << target;
        EXPECT_EQ(call.requests.size(), 1) << target;
    }
}

TEST(HttpLive, ARefusedConnectionFails)
{
    const Call call = get({env("ZELVIO_REFUSED_HOST"), "/service/radio_stat.asp?RStation=x", {}});
    EXPECT_EQ(call.outcome, HttpOutcome::Failed);
    EXPECT_EQ(call.detail.failure, HttpFailure::Unreachable);
    EXPECT_TRUE(call.bodies.isEmpty());
    EXPECT_LT(call.milliseconds, 2000);
}

TEST(HttpLive, TheTimeLimitBoundsTheWholeRequestRedirectsIncluded)
{
    // A server that never answers, and one whose every redirect comes in time but whose sum does not.
    for (const QByteArray target : {"/silent", "/slow/3"}) {
        const Call call = get({serverHost(), target, {}}, 700ms);
        EXPECT_EQ(call.outcome, HttpOutcome::Failed) << target.toStdString();
        EXPECT_EQ(call.detail.failure, HttpFailure::TimedOut) << target.toStdString();
        EXPECT_TRUE(call.bodies.isEmpty()) << target.toStdString();
        EXPECT_GE(call.milliseconds, 650) << target.toStdString();
        EXPECT_LT(call.milliseconds, 2500) << target.toStdString();
    }
    EXPECT_EQ(get({serverHost(), "/slow/1", {}}, 2000ms).outcome, HttpOutcome::Answered);
}

TEST(HttpLive, AnAnswerOverTheCapFailsWithoutBeingReadToItsEnd)
{
    const Call atCap = get({serverHost(), "/size/" + QByteArray::number(CurlHttpClient::kMaxBody), {}});
    EXPECT_EQ(atCap.outcome, HttpOutcome::Answered);
    ASSERT_EQ(atCap.bodies.size(), 1);
    EXPECT_EQ(atCap.bodies[0].size(), CurlHttpClient::kMaxBody);

    const Call overCap = get({serverHost(), "/size/" + QByteArray::number(CurlHttpClient::kMaxBody + 1), {}});
    EXPECT_EQ(overCap.outcome, HttpOutcome::Failed);
    EXPECT_EQ(overCap.detail.failure, HttpFailure::TooLarge);
    EXPECT_TRUE(overCap.bodies.isEmpty());

    const Call endless = get({serverHost(), "/endless", {}});
    EXPECT_EQ(endless.outcome, HttpOutcome::Failed);
    EXPECT_LT(endless.milliseconds, 3000); // well within the limit of 10 s
}

// Nothing waits for a GET: a slow one and a quick one run side by side, and one dropped on the way never calls back.
TEST(HttpLive, GetsRunSideBySideAndADroppedOneNeverCallsBack)
{
    CurlHttpClient client;
    QStringList order;
    int droppedCalls = 0;
    auto dropped = client.get({serverHost(), "/slow/1", {}},
                              [&](HttpOutcome, const QByteArray&, const HttpDetail&) { ++droppedCalls; });
    const auto slow =
        client.get({serverHost(), "/slow/1", {}}, [&](HttpOutcome outcome, const QByteArray&, const HttpDetail&) {
            order.append(outcome == HttpOutcome::Answered ? QStringLiteral("slow") : QStringLiteral("slow failed"));
        });
    const Delivered quick = getAndWait(client, {serverHost(), "/missing", {}});
    order.append(QStringLiteral("quick"));
    dropped.reset();
    ASSERT_TRUE(QTest::qWaitFor([&order] { return order.size() == 2; }, 5000));
    EXPECT_EQ(order, (QStringList{QStringLiteral("quick"), QStringLiteral("slow")}));
    EXPECT_EQ(quick.outcome, HttpOutcome::NoAnswer);
    EXPECT_EQ(droppedCalls, 0);
}

// The server's certificate is checked: one that no system CA signed is refused after the handshake, and a plain
// request to that server gets no answer either.
TEST(HttpLive, ASecureGetRefusesAnUntrustedCertificate)
{
    const QByteArray host = env("ZELVIO_HTTPS_HOST");
    const Call secure = get({host, "/", {"Host: " + host}, true});
    EXPECT_EQ(secure.outcome, HttpOutcome::Failed);
    EXPECT_EQ(secure.detail.failure, HttpFailure::Untrusted);
    EXPECT_TRUE(secure.bodies.isEmpty());

    const Call plain = get({host, "/", {"Host: " + host}});
    EXPECT_NE(plain.outcome, HttpOutcome::Answered);
}

} // namespace
