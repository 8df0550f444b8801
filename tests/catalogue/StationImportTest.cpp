// Import and export of stations through the selection dialog's logic, with real files in a temporary folder.
#include "catalogue/StationSelectionLogic.h"

#include "catalogue/CatalogueBytes.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeUrlOpener.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// A program folder with the selection dialog's logic over it, and a folder apart for the playlists.
struct Folder
{
    // A null catalogue, the default, leaves the folder without a catalogue file. The members are
    // built before this body runs, so the logic already exists when the file is written and first
    // meets it in load() or an import.
    explicit Folder(const QByteArray& catalogue = {})
    {
        if (!catalogue.isNull())
            dir.write("kantovar.def", catalogue);
    }

    [[nodiscard]] QByteArray catalogue() const { return dir.read("kantovar.def"); }

    // Imports `bytes` from a playlist file of that name, answering the question with `answer`.
    void import(const QString& name, const QByteArray& bytes, MessageAnswer answer = MessageAnswer::Yes)
    {
        // The playlist lies outside the program folder, so a test can list that folder and see
        // just what the import left there.
        playlists.write(name, bytes);
        // Clearing the record here lets a test compare the whole list of boxes with what this one
        // import showed, even when the same folder was used before.
        boxes.shown.clear();
        boxes.nextAnswer = answer;
        // There is no load() before this call, so an import has to work on a catalogue the dialog
        // has not yet listed.
        logic.importFrom(playlists.file(name));
    }

    void exportTo(const QString& path)
    {
        // An export covers the list as loaded, so the catalogue is read first. The boxes are
        // cleared after that, because load() shows one of its own when there is no station.
        logic.load();
        boxes.shown.clear();
        logic.exportTo(path);
    }

    // These members come before the logic because it is built from the folder's path and from
    // references to the two fakes, and members are initialised in the order they are declared.
    TempDir dir;
    TempDir playlists;
    FakeMessageBoxes boxes;
    FakeUrlOpener opener;
    // The callback stands for the add dialog and reports that nothing was added, as these tests do
    // not go through it.
    StationSelectionLogic logic{
        dir.path(), boxes, opener,
        [](const std::optional<QByteArray>&) -> std::optional<QByteArray> { return std::nullopt; }};
};

// Builds the whole message expected before an import, so a comparison also covers title, icon,
// buttons and the default answer, which is Yes here.
Message question(const QString& text)
{
    return {QStringLiteral("Importovat rádia"), text, MessageIcon::Information, MessageButtons::YesNo,
            MessageAnswer::Yes};
}

TEST(StationImport, AddsNewStationsAndQualitiesWithTheirCountAndSel)
{
    // Alfa starts with one quality, so the one added from the playlist has to become number 2 and
    // raise Count from 1 to 2.
    Folder f("[Alfa]\r\nType=Pop\r\nCount=1\r\n" + qualityLines(1, "64", "http://a/64"));
    f.import("rádia.m3u",
             "#EXTM3U\r\n"
             "#EXTINF:-1,Alfa (64 kbps)\r\nhttp://a/64\r\n"   // in the catalogue already
             "#EXTINF:-1,alfa (128 kbps)\r\nhttp://a/128\r\n" // a further quality of Alfa
             "#EXTINF:-1,Beta (32 kbps)\r\nhttp://b/32\r\n"
             "#EXTINF:-1,Beta (96 kbps)\r\nhttp://b/96\r\n"
             "http://c.cz:8000/live/\r\n"           // named by its address
             "#EXTINF:-1,Gama\r\nhttp://b/32\r\n"); // earlier in the file already

    EXPECT_EQ(f.boxes.shown,
              QList{question("Přidat rádia ze souboru rádia.m3u?\nRádií: 3, adres: 4\n"
                             "Přeskočeno – adresa už v seznamu je: 2")});
    // A station already there keeps its section and its spelling, although the playlist says
    // "alfa", and gets no Sel line. New sections follow at the end with Sel first and Count last.
    // Without a label the name is the address less its scheme and closing slash, and without a bit
    // rate the quality is 0.
    EXPECT_EQ(f.catalogue(),
              "[Alfa]\r\nType=Pop\r\nCount=2\r\n" + qualityLines(1, "64", "http://a/64")
                  + qualityLines(2, "128", "http://a/128") + "[Beta]\r\n" + selLine("Beta")
                  + qualityLines(1, "32", "http://b/32") + qualityLines(2, "96", "http://b/96") + "Count=2\r\n"
                  + "[c.cz:8000/live]\r\n" + selLine("c.cz:8000/live") + qualityLines(1, "0", "http://c.cz:8000/live/")
                  + "Count=1\r\n");
    EXPECT_EQ(f.logic.stations(), (QList<QByteArray>{"Alfa", "Beta", "c.cz:8000/live"})) << "the list shows them";
}

TEST(StationImport, NamesTheCatalogueCannotHoldAreToldByNameAndADeclinedImportChangesNothing)
{
    const QByteArray catalogue = cp1250("[Rádio Čas]\r\nCount=0\r\n");
    Folder f(catalogue);
    // Just Rádio Čas fits the catalogue here. Cyrillic letters have no code page 1250 form,
    // whether in a label or in an address that becomes the name, a closing bracket would end the
    // section header early, and Alfa fails through the Ω in its address.
    QByteArray playlist = "#EXTINF:-1,Радио Рок (128 kbps)\nhttp://r/128\n"
                          "#EXTINF:-1,Rádio Čas\nhttp://cas/1\n"
                          "http://r.ru/Радио\n"
                          "#EXTINF:-1,Pop]Rock\nhttp://p/1\n"
                          "#EXTINF:-1,Alfa\nhttp://a/Ω\n";
    // Eight more bad names bring the skipped ones to 4 + 8 = 12. The question spells out ten of
    // them, so it ends with a line for the remaining 2.
    for (int i = 1; i <= 8; ++i)
        playlist += "#EXTINF:-1,Радио " + QByteArray::number(i) + "\nhttp://r/" + QByteArray::number(i) + "\n";
    f.import("cizí.m3u", playlist, MessageAnswer::No);

    EXPECT_EQ(f.boxes.shown,
              QList{question("Přidat rádia ze souboru cizí.m3u?\nRádií: 1, adres: 1\n"
                             "Přeskočeno – název se znaky, které seznam rádií neumí uložit: 12\n"
                             "    Радио Рок\n    r.ru/Радио\n    Pop]Rock\n    Alfa\n"
                             "    Радио 1\n    Радио 2\n    Радио 3\n    Радио 4\n    Радио 5\n"
                             "    Радио 6\n    … a další: 2")});
    EXPECT_EQ(f.catalogue(), catalogue);
    // Looking at the whole folder shows that a declined import leaves no working copy or backup
    // beside the catalogue.
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), QStringList{"kantovar.def"});

    // The same playlist accepted proves that the skipped names do not stop the good one: Rádio Čas
    // goes from Count 0 to 1.
    f.import("cizí.m3u", playlist, MessageAnswer::Yes);
    EXPECT_EQ(f.catalogue(), cp1250("[Rádio Čas]\r\nCount=1\r\n") + qualityLines(1, "0", "http://cas/1"));
}

TEST(StationImport, AFileThatBringsNothingIsToldAndChangesNothing)
{
    // Plná claims 999 qualities without holding a single pair, so its case shows that the limit is
    // reckoned from Count. One more would make 1000.
    const QByteArray catalogue =
        cp1250("[Plná]\r\nCount=999\r\n[Alfa]\r\nCount=1\r\n") + qualityLines(1, "64", "http://a/");
    // A file that cannot be taken as a playlist gives an error, while one that was read but held
    // nothing new gives an information box with the reasons for skipping.
    const auto refused = [](const QString& file, const QString& why) {
        return errorMessage(QStringLiteral("Rádia ze souboru %1 nelze importovat.\n%2").arg(file, why));
    };
    const auto nothing = [](const QString& file, const QString& skipped) {
        return infoMessage(QStringLiteral("Soubor %1 nepřináší žádné nové rádio.").arg(file) + skipped);
    };
    QByteArray manyEntries; // 100,000 entries within the size limit
    // Six bytes an entry make 600,000 bytes, under the 1,048,576 of 1 MiB, so the refusal has to
    // come from the limit of 5000 entries and not from the size.
    for (int i = 0; i < 100'000; ++i)
        manyEntries += "a://b\n";
    const struct
    {
        QString file;
        // The binary case gives its length, 11 bytes of address line and 4 after it, since the
        // zero byte would otherwise end the data. In the control case both the label and the
        // address line are counted, which makes 2 for one entry.
        QByteArray bytes;
        Message told;
    } cases[] = {
        {"binary.m3u", QByteArray("http://b/1\n\0\x01\x02\x03", 15),
         refused("binary.m3u", "Soubor není seznam skladeb: obsahuje binární data.")},
        {"10mib.m3u", QByteArray(10 * 1024 * 1024, '#'),
         refused("10mib.m3u", "Soubor je větší než 1 MiB; tak velký seznam skladeb načíst nelze.")},
        {"many.m3u", manyEntries,
         refused("many.m3u", "Seznam má víc než 5000 položek; tolik rádií najednou přidat nelze.")},
        {"empty.m3u", "", nothing("empty.m3u", "")},
        {"control.m3u", "#EXTINF:-1,A\x02\nhttp://x/\x1b[1m\n",
         nothing("control.m3u", "\nPřeskočeno – řádek s řídicími znaky: 2")},
        {"known.m3u", "#EXTINF:-1,Jinak\nhttp://a/\n/music/song.mp3\n",
         nothing("known.m3u", "\nPřeskočeno – adresa už v seznamu je: 1\nPřeskočeno – není adresa rádia: 1")},
        {"full.m3u", "#EXTINF:-1,plná (8 kbps)\nhttp://full/8\n",
         nothing("full.m3u", "\nPřeskočeno – rádio by mělo víc než 999 kvalit: 1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        Folder f(catalogue);
        f.import(c.file, c.bytes);
        // The import answers Yes by default, yet one box is expected in each case: with nothing to
        // add, the question must not appear at all.
        EXPECT_EQ(f.boxes.shown, QList{c.told});
        EXPECT_EQ(f.catalogue(), catalogue);
    }
}

TEST(StationImport, ExportWritesEveryQualityWithAnAddressInTheListsOrder)
{
    // Zeta stands first in the file but sorts after Český rozhlas. The second quality of Český
    // rozhlas has an empty address and Prázdné has no qualities, so 3 addresses remain and the
    // middle one leaves no gap in the playlist.
    Folder f(cp1250("[Zeta]\r\nCount=1\r\n") + qualityLines(1, "64", "http://z/64")
             + cp1250("[Český rozhlas]\r\nCount=3\r\n") + qualityLines(1, "32", "http://cro/32")
             + "Quality_2=128\r\nURL_2=\r\n" + qualityLines(3, "256", "http://cro/256")
             + cp1250("[Prázdné]\r\nCount=0\r\n"));
    const QString path = f.playlists.file("rádia.m3u");
    // An existing file shows that the export replaces the content rather than adding to it.
    f.playlists.write("rádia.m3u", "an older export");
    f.exportTo(path);

    EXPECT_EQ(f.playlists.read("rádia.m3u"),
              QByteArray("#EXTM3U\n"
                         "#EXTINF:-1,Český rozhlas (32 kbps)\nhttp://cro/32\n"
                         "#EXTINF:-1,Český rozhlas (256 kbps)\nhttp://cro/256\n"
                         "#EXTINF:-1,Zeta (64 kbps)\nhttp://z/64\n"));
    EXPECT_EQ(f.boxes.shown, QList{infoMessage("Do souboru " + path + " bylo exportováno adres: 3.")});
}

TEST(StationImport, ExportThatCannotWriteOrHasNothingToWriteSaysSo)
{
    Folder f("[Zeta]\r\nCount=1\r\n" + qualityLines(1, "64", "http://z/64"));
    const QString unwritable = unwritableDir(f.playlists) + "rádia.m3u";
    f.exportTo(unwritable);
    EXPECT_EQ(f.boxes.shown, QList{errorMessage("Rádia nelze exportovat: soubor " + unwritable + " nelze zapsat.")});

    Folder empty("[Nic]\r\nCount=0\r\n");
    empty.exportTo(empty.playlists.file("nic.m3u"));
    EXPECT_EQ(empty.boxes.shown, QList{infoMessage("V seznamu rádií není žádná adresa, není co exportovat.")});
    // With no address to write the export stops before creating the file, so no empty playlist is
    // left behind.
    EXPECT_FALSE(QFile::exists(empty.playlists.file("nic.m3u")));
}

// Every station with its qualities and plain addresses, by name.
std::map<QByteArray, QList<std::pair<QByteArray, QByteArray>>> stationsIn(const QString& folder)
{
    Catalogue catalogue(folder + "kantovar.def");
    std::map<QByteArray, QList<std::pair<QByteArray, QByteArray>>> stations;
    for (const QByteArray& station : catalogue.stations()) {
        // The lookup itself creates the entry, so a station without qualities still takes part in
        // a comparison, with an empty list. The map also makes the order of sections in the file
        // irrelevant.
        auto& qualities = stations[station];
        for (qint32 n = 1; n <= catalogue.count(station); ++n)
            qualities.append({catalogue.read(station, Catalogue::qualityKey(n)),
                              scrambleText(catalogue.read(station, Catalogue::urlKey(n)), kScrambleKey)});
    }
    return stations;
}

TEST(StationImport, ARoundTripKeepsEveryStationAndQuality)
{
    // These names and values are awkward on purpose: a name ending in brackets like those around a
    // bit rate, a quality of "48k", one of 0, an address with a query, and one with another
    // scheme.
    Folder source(cp1250("[Český rozhlas Dvojka]\r\nType=Mluvené slovo\r\nCount=3\r\n")
                  + qualityLines(1, "32", "http://cro/d32") + qualityLines(2, "128", "http://cro/d128")
                  + qualityLines(3, "256", "https://cro/d256?x=1&y=2") + cp1250("[Rádio (Brno)]\r\nCount=1\r\n")
                  + qualityLines(1, "64", "http://brno/64") + "[Beta]\r\nCount=2\r\n"
                  + qualityLines(1, "48k", "mms://b/48") + qualityLines(2, "0", "http://b:8000/"));
    const QString exported = source.playlists.file("export.m3u");
    source.exportTo(exported);

    // The target has no catalogue file, so the import also has to create it. Its stations are
    // compared by name, quality and address; Type does not travel in the playlist.
    Folder target;
    target.import("export.m3u", source.playlists.read("export.m3u"));
    EXPECT_EQ(target.boxes.shown, QList{question("Přidat rádia ze souboru export.m3u?\nRádií: 3, adres: 6")});
    EXPECT_EQ(stationsIn(target.dir.path()), stationsIn(source.dir.path()));

    // Our own export brings nothing new to the catalogue it came from.
    const QByteArray before = source.catalogue();
    source.import("export.m3u", source.playlists.read("export.m3u"));
    EXPECT_EQ(source.boxes.shown,
              QList{infoMessage("Soubor export.m3u nepřináší žádné nové rádio.\n"
                                "Přeskočeno – adresa už v seznamu je: 6")});
    EXPECT_EQ(source.catalogue(), before);
}

// A quality added from the station directory holds its codec after the bit rate.
TEST(StationImport, ADirectoryQualityShowsItsCodecAndComesBackFromAnExport)
{
    // The unit goes between number and codec, so "128 AAC" is shown as "128 kbps AAC". The way
    // back has to take it out again, also when the bit rate is 0.
    Folder source("[Alfa]\r\nCount=2\r\n" + qualityLines(1, "128 AAC", "http://a/128")
                  + qualityLines(2, "0 MP3", "http://a/0"));
    source.logic.load();
    EXPECT_EQ(source.logic.qualities(), (QList<QByteArray>{"128 kbps AAC", "0 kbps MP3"}));
    EXPECT_EQ(source.logic.info().quality, "128 kbps AAC");
    const QString exported = source.playlists.file("export.m3u");
    source.exportTo(exported);
    EXPECT_TRUE(source.playlists.read("export.m3u").contains("#EXTINF:-1,Alfa (128 kbps AAC)"));

    Folder target;
    target.import("export.m3u", source.playlists.read("export.m3u"));
    EXPECT_EQ(stationsIn(target.dir.path()), stationsIn(source.dir.path()));
}

} // namespace
