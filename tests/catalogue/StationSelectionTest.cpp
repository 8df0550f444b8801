/*
 * Drives the logic of the station selection dialog without a window, over a real catalogue file in
 * a temporary folder, with fakes for message boxes, web addresses and the add dialog. A test
 * usually loads the list, selects a station or quality, and then presses one of the buttons. It
 * checks the panel, the boxes shown, the catalogue and settings files, and the station chosen for
 * playing. That choice needs accept() and is read after close(); a new load() forgets it.
 */
#include "catalogue/StationSelectionLogic.h"

#include "catalogue/CatalogueBytes.h"
#include "settings/IniFile.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeUrlOpener.h"
#include "support/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// Kept in the catalogue's code page, so it has to go through fromCp1250 before it is compared with
// the text of a box.
const QByteArray kNoStationText = cp1250("CHYBA: Nemohu najít soubor kantovar.def!");

// The selection dialog's logic over a catalogue in a temporary program folder.
struct Selection
{
    // A null array means no catalogue file at all, which differs from a file without any section.
    explicit Selection(const QByteArray& catalogue)
    {
        if (!catalogue.isNull())
            dir.write("kantovar.def", catalogue);
    }

    [[nodiscard]] QByteArray settings() const { return dir.read("kantovar.ini"); }
    [[nodiscard]] const Station& inView() const { return logic.stationInView(); }

    TempDir dir;
    FakeMessageBoxes boxes;
    FakeUrlOpener urlOpener;
    // Records what the add dialog was opened with: a station name, or no value when the list had
    // none selected.
    QList<std::optional<QByteArray>> addDialogShownFor;
    std::function<std::optional<QByteArray>()> addDialog = [] { return std::nullopt; };
    // The callback looks up addDialog at each call, so a test can replace it after the logic is
    // built. It holds a pointer to this object, which therefore must not be copied or moved. The
    // logic comes last, after the folder and the fakes it is built from.
    StationSelectionLogic logic{dir.path(), boxes, urlOpener, [this](const std::optional<QByteArray>& station) {
                                    addDialogShownFor.append(station);
                                    return addDialog();
                                }};
};

// Beta stands before Alfa in the file but after it in the list, so row 1 is Beta and a mix-up of
// file order and list order shows at once.
const QByteArray kTwoStations = "[Beta]\r\nType=Rock\r\nCount=2\r\nQuality_1=64\r\nURL_1=" + scrambled("http://b/64")
    + "\r\nQuality_2=128\r\nURL_2=" + scrambled("http://b/128")
    + "\r\n[Alfa]\r\nType=Pop\r\nCount=1\r\nQuality_1=32\r\nURL_1=" + scrambled("http://a/32") + "\r\n";

TEST(StationSelection, ListsStationsInCzechOrderWithoutRegardToCase)
{
    Selection s(cp1250("[chata]\r\n[Cesta]\r\n[hrad]\r\n[česko]\r\n[Alfa]\r\n[beta]\r\n[Ďas]\r\n[dub]\r\n"));
    s.logic.load();
    // In Czech "ch" is a letter after "h", so chata follows hrad, and č comes after c, so česko
    // follows Cesta. Ď differs from d just as a tie-break, so Ďas goes before dub by its second
    // letter.
    const QList<QByteArray> expected{"Alfa", "beta", "Cesta", cp1250("česko"), cp1250("Ďas"), "dub", "hrad", "chata"};
    EXPECT_EQ(s.logic.stations(), expected);
    EXPECT_EQ(s.logic.stationRow(), 0);
    EXPECT_EQ(s.logic.info().name, "Alfa");
    EXPECT_TRUE(s.boxes.shown.isEmpty());
}

// The qualities a station lists, and what the first of them hands over.
TEST(StationSelection, ListsQualitiesByTheCatalogueRules)
{
    // Pair 2 is missing on purpose, so a list that reaches 3 shows whether the gap is kept as a
    // row or closed up.
    const QByteArray pairs = "Quality_1=64\r\nURL_1=" + scrambled("http://one")
        + "\r\nQuality_3=256\r\nURL_3=" + scrambled("http://three") + "\r\n";
    // The longest list expected: the pairs 1 and 3 with the gap between them, then "0 kbps" up to
    // kMaxQualities. A Count of 2147483647, the most a qint32 holds, must be cut to that instead
    // of filling memory.
    QList<QByteArray> most{"64 kbps", "0 kbps", "256 kbps"};
    while (most.size() < Catalogue::kMaxQualities)
        most.append("0 kbps");
    const struct
    {
        const char* what;
        QByteArray keys;
        QList<QByteArray> qualities;
        QByteArray firstUrl;
    } cases[] = {
        {"Count 0 lists nothing", "Count=0\r\n" + pairs, {}, ""},
        {"no Count lists nothing", pairs, {}, ""},
        {"a Count that is no number lists nothing", "Count=two\r\n" + pairs, {}, ""},
        {"pairs above Count are ignored", "Count=1\r\n" + pairs, {"64 kbps"}, "http://one"},
        {"a missing pair up to Count lists as 0 kbps", "Count=2\r\n" + pairs, {"64 kbps", "0 kbps"}, "http://one"},
        {"a missing first pair", "Count=1\r\nQuality_2=8\r\n", {"0 kbps"}, ""},
        {"the largest Count lists the most a station has", "Count=2147483647\r\n" + pairs, most, "http://one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Selection s("[Radio]\r\n" + c.keys);
        s.logic.load();
        EXPECT_EQ(s.logic.qualities(), c.qualities);
        // With no quality there is no row, shown by -1, while the panel still gives "0 kbps" in
        // place of an empty text.
        EXPECT_EQ(s.logic.qualityRow(), c.qualities.isEmpty() ? -1 : 0);
        EXPECT_EQ(s.logic.info().quality, c.qualities.isEmpty() ? "0 kbps" : c.qualities.front());
        EXPECT_EQ(s.inView().url, c.firstUrl);
    }
}

TEST(StationSelection, AMissingPairHandsOverNoAddress)
{
    // URL_3 lies past Count, and pair 2 does not exist. Row 1 must give an empty address and not
    // borrow one from either neighbour.
    Selection s("[Radio]\r\nCount=2\r\nQuality_1=64\r\nURL_1=" + scrambled("http://one")
                + "\r\nURL_3=" + scrambled("http://three") + "\r\n");
    s.logic.load();
    s.logic.chooseQuality(1);
    EXPECT_EQ(s.logic.info().quality, "0 kbps");
    EXPECT_EQ(s.inView().url, "");
    EXPECT_EQ(s.inView().quality, "0 kbps");
}

TEST(StationSelection, ShowsAntennaAndInternetAsYesUnlessExactlyZero)
{
    // Just a value of 0 means no, so a missing key, an empty value, "00" and "no" all count as
    // yes. Blanks and quotes around the value are taken off when it is read, which makes the last
    // case a plain 0 twice.
    const struct
    {
        QByteArray keys;
        QByteArray antenna;
        QByteArray internet;
    } cases[] = {
        {"", "ANO", "ANO"},
        {"Antenna=0\r\nInternet=1\r\n", "NE", "ANO"},
        {"Antenna=\r\nInternet=0\r\n", "ANO", "NE"},
        {"Antenna=00\r\nInternet=no\r\n", "ANO", "ANO"},
        {"Antenna= 0 \r\nInternet=\"0\"\r\n", "NE", "NE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.constData());
        Selection s("[Radio]\r\nType=x\r\n" + c.keys);
        s.logic.load();
        EXPECT_EQ(s.logic.info().antenna, c.antenna);
        EXPECT_EQ(s.logic.info().internet, c.internet);
    }
}

TEST(StationSelection, ShowsWhatTheCatalogueSaysOfTheStation)
{
    // The description holds a backslash and the letter n as two characters in the file, since a
    // value cannot run over a line end. The panel is to show them as a real line break.
    Selection s(cp1250("[Rádio Č]\r\nType=Pop\r\nLocation=Brno\r\nCountry=Česko\r\nOwner=Já\r\n"
                       "Frequency=98,1 MHz\r\nDesc=První řádek\\nDruhý řádek\r\nCount=1\r\nQuality_1=128\r\n"));
    s.logic.load();
    const StationInfo& info = s.logic.info();
    EXPECT_EQ(info.name, cp1250("Rádio Č"));
    EXPECT_EQ(info.quality, "128 kbps");
    EXPECT_EQ(info.type, "Pop");
    EXPECT_EQ(info.location, "Brno");
    EXPECT_EQ(info.country, cp1250("Česko"));
    EXPECT_EQ(info.owner, cp1250("Já"));
    EXPECT_EQ(info.frequency, "98,1 MHz");
    EXPECT_EQ(info.desc, cp1250("První řádek\nDruhý řádek"));
    EXPECT_EQ(s.inView().type, "Pop");
    EXPECT_EQ(s.inView().name, cp1250("Rádio Č"));
}

TEST(StationSelection, WebLabelShowsTheAddressWithoutLeadingHttpAndOpensItWhole)
{
    // The scheme is dropped from the caption when it is http and stands at the very start. An
    // https address and an http further into the text stay whole, and an empty value disables the
    // label.
    const struct
    {
        QByteArray stored;
        QByteArray caption;
        bool enabled;
    } cases[] = {
        {"http://www.radio.cz", "www.radio.cz", true},
        {"https://www.radio.cz", "https://www.radio.cz", true},
        {"see http://www.radio.cz", "see http://www.radio.cz", true},
        {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.constData());
        Selection s("[Radio]\r\nWWWUrl=" + c.stored + "\r\n");
        s.logic.load();
        EXPECT_EQ(s.logic.info().webCaption(), c.caption);
        EXPECT_EQ(s.logic.info().webEnabled(), c.enabled);
    }
    Selection s("[Radio]\r\nWWWUrl=http://www.radio.cz/\r\n");
    s.logic.load();
    s.logic.openWebAddress();
    // The address is opened as stored, with the scheme the caption leaves out and with its closing
    // slash.
    EXPECT_EQ(s.urlOpener.opened, QStringList{QStringLiteral("http://www.radio.cz/")});
}

TEST(StationSelection, SpustitHandsOverTheQualityInViewAndStoresItAsTheLastStation)
{
    // A station name of 10 KiB and an address of 2,000 bytes are stored whole. The settings reader takes 2047 bytes
    // of a value, so the address comes back whole at the next start and the name cut to that.
    const QByteArray longName = cp1250("Rádio ") + QByteArray(10 * 1024, 'n');
    // The part before the filler has 22 bytes, so the address comes to exactly 2000, below the
    // 2047 the reader takes.
    const QByteArray longUrl = "http://stream.example/" + QByteArray(2000 - 22, 'a');
    const Station beta{"Beta", "128 kbps", "Rock", "http://b/128"};
    // Without qualities there is still a name and a type to store, with "0 kbps" and an empty
    // address.
    const Station talk{"Radio", "0 kbps", "Talk", ""};
    const Station pop{longName, "128 kbps", "Pop", longUrl};
    const struct
    {
        const char* what;
        QByteArray catalogue;
        int station;
        // A zero-based row in the quality list, so 1 is the catalogue's quality 2; -1 leaves the
        // selection alone.
        int quality;
        Station inView;
        std::optional<Station> chosen;
    } cases[] = {
        {"the station and quality in view", kTwoStations, 1, 1, beta, beta},
        {"a station without qualities is stored but leaves nothing to play", "[Radio]\r\nType=Talk\r\nCount=0\r\n", 0,
         -1, talk, std::nullopt},
        {"a long name and address",
         "[" + longName + "]\r\nType=Pop\r\nCount=1\r\nQuality_1=128\r\nURL_1=" + scrambled(longUrl) + "\r\n", 0, 0,
         pop, pop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Selection s(c.catalogue);
        s.logic.load();
        // Using value() gives an empty name for a row that is not there, so a short list fails the
        // comparison instead of reading past the end.
        EXPECT_EQ(s.logic.stations().value(c.station), c.inView.name);
        s.logic.selectStation(c.station);
        if (c.quality >= 0)
            s.logic.chooseQuality(c.quality);
        EXPECT_EQ(s.logic.chosenStation(), std::nullopt) << "nothing is chosen before Spustit";
        s.logic.accept();
        s.logic.close();

        // Accepting leaves the panel as it was. The station in view and the one to play differ
        // when there is no address: the first is kept and stored, the second stays empty.
        EXPECT_EQ(s.inView(), c.inView);
        EXPECT_EQ(s.logic.chosenStation(), c.chosen);
        // The address is stored scrambled, the other three values plain, and the keys in this
        // order.
        EXPECT_EQ(s.settings(),
                  "[SETTINGS]\r\nLastRUrl=" + scrambled(c.inView.url) + "\r\nLastRQuality=" + c.inView.quality
                      + "\r\nLastRName=" + c.inView.name + "\r\nLastRMType=" + c.inView.type + "\r\n");
    }
}

// The dialog takes in only the stations its list can hold, however many the catalogue has; deleting one of them
// still keeps every other station, those past the list too, byte for byte.
TEST(StationSelection, ACatalogueOf50000StationsListsWhatTheListHoldsAndLosesNoneOnDelete)
{
    // Padding to five digits gives each name 13 bytes, for instance "Stanice 00042", and makes the
    // sorted order the same as the order in the file.
    const auto name = [](qsizetype i) { return "Stanice " + QByteArray::number(i).rightJustified(5, '0'); };
    const auto url = [](qsizetype i) { return "http://s" + QByteArray::number(i) + ".example/"; };
    const auto section = [&](qsizetype i) {
        return "[" + name(i) + "]\r\nType=Pop\r\nCount=1\r\nQuality_1=128\r\nURL_1=" + scrambled(url(i)) + "\r\n";
    };
    QByteArray catalogue;
    for (int i = 0; i < 50000; ++i)
        catalogue += section(i);
    Selection s(catalogue);
    s.logic.load();
    // The names that fit the reader's buffer, each with its terminating byte, and a final one after them.
    const qsizetype listed = (IniFile::kSectionListBuffer - 1) / (name(0).size() + 1);
    ASSERT_EQ(s.logic.stations().size(), listed);
    const qsizetype last = listed - 1;
    s.logic.selectStation(int(last));
    EXPECT_EQ(s.inView(), (Station{name(last), "128 kbps", "Pop", url(last)}));

    s.boxes.nextAnswer = MessageAnswer::Yes;
    s.logic.deleteSelected();
    // Compared through EXPECT_TRUE because a failing EXPECT_EQ would print both catalogues, which
    // run to megabytes. The copy is needed as replace() changes the array it is called on.
    EXPECT_TRUE(s.dir.read("kantovar.def") == QByteArray(catalogue).replace(section(last), ""));
    EXPECT_EQ(s.logic.stations().size(), listed) << "the next station moves into the list";
    // Names are numbered from 0, so name(listed) is the first station that did not fit before the
    // delete.
    EXPECT_EQ(s.logic.stations().back(), name(listed));
}

TEST(StationSelection, SettingsThatCannotBeWrittenStillPlayTheChosenStation)
{
    Selection s(kTwoStations);
    // With a folder of that name in the way the settings file cannot be created. The choice has to
    // survive this, and no box may appear.
    ASSERT_TRUE(QDir().mkdir(s.dir.file("kantovar.ini"))); // a folder where the file should be
    s.logic.load();
    s.logic.accept();
    s.logic.close();
    // Nothing was selected, so accepting takes what load() put in view: the first station and its
    // first quality.
    EXPECT_EQ(s.logic.chosenStation(), (Station{"Alfa", "32 kbps", "Pop", "http://a/32"}));
    EXPECT_TRUE(s.boxes.shown.isEmpty());
}

TEST(StationSelection, ClosingWithoutSpustitPlaysNothing)
{
    const struct
    {
        const char* what;
        // The button used to leave, as a member function; null means that just close() is called,
        // as when the window itself is closed.
        void (StationSelectionLogic::*leave)();
        Station inView;
    } cases[] = {
        {"the window's close button keeps the panel's station", nullptr, {"Alfa", "32 kbps", "Pop", "http://a/32"}},
        {"Storno empties what Spustit would choose", &StationSelectionLogic::cancel, Station()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Selection s(kTwoStations);
        s.logic.load();
        s.logic.chooseQuality(0);
        if (c.leave)
            (s.logic.*c.leave)();
        s.logic.close();
        EXPECT_EQ(s.logic.chosenStation(), std::nullopt);
        // Cancelling puts an empty Station in view, while closing alone leaves it standing. In
        // neither case is anything chosen or stored.
        EXPECT_EQ(s.inView(), c.inView);
        EXPECT_TRUE(s.settings().isEmpty());
    }
}

TEST(StationSelection, EachShowingStartsAfresh)
{
    Selection s(kTwoStations);
    s.logic.load();
    s.logic.selectStation(1);
    s.logic.accept();
    s.logic.close();
    ASSERT_NE(s.logic.chosenStation(), std::nullopt);
    // The catalogue changes between two showings of the same logic object, so stations, row and
    // choice left from the first would show up below.
    s.dir.write("kantovar.def", "[Gamma]\r\nCount=1\r\nQuality_1=48\r\nURL_1=" + scrambled("http://g/48") + "\r\n");
    s.logic.load();
    EXPECT_EQ(s.logic.stations(), QList<QByteArray>{"Gamma"});
    EXPECT_EQ(s.inView(), (Station{"Gamma", "48 kbps", "", "http://g/48"}));
    EXPECT_EQ(s.logic.chosenStation(), std::nullopt) << "Spustit of the previous showing does not count";
    s.logic.close();
    EXPECT_EQ(s.logic.chosenStation(), std::nullopt);
}

TEST(StationSelection, DeleteAsksAndReloadsWhateverTheAnswer)
{
    Selection no(kTwoStations);
    no.logic.load();
    no.logic.selectStation(1);
    // The answer is set to No with row 1 selected. The file must stay the same, yet the row
    // returns to 0, which is how the reload becomes visible.
    no.boxes.nextAnswer = MessageAnswer::No;
    no.logic.deleteSelected();
    ASSERT_EQ(no.boxes.shown.size(), 1);
    EXPECT_EQ(no.boxes.shown[0],
              (Message{QString(), QStringLiteral("Opravdu chcete smazat položku Beta"), MessageIcon::Warning,
                       MessageButtons::YesNo, MessageAnswer::No}))
        << "a key pressed on the question by mistake keeps the station";
    EXPECT_EQ(no.dir.read("kantovar.def"), kTwoStations);
    EXPECT_EQ(no.logic.stationRow(), 0);
    EXPECT_EQ(no.inView().name, "Alfa");

    Selection yes(kTwoStations);
    yes.logic.load();
    yes.logic.selectStation(1);
    // Accepting first gives the reload something to forget. Without that, the station just deleted
    // could still be handed over for playing.
    yes.logic.accept();
    yes.logic.deleteSelected();
    EXPECT_EQ(yes.logic.stations(), QList<QByteArray>{"Alfa"});
    EXPECT_FALSE(yes.dir.read("kantovar.def").contains("Beta"));
    yes.logic.close();
    EXPECT_EQ(yes.logic.chosenStation(), std::nullopt) << "the reload forgets an earlier Spustit";
}

TEST(StationSelection, NoStationShowsTheErrorBoxAndAnEmptyPanel)
{
    const struct
    {
        // Both ways of having no station, no file and a file with just a comment, must end in the
        // same message.
        const char* what;
        QByteArray catalogue;
    } cases[] = {{"missing file", QByteArray()}, {"no section", "; nothing here\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Selection s(c.catalogue);
        s.logic.load();
        EXPECT_EQ(s.boxes.shown, QList<Message>{errorMessage(fromCp1250(kNoStationText))});
        EXPECT_TRUE(s.logic.stations().isEmpty());
        EXPECT_EQ(s.logic.stationRow(), -1);
        // There is nothing to ask about, so not even the question may appear and the count of
        // boxes stays at 1.
        s.logic.deleteSelected();
        EXPECT_EQ(s.boxes.shown.size(), 1) << "delete without a station does nothing";
    }

    Selection last("[Only]\r\nCount=1\r\nQuality_1=32\r\n");
    last.logic.load();
    last.logic.deleteSelected();
    // The first box is the question, the second the error from the reload, which finds the
    // catalogue without a station once the last one is deleted.
    ASSERT_EQ(last.boxes.shown.size(), 2);
    EXPECT_EQ(last.boxes.shown[1], errorMessage(fromCp1250(kNoStationText)));
    EXPECT_EQ(last.logic.info().name, "") << "the deleted station is not shown any more";
    EXPECT_EQ(last.inView().name, "");
}

TEST(StationSelection, AddButtonHandsOverTheSelectedStationAndReloadsOnlyAfterAnAdd)
{
    Selection s(kTwoStations);
    s.logic.load();
    s.logic.selectStation(1);
    // The default add dialog returns no value. A reload would put the selection back to row 0, so
    // row 1 proves that none took place.
    s.logic.addStation();
    EXPECT_EQ(s.addDialogShownFor, QList<std::optional<QByteArray>>{QByteArray("Beta")});
    EXPECT_EQ(s.logic.stationRow(), 1) << "nothing added, nothing reloaded";

    // Behaves like a successful add: it writes the new catalogue first and then returns the name,
    // because the logic reloads the file as soon as the callback is done.
    s.addDialog = [&s] {
        s.dir.write("kantovar.def", kTwoStations + "[Aaa]\r\nCount=1\r\nQuality_1=16\r\n");
        return QByteArray("Aaa");
    };
    s.logic.addStation();
    EXPECT_EQ(s.logic.stations(), (QList<QByteArray>{"Aaa", "Alfa", "Beta"}));
    // Beta was selected before, so Aaa in view comes from the returned name or its first place in
    // the sorted list; the next test tells these two apart.
    EXPECT_EQ(s.inView().name, "Aaa");

    Selection none({});
    none.logic.load();
    none.logic.addStation();
    EXPECT_EQ(none.addDialogShownFor, QList<std::optional<QByteArray>>{std::nullopt})
        << "an empty list opens the add dialog for a new station";
}

// After an add the list shows the station added to in view, wherever it sorts and however the add dialog spelt
// its name; a name the list does not hold leaves the first station in view.
TEST(StationSelection, TheStationAddedToIsInViewAfterTheAdd)
{
    // In the second case the dialog returns "beta" for the listed "Beta", so the name has to be
    // matched without regard to case. Its new quality has no address but still counts, giving 3.
    const struct
    {
        const char* what;
        QByteArray catalogue; // after the add
        QByteArray added;
        // The row after sorting: Alfa 0, Beta 1, Gama 2. Delta is not found and falls back to row
        // 0.
        int row;
        QByteArray inView;
        int qualities;
    } cases[] = {
        {"a new station that sorts last", kTwoStations + "[Gama]\r\nCount=1\r\nQuality_1=16\r\n", "Gama", 2, "Gama", 1},
        {"a new quality of the second station",
         QByteArray(kTwoStations).replace("Count=2\r\n", "Count=3\r\nQuality_3=256\r\n"), "beta", 1, "Beta", 3},
        {"a name that is not listed", kTwoStations, "Delta", 0, "Alfa", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Selection s(kTwoStations);
        s.logic.load();
        // Both s and c are captured by reference, which holds because the callback runs within
        // this pass of the loop.
        s.addDialog = [&] {
            s.dir.write("kantovar.def", c.catalogue);
            return c.added;
        };
        s.logic.addStation();
        EXPECT_EQ(s.logic.stationRow(), c.row);
        EXPECT_EQ(s.inView().name, c.inView);
        EXPECT_EQ(s.logic.qualities().size(), c.qualities);
    }
}

TEST(StationSelection, DirectorySearchHandsOverTheSelectedStationAndReloadsAfterAnAdd)
{
    Selection s(kTwoStations);
    s.logic.load();
    // The directory search is optional and has to be set before it can run. Calling it without one
    // must do no harm, and canSearchDirectory() tells whether it is there.
    s.logic.searchDirectory(); // no directory to search: nothing happens
    EXPECT_FALSE(s.logic.canSearchDirectory());

    QList<std::optional<QByteArray>> searchedFor;
    // Unlike the add dialog this callback returns a bool, so it says that something was added but
    // not which station.
    s.logic.setSearchDirectory([&](const std::optional<QByteArray>& station) {
        searchedFor.append(station);
        s.dir.write("kantovar.def", kTwoStations + "[Aaa]\r\nCount=1\r\nQuality_1=16\r\n");
        return true;
    });
    s.logic.selectStation(1);
    s.logic.searchDirectory();
    EXPECT_EQ(searchedFor, QList<std::optional<QByteArray>>{QByteArray("Beta")});
    // The search has its own way to a new station and must not open the add dialog, although both
    // lead to the same reload.
    EXPECT_TRUE(s.addDialogShownFor.isEmpty());
    EXPECT_EQ(s.logic.stations(), (QList<QByteArray>{"Aaa", "Alfa", "Beta"}));
}

} // namespace
