// The dialog "Hledat rádio" driven without widgets: a fake directory, a fake clock and a catalogue in a temporary
// folder.
#include "dialogs/DirectorySearchDialog.h"

#include "catalogue/CatalogueBytes.h"
#include "support/FakeClock.h"
#include "support/FakeDirectorySearch.h"
#include "support/FakeMessageBoxes.h"
#include "support/Modal.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;
using namespace std::chrono_literals;

namespace {

DirectoryStation found(const QString& name, int clicks = 10)
{
    return {
        "uuid-" + name, name, "http://127.0.0.1/" + name, "http://" + name + ".example/", "rock,pop", "CZ", "MP3", 128,
        clicks,         true};
}

// Makes `count` stations numbered from `from`, so a station's name tells its position in the whole
// result list: page(100, 100, true) holds s100 to s199. Clicks fall as the number rises (s0 has
// 1000, s199 has 801). `more` is what lets the logic ask for a further page.
DirectoryPage page(int from, int count, bool more)
{
    DirectoryPage p{{}, more};
    for (int i = from; i < from + count; ++i)
        p.stations.push_back(found(QStringLiteral("s%1").arg(i), 1000 - i));
    return p;
}

QStringList names(const DirectorySearchLogic& logic)
{
    QStringList names;
    for (const DirectoryStation& station : logic.results())
        names << station.name;
    return names;
}

// The logic with its surroundings. `logic` must stay the last member: its constructor takes the
// directory, clock, boxes, a path inside `dir` and a callback that fills `played`, and members are
// built in the order of their declaration.
struct Search
{
    // The Czech locale fixes the starting country, which is why the first query of a test carries
    // CZ whatever machine it runs on.
    Search() { logic.begin(QLocale(QLocale::Czech, QLocale::Czechia)); }

    // Types `text` into the name field one character a time, `gap` between the keys.
    void type(const QString& text, std::chrono::milliseconds gap)
    {
        // Each step sets a longer prefix: "R", "Ro", "Roc", "Rock". The clock also moves after the
        // last key, so on return `gap` has already passed since the final change.
        for (qsizetype i = 1; i <= text.size(); ++i) {
            logic.setName(text.left(i));
            clock.advance(gap);
        }
    }

    TempDir dir;
    FakeDirectorySearch directory;
    FakeClock clock;
    FakeMessageBoxes boxes;
    // Stations handed to the play callback, in order, in the converted form the player would get.
    std::vector<Station> played;
    DirectorySearchLogic logic{directory, clock, boxes, dir.file("kantovar.def"),
                               [this](const Station& station) { played.push_back(station); }};
};

} // namespace

TEST(DirectorySearchLogic, DefaultCountryComesFromTheLocaleOrIsCzech)
{
    // Territories that are regions rather than countries (World, Europe, LatinAmerica) have no
    // country code to filter by and must fall back to CZ, as an unknown territory does.
    const struct
    {
        QLocale::Territory territory;
        QString country;
    } cases[] = {
        {QLocale::Czechia, "CZ"},      {QLocale::Austria, "AT"},       {QLocale::Slovakia, "SK"},
        {QLocale::AnyTerritory, "CZ"}, {QLocale::World, "CZ"},         {QLocale::LatinAmerica, "CZ"},
        {QLocale::Europe, "CZ"},       {QLocale::EuropeanUnion, "CZ"}, {QLocale::OutlyingOceania, "CZ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DirectorySearchLogic::defaultCountry(c.territory), c.country) << c.territory;
    EXPECT_EQ(DirectorySearchLogic::defaultCountry(QLocale(QLocale::German, QLocale::Austria).territory()), "AT");
}

TEST(DirectorySearchLogic, TypingSearchesAfterAPauseAndEnterAtOnce)
{
    Search s;
    // Four keys 399 ms apart take 1596 ms in all, yet nothing may be sent: the pause counts from
    // the last key, not from the first.
    s.type("Rock", 399ms); // every key restarts the pause
    EXPECT_TRUE(s.directory.queries.empty());
    // 399 ms have passed since the last key, so this single millisecond completes the pause of 400
    // ms.
    s.clock.advance(1ms);
    ASSERT_EQ(s.directory.queries.size(), 1u);
    EXPECT_EQ(s.directory.queries[0].name, "Rock");
    EXPECT_EQ(s.directory.queries[0].countryCode, "CZ");
    // A fresh search starts at the first result; later pages are asked for by raising the offset.
    EXPECT_EQ(s.directory.queries[0].offset, 0);
    EXPECT_FALSE(s.directory.queries[0].includeBroken);
    EXPECT_EQ(s.logic.status(), "Hledám…");
    s.clock.advance(2s); // one pause, one search
    EXPECT_EQ(s.directory.queries.size(), 1u);

    s.logic.setTag("jazz");
    s.logic.searchNow(); // Enter does not wait, and the pause it cut short brings no second search
    s.clock.advance(2s);
    ASSERT_EQ(s.directory.queries.size(), 2u);
    EXPECT_EQ(s.directory.queries[1].tag, "jazz");

    // Unlike typed text, these three choices are searched for at once: the clock does not move
    // here, and the number of queries goes from 2 to 5.
    s.logic.setCodec("AAC");
    s.logic.setCountry({}); // "Všechny"
    s.logic.setIncludeBroken(true);
    ASSERT_EQ(s.directory.queries.size(), 5u);
    // The last of the three queries carries all the changes together with the name typed at the
    // start, so each query is built from the whole set of filters and not just from the one that
    // changed.
    EXPECT_EQ(s.directory.queries[4].codec, "AAC");
    EXPECT_EQ(s.directory.queries[4].countryCode, "");
    EXPECT_TRUE(s.directory.queries[4].includeBroken);
    EXPECT_EQ(s.directory.queries[4].name, "Rock");
}

// Both queries stay unanswered at first, then the answers arrive out of order. Only the newest
// query may touch the list or the status.
TEST(DirectorySearchLogic, AnAnswerToAnOlderQueryIsNeverShown)
{
    Search s;
    s.logic.setName("Ra");
    s.logic.searchNow();
    s.logic.setName("Radio");
    s.logic.searchNow();
    ASSERT_EQ(s.directory.queries.size(), 2u);

    // The dropped answer must leave the status alone too, because "Radio" is still being waited
    // for.
    s.directory.answer(0, page(0, 2, false)); // on its way before "Radio" was asked for
    EXPECT_TRUE(s.logic.results().empty());
    EXPECT_EQ(s.logic.status(), "Hledám…");
    s.directory.answer(1, page(5, 1, false));
    // A failure of the outdated query is ignored just like its results: s5 stays listed and the
    // status stays empty.
    s.directory.answer(0, Failure{"Server neodpovídá."}); // late, after the latest
    EXPECT_EQ(names(s.logic), (QStringList{"s5"}));
    EXPECT_EQ(s.logic.status(), "");
}

TEST(DirectorySearchLogic, ScrollingToTheEndAppendsTheNextPageWhileThereIsMore)
{
    Search s;
    // Collects the index of the first new row for each page that arrives. A view can add rows from
    // that index on instead of rebuilding the whole list.
    std::vector<int> appendedAt;
    QObject::connect(&s.logic, &DirectorySearchLogic::appended, [&](int first) { appendedAt.push_back(first); });
    s.logic.setName("s");
    s.logic.searchNow();
    s.directory.answer(page(0, 100, true));
    s.logic.fetchMore();
    s.logic.fetchMore(); // the page is on its way: no second request
    ASSERT_EQ(s.directory.queries.size(), 2u);
    // The offset equals the number of results already held, and the name filter is repeated, so
    // the second page continues the same search.
    EXPECT_EQ(s.directory.queries[1].offset, 100);
    EXPECT_EQ(s.directory.queries[1].name, "s");
    s.directory.answer(page(100, 100, true));
    s.logic.fetchMore();
    s.directory.answer(page(200, 50, false));
    s.logic.fetchMore(); // the last page was not full
    // The third page came with `more` false, so the last fetchMore() sent nothing.
    EXPECT_EQ(s.directory.queries.size(), 3u);
    EXPECT_EQ(s.directory.queries[2].offset, 200);
    // 100 + 100 + 50 stations, with positions counted from zero: the last one is s249 at index
    // 249. Pages were appended in order with no gaps or repeats.
    ASSERT_EQ(s.logic.results().size(), 250u);
    EXPECT_EQ(s.logic.results()[249].name, "s249");
    EXPECT_EQ(appendedAt, (std::vector<int>{0, 100, 200}));

    // A new search starts the list afresh; a page of the old one that still comes is dropped.
    s.logic.setName("t");
    s.logic.searchNow();
    s.directory.answer(1, page(100, 100, true));
    // The list is already empty before the answer for "t" comes, and the page for "s" does not
    // refill it.
    EXPECT_TRUE(s.logic.results().empty());
}

TEST(DirectorySearchLogic, StatusSaysSearchingNothingFoundOrTheFailuresFirstLine)
{
    // An empty page is a successful answer but gets a text of its own, while a page with results
    // clears the status. Of a failure message, the part up to the first line break is shown.
    const struct
    {
        Result<DirectoryPage> answer;
        QString status;
    } cases[] = {
        {DirectoryPage{}, "Nic nenalezeno"},
        {page(0, 1, false), ""},
        {Failure{"Adresář rádií odpověděl chybou 500.\nPodrobnosti: Internal Server Error"},
         "Adresář rádií odpověděl chybou 500."},
        {Failure{"Adresář rádií neodpověděl do 10 s."}, "Adresář rádií neodpověděl do 10 s."},
    };
    for (const auto& c : cases) {
        Search s;
        // No filter has been typed here; a search without a name is still sent.
        s.logic.searchNow();
        EXPECT_EQ(s.logic.status(), "Hledám…");
        s.directory.answer(c.answer);
        EXPECT_EQ(s.logic.status(), c.status);
    }
}

TEST(DirectorySearchLogic, RowsShowBitRateAndPopularity)
{
    DirectoryStation unknownRate = found("Radio <b>Zlín</b>", 4321);
    // A bit rate of 0 stands for unknown and gives an empty cell rather than "0 kbps".
    unknownRate.bitrate = 0;
    const DirectoryRow known = DirectorySearchLogic::rowOf(found("Beta", 7));
    const DirectoryRow unknown = DirectorySearchLogic::rowOf(unknownRate);
    EXPECT_EQ(known.bitrate, "128 kbps");
    // Popularity is the click count written as plain digits, without grouping: 4321 stays "4321".
    EXPECT_EQ(known.popularity, "7");
    EXPECT_EQ(known.country, "CZ");
    EXPECT_EQ(known.codec, "MP3");
    // The row keeps markup characters as they came; showing them literally is left to the view.
    EXPECT_EQ(unknown.name, "Radio <b>Zlín</b>");
    EXPECT_EQ(unknown.bitrate, "");
    EXPECT_EQ(unknown.popularity, "4321");
}

TEST(DirectorySearchLogic, PlayingAResultPlaysItAsIsAndCountsTheClick)
{
    Search s;
    s.logic.searchNow();
    // This station has a name outside Windows-1250 and an accented letter in its address, so both
    // conversions on the way to the player are exercised.
    DirectoryStation cyrillic = found(QStringLiteral("Радио Рок"));
    cyrillic.url = "http://127.0.0.1:8000/rádio.m3u8";
    cyrillic.codec = "AAC";
    DirectoryStation czech = found(QStringLiteral("Český rozhlas"));
    czech.url = "http://127.0.0.1/cro.pls";
    s.directory.answer(DirectoryPage{{czech, cyrillic}, false});

    s.logic.play(0);
    s.logic.play(1);
    // Two results give rows 0 and 1. Row 2 must neither reach the player nor count as a click.
    s.logic.play(2); // no such row
    ASSERT_EQ(s.played.size(), 2u);
    EXPECT_EQ(s.played[0], (Station{cp1250("Český rozhlas"), "128 kbps MP3", "rock,pop", "http://127.0.0.1/cro.pls"}));
    // Each Cyrillic letter becomes a question mark, five and three around the space, and playing
    // goes on regardless. The á in the address is percent-encoded from its two UTF-8 bytes as
    // %C3%A1.
    EXPECT_EQ(s.played[1], (Station{"????? ???", "128 kbps AAC", "rock,pop", "http://127.0.0.1:8000/r%C3%A1dio.m3u8"}));
    // Clicks are reported under the directory's own identifier, which keeps its full Unicode text
    // even where the played name lost letters.
    EXPECT_EQ(s.directory.clicks, (QStringList{"uuid-Český rozhlas", QStringLiteral("uuid-Радио Рок")}));
    EXPECT_FALSE(QFile::exists(s.dir.file("kantovar.def"))); // a preview adds nothing
}

// Playing tolerates a lossy name, but adding does not: what the catalogue cannot hold exactly is
// refused. Each case starts from a catalogue with the single station Alfa and states the exact
// bytes expected afterwards.
TEST(DirectorySearchLogic, AddingWritesTheCatalogueOrRefusesWithAMessageAndWritesNothing)
{
    // The starting catalogue, which is also the expected one in each refused case, so a partial
    // write would show up as a difference.
    const QByteArray alfa = "[Alfa]\r\nType=Pop\r\nCount=1\r\n" + qualityLines(1, "64", "http://a/64");
    DirectoryStation czech = found(QStringLiteral("Český rozhlas"));
    czech.url = "http://127.0.0.1:8000/cro.m3u8";
    czech.codec = "AAC";
    czech.tags = QStringLiteral("zprávy,mluvené slovo");
    // Matches Alfa despite the capitals, so no second section appears: Count goes from 1 to 2 and
    // the address becomes quality 2. With the rate unknown, that quality is labelled "0 MP3".
    DirectoryStation sameName = found("ALFA");
    sameName.bitrate = 0;
    // The name is new but the address is the one Alfa already has; a duplicate is found by address
    // alone.
    DirectoryStation knownAddress = found("Gama");
    knownAddress.url = "http://a/64";
    // A closing bracket ends the section header "[name]", so such a name could not be read back.
    DirectoryStation bracket = found("Beta]");
    const QString unstorable =
        QStringLiteral("Rádio nelze přidat: %1 obsahuje znaky, které seznam rádií neumí uložit.");
    DirectoryStation cyrillicName = found(QStringLiteral("Радио"));
    DirectoryStation cyrillicTag = found("Delta");
    cyrillicTag.tags = QStringLiteral("рок");
    // The catalogue holds one value per line, so a line break inside an address would split the
    // entry.
    DirectoryStation controlUrl = found("Epsilon");
    controlUrl.url = "http://e/\n";

    const struct
    {
        const char* what;
        DirectoryStation station;
        // The station that gets the result as a further quality. When empty, the result's own name
        // decides between a new section and an existing one.
        std::optional<QByteArray> qualityOf;
        QByteArray catalogue; // afterwards
        QList<Message> boxes;
    } cases[] = {
        {"a new station",
         czech,
         {},
         alfa + cp1250("[Český rozhlas]\r\n") + selLine(cp1250("Český rozhlas"))
             + cp1250("Type=zprávy,mluvené slovo\r\n")
             + cp1250("Country=CZ\r\nWWWUrl=http://Český rozhlas.example/\r\n")
             + qualityLines(1, "128 AAC", "http://127.0.0.1:8000/cro.m3u8") + "Count=1\r\n",
         {}},
        {"a further quality of the station of its name, in any case",
         sameName,
         {},
         "[Alfa]\r\nType=Pop\r\nCount=2\r\n" + qualityLines(1, "64", "http://a/64")
             + qualityLines(2, "0 MP3", "http://127.0.0.1/ALFA"),
         {}},
        {"a further quality of the selected station",
         found("Beta"),
         QByteArray("Alfa"),
         "[Alfa]\r\nType=Pop\r\nCount=2\r\n" + qualityLines(1, "64", "http://a/64")
             + qualityLines(2, "128 MP3", "http://127.0.0.1/Beta"),
         {}},
        {"an address listed already",
         knownAddress,
         {},
         alfa,
         {warningMessage("Adresa http://a/64 už v seznamu rádií je.")}},
        {"a name Windows-1250 cannot hold", cyrillicName, {}, alfa, {warningMessage(unstorable.arg("název"))}},
        {"a tag Windows-1250 cannot hold", cyrillicTag, {}, alfa, {warningMessage(unstorable.arg("žánr"))}},
        {"an address with a line break", controlUrl, {}, alfa, {warningMessage(unstorable.arg("adresa"))}},
        {"a name no section can hold",
         bracket,
         {},
         alfa,
         {warningMessage(
             QStringLiteral("Rádio \"Beta]\" nelze přidat: seznam rádií neumí uložit jeho název nebo adresu."))}},
    };
    for (const auto& c : cases) {
        Search s;
        // Each Search has its own temporary folder, so no case sees what an earlier one added.
        s.dir.write("kantovar.def", alfa);
        s.logic.searchNow();
        s.directory.answer(DirectoryPage{{c.station}, false});
        // The return value must be true exactly when no message is expected, which ties success
        // and silence together across all the cases.
        EXPECT_EQ(s.logic.addToCatalogue(0, c.qualityOf), c.boxes.isEmpty()) << c.what;
        EXPECT_EQ(s.dir.read("kantovar.def"), c.catalogue) << c.what;
        EXPECT_EQ(s.boxes.shown, c.boxes) << c.what;
    }
}

TEST(DirectorySearchDialog, ShowsResultsAsPlainTextAndItsButtonsHaveTheirMnemonics)
{
    TempDir dir;
    FakeDirectorySearch directory;
    FakeClock clock;
    FakeMessageBoxes boxes;
    std::vector<Station> played;
    DirectorySearchDialog dialog(nullptr, directory, clock, boxes, dir.file("kantovar.def"),
                                 [&](const Station& station) { played.push_back(station); });
    bool added = true;
    // The argument names the station the result may be added to as a further quality; it shows up
    // in the text of the check box below.
    whileModal([&] { added = dialog.run(QByteArray("Rock & Pop")); },
               [&](QWidget& shown) {
                   auto* name = child<QLineEdit>(shown, "nameLineEdit");
                   // Typing must work right after opening, without a click into the field first.
                   ASSERT_EQ(shown.focusWidget(), name);
                   QTest::keyClicks(name, "Zl");
                   // The fake clock never advances in this test, so the pause after typing cannot
                   // run out and the single query must come from Return. Return must not close the
                   // dialog either.
                   QTest::keyClick(name, Qt::Key_Return);
                   ASSERT_EQ(directory.queries.size(), 1u);
                   EXPECT_EQ(directory.queries[0].name, "Zl");
                   EXPECT_EQ(child<QLabel>(shown, "statusLabel")->text(), "Hledám…");

                   // Tags and an entity in the name and codec would change or vanish if a widget
                   // took them for rich text.
                   DirectoryStation markup = found("<b>Radio</b> &amp; Zlín", 5);
                   markup.codec = "<i>AAC</i>";
                   directory.answer(DirectoryPage{{markup}, false});
                   auto* list = child<QTreeWidget>(shown, "resultsTreeWidget");
                   ASSERT_EQ(list->topLevelItemCount(), 1);
                   EXPECT_EQ(list->topLevelItem(0)->text(0), "<b>Radio</b> &amp; Zlín");
                   EXPECT_EQ(list->topLevelItem(0)->text(2), "<i>AAC</i>");
                   EXPECT_EQ(list->topLevelItem(0)->text(3), "128 kbps");
                   EXPECT_EQ(child<QLabel>(shown, "statusLabel")->textFormat(), Qt::PlainText);
                   // The ampersand of "Rock & Pop" is doubled because Qt reads a single one as the
                   // mark of a mnemonic; the single one before "valitu" is such a mark.
                   EXPECT_EQ(child<QCheckBox>(shown, "asQualityCheckBox")->text(),
                             "Přidat jako další k&valitu rádia „Rock && Pop“");

                   EXPECT_EQ(child<QPushButton>(shown, "playButton")->text(), "&Přehrát");
                   EXPECT_EQ(child<QPushButton>(shown, "addButton")->text(), "Přidat do &katalogu");
                   EXPECT_EQ(child<QPushButton>(shown, "closeButton")->text(), "&Zavřít");
                   // The test selects no row itself; the buttons still act on the one result
                   // listed.
                   child<QPushButton>(shown, "playButton")->click();
                   ASSERT_EQ(played.size(), 1u);
                   EXPECT_EQ(played[0].name, cp1250("<b>Radio</b> &amp; Zlín"));
                   child<QPushButton>(shown, "addButton")->click();
                   EXPECT_TRUE(boxes.shown.isEmpty());
               });
    EXPECT_TRUE(added);
    // The box for a further quality was left unticked, so the station got a section of its own, in
    // a catalogue that did not exist before.
    EXPECT_TRUE(dir.read("kantovar.def").startsWith(cp1250("[<b>Radio</b> &amp; Zlín]\r\n")));
}
