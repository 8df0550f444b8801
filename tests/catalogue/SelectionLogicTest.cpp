/*
 * Drives the logic of the station selection dialog without a window, calling its handlers in the
 * order a user would: FormShow first, then clicks, then FormClose. The logic shares two objects
 * with its surroundings: ChosenStation, which follows the selection as it moves, and MainState,
 * which takes over the station once Spustit is pressed. FormClose settles the outcome: the chosen
 * address survives it after Spustit and is dropped otherwise. Message boxes, the browser and the
 * add dialog are replaced by fakes that record their calls, while the catalogue and the settings
 * are real files in a temporary folder.
 */
#include "catalogue/SelectionLogic.h"

#include "catalogue/CatalogueBytes.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeUrlOpener.h"
#include "support/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// Kept as Windows-1250 bytes, so the tests turn it back with fromCp1250 before comparing it with
// what a box showed.
const QByteArray kNoStationText = cp1250("CHYBA: Nemohu najít soubor kantovar.def!");

// The selection dialog's logic over a catalogue in a temporary program folder.
struct Selection
{
    explicit Selection(const QByteArray& catalogue)
    {
        // A null array means that no catalogue file is made; an empty but non-null one would make
        // an empty file. The "missing file" case below depends on that difference.
        if (!catalogue.isNull())
            dir.write("kantovar.def", catalogue);
        state.ProgramDir = dir.path();
    }

    // Gives the raw file, so that tests can check the order of keys, the line ends and the
    // scrambled address as well as the values.
    [[nodiscard]] QByteArray settings() const { return dir.read("kantovar.ini"); }

    TempDir dir;
    MainState state;
    ChosenStation chosen;
    FakeMessageBoxes boxes;
    FakeUrlOpener urlOpener;
    // One element for each opening of the add dialog; nullopt stands for an opening without a
    // selected station.
    QList<std::optional<QByteArray>> addDialogShownFor;
    // Returns whether something was added. It is looked up at each opening, so a test can replace
    // it after the logic has been built.
    std::function<bool()> addDialog = [] { return false; };
    // Stays the last member: it is handed the members above, which must be built before it and
    // outlive it. The lambda holds `this`, so a Selection has to stay where it was made.
    SelectionLogic logic{chosen, state, boxes, urlOpener, [this](const std::optional<QByteArray>& station) {
                             addDialogShownFor.append(station);
                             return addDialog();
                         }};
};

// Beta comes first in the file but second in the list, so row 0 is Alfa and row 1 is Beta. Beta's
// quality index 1 is 128 kbps; Alfa has a single quality.
const QByteArray kTwoStations = "[Beta]\r\nType=Rock\r\nCount=2\r\nQuality_1=64\r\nURL_1=" + scrambled("http://b/64")
    + "\r\nQuality_2=128\r\nURL_2=" + scrambled("http://b/128")
    + "\r\n[Alfa]\r\nType=Pop\r\nCount=1\r\nQuality_1=32\r\nURL_1=" + scrambled("http://a/32") + "\r\n";

TEST(SelectionLogic, ListsStationsInCzechOrderWithoutRegardToCase)
{
    // In Czech order ch is a letter after h, so chata ends up behind hrad, and česko follows
    // Cesta. These sections have no keys at all and are listed all the same.
    Selection s(cp1250("[chata]\r\n[Cesta]\r\n[hrad]\r\n[česko]\r\n[Alfa]\r\n[beta]\r\n[Ďas]\r\n[dub]\r\n"));
    s.logic.FormShow();
    const QList<QByteArray> expected{"Alfa", "beta",  "Cesta", cp1250("česko"), cp1250("Ďas"), "dub",
                                     "hrad", "chata"};
    EXPECT_EQ(s.logic.stations(), expected);
    EXPECT_EQ(s.logic.stationRow(), 0);
    EXPECT_EQ(s.logic.info().RadioName, "Alfa");
    EXPECT_TRUE(s.boxes.shown.isEmpty());
}

// The qualities a station lists, and what the first of them hands over.
TEST(SelectionLogic, ListsQualitiesByTheCatalogueRules)
{
    // Pair 2 is left out on purpose. With Count=2 the list is 64 kbps and 0 kbps: the gap is shown
    // as it is, and pair 3 does not move up to fill it.
    const QByteArray pairs = "Quality_1=64\r\nURL_1=" + scrambled("http://one") + "\r\nQuality_3=256\r\nURL_3="
        + scrambled("http://three") + "\r\n";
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Selection s("[Radio]\r\n" + c.keys);
        s.logic.FormShow();
        EXPECT_EQ(s.logic.qualities(), c.qualities);
        // Without qualities no row is selected, yet the panel still reads "0 kbps".
        EXPECT_EQ(s.logic.qualityRow(), c.qualities.isEmpty() ? -1 : 0);
        EXPECT_EQ(s.logic.info().Quality, c.qualities.isEmpty() ? "0 kbps" : c.qualities.front());
        EXPECT_EQ(s.chosen.ChosenUrl, c.firstUrl);
    }
}

TEST(SelectionLogic, AMissingPairHandsOverNoAddress)
{
    // The second quality has no pair, while URL_1 and URL_3 lie on either side of it. Choosing it
    // must clear the address of the first one and not borrow the third, or the wrong stream would
    // play under "0 kbps".
    Selection s("[Radio]\r\nCount=2\r\nQuality_1=64\r\nURL_1=" + scrambled("http://one") + "\r\nURL_3="
                + scrambled("http://three") + "\r\n");
    s.logic.FormShow();
    s.logic.CBQualityChange(1);
    EXPECT_EQ(s.logic.info().Quality, "0 kbps");
    EXPECT_EQ(s.chosen.ChosenUrl, "");
    EXPECT_EQ(s.chosen.ChosenQuality, "0 kbps");
}

TEST(SelectionLogic, ShowsAntennaAndInternetAsYesUnlessExactlyZero)
{
    // The comparison is with the text 0, not with a number: "00", "no", an empty value and a
    // missing key all count as yes. Blanks and quotes around a value go away when it is read, so
    // both forms in the last case are an exact 0 and give NE.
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
        // The Type key gives the section some content even in the case that adds no keys of its
        // own.
        Selection s("[Radio]\r\nType=x\r\n" + c.keys);
        s.logic.FormShow();
        EXPECT_EQ(s.logic.info().Antenna, c.antenna);
        EXPECT_EQ(s.logic.info().Internet, c.internet);
    }
}

TEST(SelectionLogic, ShowsWhatTheCatalogueSaysOfTheStation)
{
    // In the file the description holds a backslash and n, which the panel shows as a real line
    // break. The frequency is plain text, so its decimal comma stays.
    Selection s(cp1250("[Rádio Č]\r\nType=Pop\r\nLocation=Brno\r\nCountry=Česko\r\nOwner=Já\r\n"
                       "Frequency=98,1 MHz\r\nDesc=První řádek\\nDruhý řádek\r\nCount=1\r\nQuality_1=128\r\n"));
    s.logic.FormShow();
    const StationInfo& info = s.logic.info();
    EXPECT_EQ(info.RadioName, cp1250("Rádio Č"));
    EXPECT_EQ(info.Quality, "128 kbps");
    EXPECT_EQ(info.Type, "Pop");
    EXPECT_EQ(info.Location, "Brno");
    EXPECT_EQ(info.Country, cp1250("Česko"));
    EXPECT_EQ(info.Owner, cp1250("Já"));
    EXPECT_EQ(info.Frequency, "98,1 MHz");
    EXPECT_EQ(info.Desc, cp1250("První řádek\nDruhý řádek"));
    EXPECT_EQ(s.chosen.ChosenType, "Pop");
    EXPECT_EQ(s.chosen.ChosenName, cp1250("Rádio Č"));
}

TEST(SelectionLogic, WebLabelShowsTheAddressWithoutLeadingHttpAndOpensItWhole)
{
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
        s.logic.FormShow();
        EXPECT_EQ(s.logic.info().webCaption(), c.caption);
        EXPECT_EQ(s.logic.info().webEnabled(), c.enabled);
    }
    Selection s("[Radio]\r\nWWWUrl=http://www.radio.cz/\r\n");
    s.logic.FormShow();
    s.logic.WebLabelClick();
    EXPECT_EQ(s.urlOpener.opened, QStringList{QStringLiteral("http://www.radio.cz/")});
}

TEST(SelectionLogic, SpustitHandsOverTheChosenQualityAndStoresItAsTheLastStation)
{
    Selection s(kTwoStations);
    s.logic.FormShow();
    s.logic.LBRadiosClick(1); // Beta
    // The index counts within the qualities of the selected station, so the station has to be
    // clicked first; Alfa, selected by FormShow, has no index 1.
    s.logic.CBQualityChange(1);
    s.logic.PlayButtonClick();
    s.logic.FormClose();

    EXPECT_EQ(s.chosen.ChosenUrl, "http://b/128");
    EXPECT_EQ(s.chosen.ChosenQuality, "128 kbps");
    EXPECT_EQ(s.chosen.ChosenName, "Beta");
    EXPECT_EQ(s.chosen.ChosenType, "Rock");
    EXPECT_TRUE(s.state.StatsPending);
    EXPECT_EQ(s.state.StationName, "Beta");
    EXPECT_EQ(s.state.StationQuality, "128 kbps");
    EXPECT_EQ(s.state.StationType, "Rock");
    EXPECT_EQ(s.state.StationUrl, "http://b/128");
    // Compares the whole file, which pins the order of the four keys and shows that the address is
    // stored scrambled, while MainState holds it in plain form.
    EXPECT_EQ(s.settings(), "[SETTINGS]\r\nLastRUrl=" + scrambled("http://b/128")
                                + "\r\nLastRQuality=128 kbps\r\nLastRName=Beta\r\nLastRMType=Rock\r\n");
}

// Spustit goes through even with nothing to play: the station is stored with an empty address and
// "0 kbps", and StatsPending is set. Whoever acts on the choice has to look at ChosenUrl and not
// at StatsPending alone.
TEST(SelectionLogic, SpustitOnAStationWithoutQualitiesStoresItButLeavesNothingToPlay)
{
    Selection s("[Radio]\r\nType=Talk\r\nCount=0\r\n");
    s.logic.FormShow();
    s.logic.PlayButtonClick();
    s.logic.FormClose();
    EXPECT_EQ(s.chosen.ChosenUrl, "");
    EXPECT_TRUE(s.state.StatsPending);
    EXPECT_EQ(s.settings(), "[SETTINGS]\r\nLastRUrl=\r\nLastRQuality=0 kbps\r\nLastRName=Radio\r\nLastRMType=Talk\r\n");
}

TEST(SelectionLogic, SettingsThatCannotBeWrittenKeepTheOldStationFieldsButStillPlay)
{
    Selection s(kTwoStations);
    // A folder of that name cannot be written as a file, which makes the settings fail whatever
    // rights the user running the test has.
    ASSERT_TRUE(QDir().mkdir(s.dir.file("kantovar.ini"))); // a folder where the file should be
    s.state.StationName = "Before";
    s.logic.FormShow();
    s.logic.PlayButtonClick();
    s.logic.FormClose();
    EXPECT_EQ(s.chosen.ChosenUrl, "http://a/32");
    EXPECT_TRUE(s.state.StatsPending);
    // The station fields of MainState change only together with the settings, so they keep their
    // old values here. The chosen address is independent of them and still comes through, and no
    // box reports the failure.
    EXPECT_EQ(s.state.StationName, "Before");
    EXPECT_TRUE(s.state.StationUrl.isEmpty());
    EXPECT_TRUE(s.boxes.shown.isEmpty());
}

TEST(SelectionLogic, ClosingWithoutSpustitPlaysNothing)
{
    Selection closed(kTwoStations);
    // Set beforehand, so that the false below has to come from the dialog and not from the initial
    // state.
    closed.state.StatsPending = true;
    closed.logic.FormShow();
    closed.logic.CBQualityChange(0);
    closed.logic.FormClose(); // the window's close button
    EXPECT_EQ(closed.chosen.ChosenUrl, "");
    EXPECT_EQ(closed.chosen.ChosenName, "Alfa") << "only the address is dropped";
    EXPECT_FALSE(closed.state.StatsPending);

    Selection storno(kTwoStations);
    storno.logic.FormShow();
    // Storno goes further than the close button: it empties all four chosen fields, where closing
    // drops just the address and leaves the name.
    storno.logic.StornoButtonClick();
    storno.logic.FormClose();
    EXPECT_EQ(storno.chosen.ChosenUrl, "");
    EXPECT_EQ(storno.chosen.ChosenQuality, "");
    EXPECT_EQ(storno.chosen.ChosenName, "");
    EXPECT_EQ(storno.chosen.ChosenType, "");
    EXPECT_FALSE(storno.state.StatsPending);
    EXPECT_TRUE(storno.settings().isEmpty());
}

TEST(SelectionLogic, EachShowingStartsAfresh)
{
    Selection s(kTwoStations);
    s.logic.FormShow();
    s.logic.LBRadiosClick(1);
    s.logic.PlayButtonClick();
    s.logic.FormClose();
    // Swaps the catalogue between two showings, so anything kept from the first one would show up
    // as Beta or Alfa. Gamma has a quality but no URL_1, so its address is empty from the start.
    s.dir.write("kantovar.def", "[Gamma]\r\nCount=1\r\nQuality_1=48\r\n");
    s.logic.FormShow();
    EXPECT_EQ(s.logic.stations(), QList<QByteArray>{"Gamma"});
    EXPECT_EQ(s.chosen.ChosenUrl, "");
    EXPECT_EQ(s.chosen.ChosenName, "Gamma");
    EXPECT_FALSE(s.state.StatsPending);
    s.logic.FormClose();
    EXPECT_EQ(s.chosen.ChosenUrl, "") << "Spustit of the previous showing does not count";
}

TEST(SelectionLogic, DeleteAsksAndReloadsWhateverTheAnswer)
{
    Selection no(kTwoStations);
    no.logic.FormShow();
    no.logic.LBRadiosClick(1);
    no.boxes.nextAnswer = MessageAnswer::No;
    no.logic.DeleteButtonClick();
    ASSERT_EQ(no.boxes.shown.size(), 1);
    EXPECT_EQ(no.boxes.shown[0], (Message{QString(), QStringLiteral("Opravdu chcete smazat položku Beta"),
                                          MessageIcon::Warning, MessageButtons::YesNo}));
    EXPECT_EQ(no.dir.read("kantovar.def"), kTwoStations);
    // The reload selects the first row again even after No, so the choice moves from Beta to Alfa
    // although the file is unchanged.
    EXPECT_EQ(no.logic.stationRow(), 0);
    EXPECT_EQ(no.chosen.ChosenName, "Alfa");

    // Sets no answer and so leans on the default of FakeMessageBoxes letting the delete go ahead.
    // Spustit is pressed before the delete on purpose: the reload must take it back, or closing
    // would play Alfa, which the user never started.
    Selection yes(kTwoStations);
    yes.logic.FormShow();
    yes.logic.LBRadiosClick(1);
    yes.logic.PlayButtonClick();
    yes.logic.DeleteButtonClick();
    EXPECT_EQ(yes.logic.stations(), QList<QByteArray>{"Alfa"});
    EXPECT_FALSE(yes.dir.read("kantovar.def").contains("Beta"));
    EXPECT_FALSE(yes.state.StatsPending);
    yes.logic.FormClose();
    EXPECT_EQ(yes.chosen.ChosenUrl, "") << "the reload forgets an earlier Spustit";
}

TEST(SelectionLogic, NoStationShowsTheErrorBoxAndAnEmptyPanel)
{
    const struct
    {
        const char* what;
        // A null array leaves the file out, while the other case has a file with just a comment
        // line. Both must end in the same error box.
        QByteArray catalogue;
    } cases[] = {{"missing file", QByteArray()}, {"no section", "; nothing here\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Selection s(c.catalogue);
        s.logic.FormShow();
        EXPECT_EQ(s.boxes.shown, QList<Message>{errorMessage(fromCp1250(kNoStationText))});
        EXPECT_TRUE(s.logic.stations().isEmpty());
        EXPECT_EQ(s.logic.stationRow(), -1);
        s.logic.DeleteButtonClick();
        EXPECT_EQ(s.boxes.shown.size(), 1) << "delete without a station does nothing";
    }

    // Deleting the last station shows two boxes: first the question, then the error, because the
    // reload finds an empty catalogue. The panel and the chosen name must be cleared as well, not
    // left on the deleted station.
    Selection last("[Only]\r\nCount=1\r\nQuality_1=32\r\n");
    last.logic.FormShow();
    last.logic.DeleteButtonClick();
    ASSERT_EQ(last.boxes.shown.size(), 2);
    EXPECT_EQ(last.boxes.shown[1], errorMessage(fromCp1250(kNoStationText)));
    EXPECT_EQ(last.logic.info().RadioName, "") << "the deleted station is not shown any more";
    EXPECT_EQ(last.chosen.ChosenName, "");
}

TEST(SelectionLogic, AddButtonHandsOverTheSelectedStationAndReloadsOnlyAfterAnAdd)
{
    Selection s(kTwoStations);
    s.logic.FormShow();
    s.logic.LBRadiosClick(1);
    // The default add dialog returns false, so the list is left alone and Beta keeps its row.
    s.logic.AddButtonClick();
    EXPECT_EQ(s.addDialogShownFor, QList<std::optional<QByteArray>>{QByteArray("Beta")});
    EXPECT_EQ(s.logic.stationRow(), 1) << "nothing added, nothing reloaded";

    // Plays the part of a dialog that changed the catalogue: it writes the file itself and reports
    // true, which sets off the reload. Aaa sorts before Alfa, so the new first row becomes the
    // choice in place of Beta.
    s.addDialog = [&s] {
        s.dir.write("kantovar.def", kTwoStations + "[Aaa]\r\nCount=1\r\nQuality_1=16\r\n");
        return true;
    };
    s.logic.AddButtonClick();
    EXPECT_EQ(s.logic.stations(), (QList<QByteArray>{"Aaa", "Alfa", "Beta"}));
    EXPECT_EQ(s.chosen.ChosenName, "Aaa");

    // The null catalogue leaves no station to select, so the callback gets nullopt instead of an
    // empty name.
    Selection none({});
    none.logic.FormShow();
    none.logic.AddButtonClick();
    EXPECT_EQ(none.addDialogShownFor, QList<std::optional<QByteArray>>{std::nullopt})
        << "an empty list opens the add dialog for a new station";
}

} // namespace
