// The station directory's client over libcurl against the fake directory that directory_live.sh starts: each of
// its fixtures and failures as the dialog would hear of them.
#include "net/CurlHttpClient.h"
#include "services/DirectoryClient.h"

#include "support/PeerSetting.h"
#include "support/QtPrinters.h"

#include "Version.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace zelvio;
using namespace std::chrono_literals;

namespace {

// Runs searches and one click count over real HTTP, then checks the parsed pages, the error texts
// and the request lines the server logged. Each search builds its own client pair and spins the Qt
// event loop until the callback has stored a result, so the tests read as if the call were
// synchronous. Hosts and the log path come from named settings. The log is shared between tests
// and read afresh each time, so a check on its newest line must directly follow the request it is
// about.
QByteArray env(const char* name)
{
    return peerSetting(name, "directory_live.sh");
}

// The requests the fake has logged: "path?query<TAB>user agent".
QByteArrayList logged()
{
    QFile log(QString::fromLocal8Bit(env("ZELVIO_DIRECTORY_LOG")));
    EXPECT_TRUE(log.open(QIODevice::ReadOnly));
    return log.readAll().split('\n');
}

// A search through a client of its own, waited for in the test's event loop.
Result<DirectoryPage> search(const DirectoryQuery& query, QByteArray host = env("ZELVIO_DIRECTORY_HOST"),
                             std::chrono::milliseconds timeLimit = 5s)
{
    CurlHttpClient http(timeLimit);
    DirectoryClient directory(http, std::move(host), [](qsizetype) { return 0; });
    std::optional<Result<DirectoryPage>> answer;
    directory.search(query, [&answer](const Result<DirectoryPage>& page) { answer = page; });
    // The wait outlasts the default 5 s limit, so a request that times out arrives as the client's
    // own failure first.
    EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, 15000));
    // Without a callback the result still becomes a failure, so a caller's check of ok() ends the
    // test instead of reading an empty optional.
    return answer.value_or(Failure{QStringLiteral("no answer")});
}

// The offset counts stations, not pages: with 100 to a page, the third page starts at 200.
DirectoryQuery named(const char* name, int offset = 0)
{
    DirectoryQuery query;
    query.name = QString::fromUtf8(name);
    query.offset = offset;
    return query;
}

TEST(DirectoryLive, AnEmptyResultIsAnEmptyPage)
{
    const Result<DirectoryPage> page = search(named("prazdne"));
    ASSERT_TRUE(page.ok()) << page.error().text.toStdString();
    EXPECT_TRUE(page->stations.empty());
    EXPECT_FALSE(page->more);
}

TEST(DirectoryLive, ManyResultsComeAPageAtATimeMostClickedFirst)
{
    const Result<DirectoryPage> first = search(named("mnoho"));
    ASSERT_TRUE(first.ok()) << first.error().text.toStdString();
    ASSERT_EQ(first->stations.size(), 100u);
    EXPECT_TRUE(first->more);
    // Equal click counts pass; only a station with more clicks than the one before it breaks the
    // order.
    EXPECT_TRUE(std::is_sorted(first->stations.begin(), first->stations.end(),
                               [](const auto& a, const auto& b) { return a.clickCount > b.clickCount; }));
    EXPECT_EQ(logged().at(logged().size() - 2), // the last line, before the end of the file
              "/json/stations/search?name=mnoho&order=clickcount&reverse=true&hidebroken=true&limit=100&offset=0\t"
              "Zelvio/" ZELVIO_VERSION);

    const Result<DirectoryPage> second = search(named("mnoho", 100));
    const Result<DirectoryPage> last = search(named("mnoho", 200));
    ASSERT_TRUE(second.ok() && last.ok());
    EXPECT_TRUE(second->more);
    EXPECT_EQ(last->stations.size(), 50u);
    EXPECT_FALSE(last->more);
    QStringList uuids;
    for (const auto* page : {&*first, &*second, &*last}) {
        for (const DirectoryStation& station : page->stations)
            uuids.append(station.uuid);
    }
    // The pages hold 100 + 100 + 50 stations. A station repeated across pages would leave fewer
    // than 250 here.
    uuids.removeDuplicates();
    EXPECT_EQ(uuids.size(), 250);
}

TEST(DirectoryLive, CzechAndBrokenNamesArriveCleanedAndPlaylistAddressesWhole)
{
    const Result<DirectoryPage> page = search(named("cesky"));
    ASSERT_TRUE(page.ok()) << page.error().text.toStdString();
    ASSERT_EQ(page->stations.size(), 2u); // the third one's address holds a NUL
    EXPECT_EQ(page->stations[0].name, QStringLiteral("Český rozhlas Radiožurnal"));
    EXPECT_EQ(page->stations[0].url, u"http://cro.example/radiozurnal.pls");
    EXPECT_EQ(page->stations[0].tags, QStringLiteral("zprávy,mluvené slovo"));
    // U+FFFD is Unicode's replacement character: it marks each spot that could not be decoded,
    // while the rest of the name survives.
    EXPECT_EQ(page->stations[1].name, QStringLiteral("R\uFFFDdio \uFFFDesko"));
    EXPECT_EQ(page->stations[1].url, u"https://hls.example/live/index.m3u8");
    EXPECT_EQ(page->stations[1].codec, u"AAC");
}

TEST(DirectoryLive, EachFailureIsOneLine)
{
    struct Case
    {
        const char* name;
        QByteArray host;
        const char* line;
    };
    const QByteArray fake = env("ZELVIO_DIRECTORY_HOST");
    // The last case reuses a name that succeeds on the fake, so only the refused host can make it
    // fail.
    const Case cases[] = {
        {"chyba", fake, "Adresář rádií neodpovídá (chyba serveru 500)"},
        {"ticho", fake, "Adresář rádií neodpověděl včas"},
        {"obri", fake, "Odpověď adresáře rádií je příliš velká"},
        {"smycka", fake, "Adresář rádií přesměrovává stále dokola"},
        {"prazdne", env("ZELVIO_REFUSED_HOST"), "Adresář rádií je nedostupný"},
    };
    for (const Case& c : cases) {
        const Result<DirectoryPage> page = search(named(c.name), c.host, 1s); // the fake's silence is longer
        ASSERT_FALSE(page.ok()) << c.name;
        EXPECT_EQ(page.error().text, QString::fromUtf8(c.line)) << c.name;
    }
}

TEST(DirectoryLive, APlayedResultIsCountedAsAClick)
{
    CurlHttpClient http;
    DirectoryClient directory(http, env("ZELVIO_DIRECTORY_HOST"), [](qsizetype) { return 0; });
    // No callback reports the outcome, so the log is the only evidence. Both clients must stay
    // alive while it is polled.
    directory.countClick(QStringLiteral("c2a1f0de-0001-4000-8000-000000000001"));
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return logged().contains("/json/url/c2a1f0de-0001-4000-8000-000000000001\tZelvio/" ZELVIO_VERSION); },
        5000));
}

} // namespace
