/*
 * Drives the directory client over a fake HTTP transport that records each request and leaves it
 * open until the test ends it with endOldest. Without a host of its own the client first fetches
 * the list of servers and then searches on one picked from it, so a test has to end the list
 * request before the search request exists. The pick comes from the test, which makes it
 * repeatable, and the answers collect in the fixture. The last test calls directoryFailure
 * directly, without a client.
 */
#include "services/DirectoryClient.h"

#include "support/FakeHttpClient.h"
#include "support/QtPrinters.h"

#include "Version.h"

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// Four servers are one more than a search tries, so a search that gives up still leaves one of
// them for the next.
const QByteArray kServers = R"([{"name": "a.example"}, {"name": "b.example"}, {"name": "c.example"},
    {"name": "d.example"}])";
const QByteArray kOnePage = R"([{"stationuuid": "0a-1b", "name": "Jedna", "url": "http://one.example/"}])";

DirectoryQuery named(const char* name, int offset = 0)
{
    DirectoryQuery query;
    query.name = QString::fromUtf8(name);
    query.offset = offset;
    return query;
}

// A client whose random pick is the test's: each pick takes the next index of `picks` (the last one repeats).
struct Directory
{
    // The pick reads `picks` through `this` when it is called, not when the fixture is built, so a
    // test may set the indexes after construction as long as no pick has been made.
    explicit Directory(QByteArray host = {})
        : client(http, std::move(host), [this](qsizetype count) {
            // The count is appended first, so its size is the number of this pick, starting at 1.
            // With picks {0, 1} the third pick takes min(3, 2) - 1 = 1, the last index again.
            // `picks` must not be empty, or the index would be -1.
            counts.append(count);
            return picks.at(std::min(counts.size(), picks.size()) - 1);
        })
    {
    }

    void search(const DirectoryQuery& query = named("Jazz"))
    {
        // One entry is added for each call of the callback, so the size of `answers` also shows an
        // answer given twice or not at all.
        client.search(query, [this](const Result<DirectoryPage>& page) { answers.append(page); });
    }

    FakeHttpClient http;
    QList<qsizetype> picks{0};
    QList<qsizetype> counts; // how many servers each pick chose from
    QList<Result<DirectoryPage>> answers;
    // Declared last: it is built after the transport and the lists its callbacks use, and
    // destroyed before them.
    DirectoryClient client;
};

TEST(DirectoryClient, ADirectoryHostIsAskedAloneOverPlainHttpOnlyOnLoopback)
{
    struct Case
    {
        QByteArray host;
        bool secure;
    };
    // The last two hosts begin with the text of the loopback address without being it; a
    // comparison of the beginning alone would send them over plain HTTP. A port makes no
    // difference.
    for (const Case& c : {Case{"127.0.0.1:8123", false}, Case{"127.0.0.1", false}, Case{"radio.example:8123", true},
                          Case{"127.0.0.10", true}, Case{"127.0.0.1.example", true}}) {
        Directory d(c.host);
        d.search();
        ASSERT_EQ(d.http.requests.size(), 1) << c.host.toStdString();
        const HttpRequest& sent = d.http.requests[0];
        EXPECT_EQ(sent.host, c.host);
        EXPECT_EQ(sent.secure, c.secure) << c.host.toStdString();
        EXPECT_TRUE(sent.target.startsWith("/json/stations/search?name=Jazz&")) << sent.target.toStdString();
        EXPECT_TRUE(sent.headers.contains("User-Agent: Zelvio/" ZELVIO_VERSION));
        EXPECT_TRUE(d.answers.isEmpty()); // never from within search()
        d.http.endOldest(HttpOutcome::Answered, kOnePage);
        ASSERT_EQ(d.answers.size(), 1);
        ASSERT_TRUE(d.answers[0].ok());
        EXPECT_EQ(d.answers[0]->stations.at(0).name, u"Jedna");
    }
}

TEST(DirectoryClient, WithoutAHostItSearchesOnARandomServerOfThePublicList)
{
    Directory d;
    // Index 2 of the four is c.example, neither the first nor the last, so a client that ignored
    // the pick would show.
    d.picks = {2};
    d.search();
    ASSERT_EQ(d.http.requests.size(), 1);
    EXPECT_EQ(d.http.requests[0].host, "all.api.radio-browser.info");
    EXPECT_EQ(d.http.requests[0].target, "/json/servers");
    EXPECT_TRUE(d.http.requests[0].secure);
    d.http.endOldest(HttpOutcome::Answered, kServers);
    // The search goes out while the list request is being ended, with no further call from the
    // test.
    ASSERT_EQ(d.http.requests.size(), 2);
    EXPECT_EQ(d.http.requests[1].host, "c.example");
    EXPECT_TRUE(d.http.requests[1].secure);
    d.http.endOldest(HttpOutcome::Answered, kOnePage);
    EXPECT_EQ(d.answers.size(), 1);

    // The list and the server are kept: the next page comes from the same one.
    d.search(named("Jazz", 100));
    ASSERT_EQ(d.http.requests.size(), 3);
    EXPECT_EQ(d.http.requests[2].host, "c.example");
    EXPECT_TRUE(d.http.requests[2].target.contains("&offset=100")) << d.http.requests[2].target.toStdString();
    // A single pick from four servers covers both searches: the second one neither picked nor
    // fetched the list again.
    EXPECT_EQ(d.counts, (QList<qsizetype>{4}));
}

TEST(DirectoryClient, AFailedServerGivesWayToAnotherAndIsNotAskedAgain)
{
    Directory d;
    // Index 0 of a, b, c, d is a.example. Its failure leaves b, c, d, where index 1 is c.example.
    d.picks = {0, 1};
    d.search();
    d.http.endOldest(HttpOutcome::Answered, kServers);
    d.http.endOldest(HttpOutcome::Failed, {}, {HttpFailure::TimedOut});
    ASSERT_EQ(d.http.requests.size(), 3);
    EXPECT_EQ(d.http.requests[1].host, "a.example");
    EXPECT_EQ(d.http.requests[2].host, "c.example"); // index 1 of the three left
    // The retry repeats the same query; only the host changes.
    EXPECT_EQ(d.http.requests[2].target, d.http.requests[1].target);
    EXPECT_TRUE(d.answers.isEmpty());
    // A 503 counts against the server and moves the search on. The repeated index 1 now chooses
    // from b and d, the two that are left.
    d.http.endOldest(HttpOutcome::NoAnswer, {}, {HttpFailure::Status, 503});
    d.http.endOldest(HttpOutcome::Answered, kOnePage);
    ASSERT_EQ(d.answers.size(), 1);
    EXPECT_TRUE(d.answers[0].ok());
    EXPECT_EQ(d.counts, (QList<qsizetype>{4, 3, 2}));
    EXPECT_EQ(d.http.requests.size(), 4); // the list was asked for once
}

TEST(DirectoryClient, ASearchGivesUpAfterThreeServersOrARequestTheyAllWouldRefuse)
{
    Directory d;
    d.search();
    d.http.endOldest(HttpOutcome::Answered, kServers);
    // The default pick is index 0, so the failures use up a, b and c in turn, and d.example stays
    // in the list.
    for (int i = 0; i < 3; ++i)
        d.http.endOldest(HttpOutcome::Failed, {}, {HttpFailure::Unreachable});
    EXPECT_EQ(d.http.pendingCount(), 0);
    ASSERT_EQ(d.answers.size(), 1);
    ASSERT_FALSE(d.answers[0].ok());
    EXPECT_EQ(d.answers[0].error().text, u"Adresář rádií je nedostupný");

    // A client error is not the server's: another would give the same.
    d.search();
    // The servers dropped by the first search stay dropped for the next one, which has only
    // d.example to choose.
    ASSERT_EQ(d.http.requests.last().host, "d.example");
    d.http.endOldest(HttpOutcome::NoAnswer, {}, {HttpFailure::Status, 400});
    EXPECT_EQ(d.http.pendingCount(), 0);
    ASSERT_EQ(d.answers.size(), 2);
    EXPECT_EQ(d.answers[1].error().text, u"Adresář rádií neodpovídá (chyba serveru 400)");

    // Every server of the list has failed: the list is asked for again.
    d.search();
    EXPECT_EQ(d.http.requests.last().target, "/json/servers");
}

TEST(DirectoryClient, AListThatCannotBeHadOrNamesNoServerSaysSo)
{
    // The first three fields say how the request for the list ends, `line` what the user is then
    // told.
    struct Case
    {
        HttpOutcome outcome;
        QByteArray body;
        HttpDetail detail;
        QString line;
    };
    const Case cases[] = {
        {HttpOutcome::Failed,
         {},
         {HttpFailure::Untrusted},
         QStringLiteral("Adresář rádií se neprokázal platným certifikátem")},
        {HttpOutcome::Answered, "[]", {}, QStringLiteral("Adresář rádií nenabízí žádný server")},
        {HttpOutcome::Answered, "<html>", {}, QStringLiteral("Adresář rádií nenabízí žádný server")},
    };
    for (const Case& c : cases) {
        Directory d;
        d.search();
        d.http.endOldest(c.outcome, c.body, c.detail);
        // Without a server to turn to, the search ends here instead of trying again.
        EXPECT_EQ(d.http.pendingCount(), 0);
        ASSERT_EQ(d.answers.size(), 1);
        ASSERT_FALSE(d.answers[0].ok());
        EXPECT_EQ(d.answers[0].error().text, c.line);
    }
}

TEST(DirectoryClient, ANewSearchOrACancelDropsTheOneOnItsWay)
{
    // With a host given there is no list to fetch, so each search is exactly one request.
    Directory d("127.0.0.1:1");
    d.search(named("first"));
    d.search(named("second"));
    // The first search's request is withdrawn from the transport, not merely ignored when it ends,
    // so the oldest one open is now the second's.
    EXPECT_EQ(d.http.pendingCount(), 1);
    d.http.endOldest(HttpOutcome::Answered, kOnePage);
    EXPECT_EQ(d.answers.size(), 1); // only the second one's
    EXPECT_FALSE(d.http.endOldest(HttpOutcome::Answered, kOnePage));

    d.search(named("third"));
    d.client.cancel();
    EXPECT_EQ(d.http.pendingCount(), 0);
    // A cancelled search reports nothing, not even an error.
    EXPECT_EQ(d.answers.size(), 1);

    // Dropped while waiting for the list of servers: no search follows the list.
    Directory listing;
    listing.search();
    listing.client.cancel();
    EXPECT_EQ(listing.http.pendingCount(), 0);
    // `requests` keeps what was ever sent, while pendingCount() tells what is still open: the list
    // request was the only one made.
    EXPECT_EQ(listing.http.requests.size(), 1);
}

TEST(DirectoryClient, AClickIsCountedOnTheServerSearchedOn)
{
    Directory d;
    d.client.countClick(QStringLiteral("0a-1b"));
    EXPECT_TRUE(d.http.requests.isEmpty()); // no server is known before a search

    d.search();
    d.http.endOldest(HttpOutcome::Answered, kServers);
    d.http.endOldest(HttpOutcome::Answered, kOnePage);
    d.client.countClick(QStringLiteral("0a-1b"));
    // An id that is a path would lead out of /json/url/, so no request is made for it. That leaves
    // three: the list, the search and one click.
    d.client.countClick(QStringLiteral("../json/servers"));
    ASSERT_EQ(d.http.requests.size(), 3);
    EXPECT_EQ(d.http.requests[2].host, "a.example");
    EXPECT_EQ(d.http.requests[2].target, "/json/url/0a-1b");
    EXPECT_TRUE(d.http.requests[2].secure);
    d.http.endOldest(HttpOutcome::NoAnswer, {}, {HttpFailure::Status, 404});
    EXPECT_EQ(d.answers.size(), 1); // the click's answer is nobody's
}

TEST(DirectoryClient, EachFailureHasItsOwnLine)
{
    struct Case
    {
        HttpDetail detail;
        const char* line;
    };
    const Case cases[] = {
        {{HttpFailure::Status, 500}, "Adresář rádií neodpovídá (chyba serveru 500)"},
        {{HttpFailure::TimedOut}, "Adresář rádií neodpověděl včas"},
        {{HttpFailure::Unreachable}, "Adresář rádií je nedostupný"},
        {{HttpFailure::TooLarge}, "Odpověď adresáře rádií je příliš velká"},
        {{HttpFailure::TooManyRedirects}, "Adresář rádií přesměrovává stále dokola"},
        {{HttpFailure::Untrusted}, "Adresář rádií se neprokázal platným certifikátem"},
    };
    // The expected lines are UTF-8 literals and need decoding before they are compared. The status
    // number appears in the text only for HttpFailure::Status.
    for (const Case& c : cases)
        EXPECT_EQ(directoryFailure(c.detail).text, QString::fromUtf8(c.line));
}

} // namespace
