/*
 * Checks the functions that build request targets for the radio directory and read its JSON
 * answers; no request is sent. Searches and clicks are compared as finished targets, with the
 * values percent-encoded or refused. Station tests start from one good entry, kGood, and let
 * pageWith override single keys, so a case shows only what differs. The rule behind most cases is
 * that a bad field is defaulted, a bad entry is left out, and only an answer that is no array
 * fails as a whole.
 */
#include "services/DirectoryApi.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace zelvio;

namespace {

// Holds the keys without the braces, so that callers can append more. url and url_resolved differ
// on purpose: a test can tell which of the two was taken.
const QByteArray kGood = R"("stationuuid": "96202f73-0601-11e8-ae97-52543be04c81", "name": "Radio 1",
    "url": "http://stream.example/live.pls", "url_resolved": "http://stream.example:8000/live", "homepage":
    "https://radio.example/", "tags": "rock,pop", "countrycode": "CZ", "codec": "MP3", "bitrate": 128,
    "clickcount": 42, "lastcheckok": 1)";

// A page of one entry: the good one with `change` appended, which overrides its keys as JSON objects keep the last.
Result<DirectoryPage> pageWith(const QByteArray& change)
{
    // The comma is added only with a change, since JSON allows none before the closing brace.
    return parseDirectoryPage("[{" + kGood + (change.isEmpty() ? "" : ", " + change) + "}]");
}

TEST(DirectoryApi, TheSearchTargetEncodesEveryValueAndLeavesOutEmptyFields)
{
    struct Case
    {
        const char* what;
        DirectoryQuery query;
        QByteArray target;
    };
    // The end shared by the cases that ask for working stations from the first page. The case with
    // other settings spells its end out: including broken ones turns hidebroken to false, and the
    // offset becomes 200.
    const QByteArray tail = "order=clickcount&reverse=true&hidebroken=true&limit=100&offset=0";
    // Reserved characters have to be encoded or they would change the query: a raw & would start a
    // new key and a raw # would end the target. So "100%+" becomes 100%25%2B, and a tag with
    // &limit=5 stays one value. A field of blanks only is left out like an empty one.
    const Case cases[] = {
        {"nothing asked", {}, "/json/stations/search?" + tail},
        {"every field",
         {"Jazz", "CZ", "rock", "MP3", false, 0},
         "/json/stations/search?name=Jazz&countrycode=CZ&tag=rock&codec=MP3&" + tail},
        {"a name that would break the query",
         {"Rock & Roll #1 100%+", {}, {}, {}, false, 0},
         "/json/stations/search?name=Rock%20%26%20Roll%20%231%20100%25%2B&" + tail},
        {"Czech letters as UTF-8",
         {QStringLiteral("Český rozhlas Dvojka"), {}, {}, {}, false, 0},
         "/json/stations/search?name=%C4%8Cesk%C3%BD%20rozhlas%20Dvojka&" + tail},
        {"blanks only", {"  ", " ", "", "", false, 0}, "/json/stations/search?" + tail},
        {"broken ones too, a later page",
         {"x", {}, {}, {}, true, 200},
         "/json/stations/search?name=x&order=clickcount&reverse=true&hidebroken=false&limit=100&offset=200"},
        {"a key smuggled into a tag",
         {{}, {}, "a=b&limit=5", {}, false, 0},
         "/json/stations/search?tag=a%3Db%26limit%3D5&" + tail},
    };
    for (const Case& c : cases)
        EXPECT_EQ(directorySearchTarget(c.query), c.target) << c.what;
}

TEST(DirectoryApi, AClickIsCountedOnlyForAUuid)
{
    // Hex digits of either case are accepted, and the E is passed on as it was given.
    EXPECT_EQ(directoryClickTarget(QStringLiteral("96202f73-0601-11E8-ae97-52543be04c81")),
              QByteArray("/json/url/96202f73-0601-11E8-ae97-52543be04c81"));
    // These would alter the path or add a query if they were put into the target, or are simply no
    // UUID; each gives nullopt instead of a target.
    for (const char* bad : {"", "../servers", "abc/def", "12 34", "ab?c=1", "ábc"})
        EXPECT_EQ(directoryClickTarget(QString::fromUtf8(bad)), std::nullopt) << bad;
}

TEST(DirectoryApi, AGoodEntryIsReadWhole)
{
    const Result<DirectoryPage> page = pageWith({});
    ASSERT_TRUE(page.ok());
    ASSERT_EQ(page->stations.size(), 1u);
    const DirectoryStation& s = page->stations[0];
    EXPECT_EQ(s.uuid, u"96202f73-0601-11e8-ae97-52543be04c81");
    EXPECT_EQ(s.name, u"Radio 1");
    EXPECT_EQ(s.url, u"http://stream.example:8000/live"); // the resolved address before the playlist
    EXPECT_EQ(s.homepage, u"https://radio.example/");
    EXPECT_EQ(s.tags, u"rock,pop");
    EXPECT_EQ(s.countryCode, u"CZ");
    EXPECT_EQ(s.codec, u"MP3");
    EXPECT_EQ(s.bitrate, 128);
    EXPECT_EQ(s.clickCount, 42);
    EXPECT_TRUE(s.lastCheckOk);
    // One entry is fewer than the 100 asked for, so no further page is expected.
    EXPECT_FALSE(page->more);
}

TEST(DirectoryApi, AnEntryWithoutAUsableUuidOrAddressIsLeftOut)
{
    // The address cases override both url and url_resolved, because a good one left in place would
    // be used instead of the bad one and the entry would stay.
    const char* cases[] = {
        R"("stationuuid": null)",
        R"("stationuuid": 5)",
        R"("stationuuid": "")",
        R"("stationuuid": "not a uuid")",
        R"("url": "", "url_resolved": "")",
        R"("url": "ftp://x.example/a", "url_resolved": "file:///etc/passwd")",
        R"("url": "http://x.example/a\u0000b", "url_resolved": null)",
        R"("url": "http://x.example/a\r\nHost: y", "url_resolved": 7)",
        R"("url": "http://x.example/a b", "url_resolved": "javascript:go")",
        R"("url": "http:///nohost", "url_resolved": "stream.example/live")",
    };
    for (const char* change : cases) {
        const Result<DirectoryPage> page = pageWith(change);
        // The page itself must still be readable: a bad entry costs that entry, not the answer.
        ASSERT_TRUE(page.ok()) << change;
        EXPECT_TRUE(page->stations.empty()) << change;
    }
}

TEST(DirectoryApi, FieldsOfAWrongTypeOrFormAreDefaultedAndTextsCleaned)
{
    struct Case
    {
        const char* change;
        std::function<bool(const DirectoryStation&)> holds;
    };
    const QString longName(10 * 1024, u'x');
    // An unusable url_resolved falls back to url. Numbers sent as text, below zero or too large
    // become 0, while a lastcheckok of the wrong type counts as true. In names a run of line
    // breaks, tabs or control characters becomes one blank, so U+0007 followed by U+2028 gives a
    // single one; markup is kept as plain text.
    const Case cases[] = {
        {R"("url_resolved": "rtsp://x.example/")", [](auto& s) { return s.url == u"http://stream.example/live.pls"; }},
        {R"("url_resolved": "HTTPS://x.example/a?b=1&c=%20")",
         [](auto& s) { return s.url == u"HTTPS://x.example/a?b=1&c=%20"; }},
        {R"("name": ["Radio"], "tags": {}, "codec": 3)",
         [](auto& s) { return s.name.isEmpty() && s.tags.isEmpty() && s.codec.isEmpty(); }},
        {R"("name": "  Line\none\ttwo\u0007\u2028three  ")", [](auto& s) { return s.name == u"Line one two three"; }},
        {R"("name": "<b>Radio</b> &amp;")", [](auto& s) { return s.name == u"<b>Radio</b> &amp;"; }},
        {R"("bitrate": "128", "clickcount": -5)", [](auto& s) { return s.bitrate == 0 && s.clickCount == 0; }},
        {R"("bitrate": 1e300, "clickcount": 1e300)", [](auto& s) { return s.bitrate == 0 && s.clickCount == 0; }},
        {R"("countrycode": "Czechia")", [](auto& s) { return s.countryCode.isEmpty(); }},
        {R"("countrycode": "sk")", [](auto& s) { return s.countryCode == u"SK"; }},
        {R"("homepage": "javascript:go")", [](auto& s) { return s.homepage.isEmpty(); }},
        {R"("lastcheckok": 0)", [](auto& s) { return !s.lastCheckOk; }},
        {R"("lastcheckok": false)", [](auto& s) { return !s.lastCheckOk; }},
        {R"("lastcheckok": "yes")", [](auto& s) { return s.lastCheckOk; }},
        {R"("name": "🎵🎵🎵")", [](auto& s) { return s.name == QString::fromUtf8("🎵🎵🎵"); }},
    };
    for (const Case& c : cases) {
        const Result<DirectoryPage> page = pageWith(c.change);
        ASSERT_TRUE(page.ok()) << c.change;
        // An ASSERT, since the check below reads the first station.
        ASSERT_EQ(page->stations.size(), 1u) << c.change;
        EXPECT_TRUE(c.holds(page->stations[0])) << c.change << " gave " << page->stations[0].name.toStdString();
    }

    // The raw strings on both sides supply the key and the quotation marks around the 10,240
    // letters.
    const Result<DirectoryPage> huge = pageWith(R"("name": ")" + longName.toLatin1() + R"(")");
    ASSERT_TRUE(huge.ok());
    // A name that is too long is cut to 200 UTF-16 units; the entry is kept.
    EXPECT_EQ(huge->stations.at(0).name.size(), 200);
    // Cut where a surrogate pair would be halved: the pair goes whole.
    const QString emoji = QString(199, u'a') + QString::fromUtf8("🎵");
    // 199 letters and a surrogate pair make 201 units. A cut at 200 would keep half of the pair,
    // so the name ends at 199.
    const Result<DirectoryPage> pair = pageWith(R"("name": ")" + emoji.toUtf8() + R"(")");
    ASSERT_TRUE(pair.ok());
    EXPECT_EQ(pair->stations.at(0).name, QString(199, u'a'));
}

TEST(DirectoryApi, BytesThatAreNoUtf8BecomeReplacementCharacters)
{
    // The literal is split after each \x escape because such an escape takes in the hex digits
    // that follow, and the d and e of the name would count as such.
    const Result<DirectoryPage> page = pageWith("\"name\": \"R\xE1"
                                                "dio \xC8"
                                                "esko\"");
    ASSERT_TRUE(page.ok());
    ASSERT_EQ(page->stations.size(), 1u);
    EXPECT_EQ(page->stations[0].name, QString::fromUtf8("R\uFFFDdio \uFFFDesko"));
}

TEST(DirectoryApi, AnAnswerThatIsNoArrayCannotBeRead)
{
    // Besides empty, cut-off and foreign answers, this has valid JSON that is no array and a
    // nesting of 1000 brackets. The same error text is expected for each.
    for (const QByteArray& json : {QByteArray(), QByteArray("{}"), QByteArray("[{"), QByteArray("<html>500</html>"),
                                   QByteArray("\"[]\""), QByteArray(1000, '[')}) {
        const Result<DirectoryPage> page = parseDirectoryPage(json);
        ASSERT_FALSE(page.ok()) << json.left(20).toStdString();
        EXPECT_EQ(page.error().text, u"Odpověď adresáře rádií nelze přečíst");
    }
    // Elements that are no objects, and an object without keys, are skipped; the one good entry
    // after them is still read.
    const Result<DirectoryPage> mixed = parseDirectoryPage("[1, \"x\", null, [], {}, {" + kGood + "}]");
    ASSERT_TRUE(mixed.ok());
    EXPECT_EQ(mixed->stations.size(), 1u);
}

TEST(DirectoryApi, AFullPageMeansMoreMayCome)
{
    const auto page = [](int entries, const QByteArray& entry) {
        QByteArrayList list(entries, entry);
        return parseDirectoryPage("[" + list.join(',') + "]");
    };
    // The bound matches the limit=100 of the search target: 99 entries mean the list has ended,
    // 100 that there may be another page.
    EXPECT_FALSE(page(99, "{" + kGood + "}")->more);
    EXPECT_TRUE(page(100, "{" + kGood + "}")->more);
    EXPECT_TRUE(page(100, "{}")->more); // entries left out still fill the page
    EXPECT_TRUE(page(100, "{}")->stations.empty());
}

TEST(DirectoryApi, TheServerListGivesEachUsableNameOnce)
{
    // The first name comes twice with different addresses and is listed once, in the order of
    // first appearance. A name with a slash or an @ is no plain host name and is dropped, and so
    // is the bare string, which is no object.
    const QByteArray json = R"([{"ip": "1.2.3.4", "name": "de1.api.radio-browser.info"},
        {"ip": "::1", "name": "de1.api.radio-browser.info"}, {"ip": "5.6.7.8", "name": "fi1.api.radio-browser.info"},
        {"name": "evil.example/path"}, {"name": "user@host"}, {"name": 5}, {"ip": "9.9.9.9"}, "at1.example", {"name": ""}])";
    EXPECT_EQ(parseDirectoryServers(json),
              (QList<QByteArray>{"de1.api.radio-browser.info", "fi1.api.radio-browser.info"}));
    // A server list that cannot be read gives an empty list rather than an error, unlike a station
    // page.
    EXPECT_TRUE(parseDirectoryServers("not json").isEmpty());
}

} // namespace
