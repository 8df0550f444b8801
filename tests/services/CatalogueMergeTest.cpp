/*
 * Checks how a delivered update is merged into the station catalogue kantovar.def and what stays
 * on disk when that fails. Merge gives a test a temporary folder, parses the answer, opens the
 * catalogue as an IniFile and passes both to mergeUpdate, while a callback notes the stations as
 * they are handled. Tests write the starting catalogue first, run the merge, then compare the
 * counts and the file read back. The size test drives CatalogueMerge by hand instead, with
 * mergeNext until atEnd and then commit, so that a refusal can be pinned on the commit.
 */
#include "services/CatalogueMerge.h"

#include "UpdateFixtures.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// A merge into kantovar.def of a temporary folder, or into a file at `path` when one is given.
struct Merge
{
    // An empty `at` selects this folder's own catalogue. The IniFile is made anew on each call, so
    // write the starting catalogue before calling. Names pile up in handled when one Merge runs
    // twice, because nothing clears it.
    Result<MergeCounts, MergeFailure> run(const QByteArray& answer, const QString& at = {})
    {
        IniFile catalogue(at.isEmpty() ? path : at);
        return mergeUpdate(IniDocument::parse(answer), catalogue,
                           [this](const QByteArray& station) { handled.append(station); });
    }

    TempDir dir;
    // Has to stand below dir: members are initialised in the order they are declared, and this one
    // asks dir for the file's name.
    QString path = dir.file(QStringLiteral("kantovar.def"));
    QList<QByteArray> handled;
};

TEST(CatalogueMerge, WritesEachStationInItsKeyOrderOverTheSameNameOrAtTheEnd)
{
    Merge merge;
    // ALFA here and alfa in the answer differ in case only, so the run shows that sections are
    // matched regardless of case. The answer does not name Gama, which must come through
    // unchanged.
    merge.dir.write(QStringLiteral("kantovar.def"),
                    crLf({"[ALFA]", "Type=Old", "Note=mine", "Count=1", "", "[Gama]", "Type=G"}));

    const auto counts = merge.run(alfaDelivered("alfa") + "[Beta]\r\nType=Rock\r\n");

    // In order: stations delivered, updated, new. ALFA was there already and Beta was not, hence
    // 2, 1, 1.
    EXPECT_EQ(counts, (MergeCounts{2, 1, 1}));
    // The callback gets the names as the answer spells them, alfa and not ALFA, in the answer's
    // order.
    EXPECT_EQ(merge.handled, (QList<QByteArray>{"alfa", "Beta"}));
    // The station held in another case keeps its header, its place and the key the update does not write; its
    // keys change in place or follow its last line. The new one goes to the end, Sel first and Count last.
    EXPECT_EQ(merge.dir.read(QStringLiteral("kantovar.def")),
              crLf({"[ALFA]",
                    "Type=Pop",
                    "Note=mine",
                    "Count=2",
                    "Sel=\"******************** alfa******************** \"",
                    "Location=Praha",
                    "Country=CZ",
                    "TechInfo=MP3",
                    "Antenna=0",
                    "Internet=1",
                    "Owner=Majitel",
                    "Frequency=99,9 MHz",
                    "WWWUrl=http://alfa.example",
                    "Desc=Popis",
                    "Quality_1=64",
                    "URL_1=u1",
                    "Quality_2=128",
                    "URL_2=u2",
                    "",
                    "[Gama]",
                    "Type=G",
                    "[Beta]",
                    "Sel=\"******************** Beta******************** \"",
                    "Type=Rock",
                    "Location=",
                    "Country=",
                    "TechInfo=",
                    "Antenna=",
                    "Internet=",
                    "Owner=",
                    "Frequency=",
                    "WWWUrl=",
                    "Desc=",
                    "Count=0"}));
}

TEST(CatalogueMerge, CopiesTheDeliveredValuesAndCountsEachStation)
{
    // What a key of a station reads afterwards; nullopt: the key is not there.
    struct Expect
    {
        QByteArray station, key;
        // An empty string and nullopt are different outcomes: a URL_2 written without a value
        // reads as "", a Quality_3 that was not written at all reads as nullopt.
        std::optional<QByteArray> value;
    };
    struct Case
    {
        const char* what;
        std::optional<QByteArray> catalogue; // nullopt: no file
        QByteArray answer;
        MergeCounts counts;
        QList<Expect> expect;
    };
    // The old pairs carry 32 and o1 to o4, the delivered ones 64, 128, u1 and u2, so a value read
    // back tells which side it came from.
    const QByteArray fourQualities =
        crLf({"[Alfa]", "Desc=Stary", "Count=4", "Quality_1=32", "URL_1=o1", "Quality_2=32", "URL_2=o2", "Quality_3=32",
              "URL_3=o3", "Quality_4=32", "URL_4=o4"});
    // The pairs written are limited by three things: the delivered Count, the highest number that
    // came with a Quality or URL key, and the 999 pairs the catalogue lists. With Count=3, URL_1
    // and Quality_2, the highest is 2, so Count becomes 2 and the missing halves are filled in as
    // Quality_1=0 and an empty URL_2. With Count=100000 and keys numbered 999 and 1000,
    // Quality_999 is copied, Quality_1000 is not, and Count keeps its text.
    const Case cases[] = {
        {"no catalogue file: created, every station new",
         std::nullopt,
         alfaDelivered() + "[Beta]\r\nType=Rock\r\n",
         {2, 0, 2},
         {{"Alfa", "Type", "Pop"}, {"Alfa", "URL_2", "u2"}, {"Beta", "Type", "Rock"}, {"Beta", "Count", "0"}}},
        {"a header without keys counts as new",
         crLf({"[Beta]", "[Gama]", "Type=G"}),
         "[beta]\r\nType=Rock\r\n",
         {1, 0, 1},
         {{"Beta", "Type", "Rock"}, {"Gama", "Type", "G"}}},
        {"Count 2 over 4: the old third and fourth pairs stay unread",
         fourQualities,
         alfaDelivered(),
         {1, 1, 0},
         {{"Alfa", "Count", "2"},
          {"Alfa", "Quality_1", "64"},
          {"Alfa", "URL_2", "u2"},
          {"Alfa", "Quality_3", "32"},
          {"Alfa", "URL_4", "o4"}}},
        {"no Count: \"0\" and no pair written",
         fourQualities,
         "[Alfa]\r\nType=Pop\r\nQuality_1=64\r\nURL_1=u1\r\n",
         {1, 1, 0},
         {{"Alfa", "Count", "0"}, {"Alfa", "Quality_1", "32"}, {"Alfa", "URL_1", "o1"}}},
        {"no Desc: empty, never the old one",
         fourQualities,
         "[Alfa]\r\nType=Pop\r\n",
         {1, 1, 0},
         {{"Alfa", "Desc", ""}, {"Alfa", "WWWUrl", ""}, {"Alfa", "Type", "Pop"}}},
        {"a Count below one: no pair, the text stored",
         std::nullopt,
         "[Alfa]\r\nCount=-99\r\nQuality_1=64\r\n",
         {1, 0, 1},
         {{"Alfa", "Count", "-99"}, {"Alfa", "Quality_1", std::nullopt}}},
        {"Count not a number: no pair, the text stored",
         std::nullopt,
         "[Alfa]\r\nCount=dva\r\nQuality_1=64\r\n",
         {1, 0, 1},
         {{"Alfa", "Count", "dva"}, {"Alfa", "Quality_1", std::nullopt}}},
        // A Count that promises more than came would list qualities that do not exist.
        {"a Count of 999 without pairs: no quality made up",
         fourQualities,
         "[Alfa]\r\nCount=999\r\n",
         {1, 1, 0},
         {{"Alfa", "Count", "0"}, {"Alfa", "Quality_1", "32"}, {"Alfa", "Quality_5", std::nullopt}}},
        {"a Count above the last pair delivered: as many as came",
         std::nullopt,
         "[Alfa]\r\nCount=3\r\nURL_1=u1\r\nQuality_2=64\r\n",
         {1, 0, 1},
         {{"Alfa", "Count", "2"},
          {"Alfa", "Quality_1", "0"},
          {"Alfa", "URL_2", ""},
          {"Alfa", "Quality_3", std::nullopt}}},
        {"a pair left out below the last one keeps its place",
         std::nullopt,
         "[Alfa]\r\nCount=3\r\nQuality_1=32\r\nQuality_3=128\r\nURL_3=u3\r\n",
         {1, 0, 1},
         {{"Alfa", "Count", "3"}, {"Alfa", "Quality_2", "0"}, {"Alfa", "URL_2", ""}, {"Alfa", "URL_3", "u3"}}},
        {"a Count beyond what the catalogue lists copies as many pairs as it lists",
         std::nullopt,
         "[Alfa]\r\nCount=100000\r\nQuality_999=64\r\nQuality_1000=64\r\n",
         {1, 0, 1},
         {{"Alfa", "Count", "100000"}, {"Alfa", "Quality_999", "64"}, {"Alfa", "Quality_1000", std::nullopt}}},
        {"the largest Count: as many as came",
         std::nullopt,
         "[Alfa]\r\nCount=2147483647\r\nQuality_1=64\r\n",
         {1, 0, 1},
         {{"Alfa", "Count", "1"}, {"Alfa", "Quality_1", "64"}, {"Alfa", "Quality_2", std::nullopt}}},
        {"a value in quotation marks or with blanks reads back as delivered",
         std::nullopt,
         "[Alfa]\r\nDesc=\"  Popis \"\r\nOwner=\"\"x\"\"\r\n",
         {1, 0, 1},
         {{"Alfa", "Desc", "  Popis "}, {"Alfa", "Owner", "\"x\""}}},
        {"a station delivered twice: read from its first section, counted as updated the second time",
         std::nullopt,
         "[Alfa]\r\nType=Pop\r\n[ALFA]\r\nType=Rock\r\n",
         {2, 1, 1},
         {{"Alfa", "Type", "Pop"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Merge merge;
        // Without a catalogue text no file is made, so the merge has to create it.
        if (c.catalogue)
            merge.dir.write(QStringLiteral("kantovar.def"), *c.catalogue);
        // A station delivered twice counts twice: the first section adds it as new, the second
        // finds it there and counts as updated, hence 2, 1, 1. Values come from the first section
        // both times, so Type stays Pop.
        EXPECT_EQ(merge.run(c.answer), c.counts);
        // Read back through the parser, so a value with quotation marks or outer blanks is checked
        // by what it means after the round trip, not by how it is quoted on disk.
        const IniDocument result = IniDocument::parse(merge.dir.read(QStringLiteral("kantovar.def")));
        // Keys that are not listed go unchecked, so a new rule for a key needs its own entry in
        // the case.
        for (const Expect& e : c.expect)
            EXPECT_EQ(result.value(e.station, e.key), e.value) << e.station.toStdString() << ' ' << e.key.toStdString();
    }
}

TEST(CatalogueMerge, AnAnswerWithoutStationsLeavesTheCatalogueAsItWas)
{
    // Nothing in here names a station: Type=Pop stands before any section, and the two headers are
    // empty or blank.
    const QByteArray noStations = crLf({"<p>Nic nového</p>", "Type=Pop", "[]", "[  ]"});
    Merge withFile;
    const QByteArray catalogue = crLf({"[Alfa]", "Type=Old"});
    withFile.dir.write(QStringLiteral("kantovar.def"), catalogue);
    EXPECT_EQ(withFile.run(noStations), MergeCounts{});
    // Compared as bytes, so even a rewrite that only changed the layout would fail here.
    EXPECT_EQ(withFile.dir.read(QStringLiteral("kantovar.def")), catalogue);

    Merge withoutFile;
    EXPECT_EQ(withoutFile.run(noStations), MergeCounts{});
    EXPECT_FALSE(QFile::exists(withoutFile.path));
    EXPECT_TRUE(withoutFile.handled.isEmpty());
}

TEST(CatalogueMerge, AFailedWriteLeavesTheCatalogueAsItWasBeforeTheMerge)
{
    // A name that no section header can hold, after one that merges well.
    Merge badName;
    const QByteArray catalogue = crLf({"[Alfa]", "Type=Old"});
    badName.dir.write(QStringLiteral("kantovar.def"), catalogue);
    // Alfa merges before x]y fails, yet the file still says Type=Old afterwards: the changes made
    // so far had not reached the disk.
    EXPECT_EQ(badName.run(alfaDelivered() + "[x]y]\r\nType=Pop\r\n"), MergeFailure::Unstorable);
    // The callback runs for a station before storing it can fail, so the failing name is the last
    // in the list.
    EXPECT_EQ(badName.handled, (QList<QByteArray>{"Alfa", "x]y"}));
    EXPECT_EQ(badName.dir.read(QStringLiteral("kantovar.def")), catalogue);

    // A folder that cannot be written.
    Merge unwritable;
    const QString path = unwritableDir(unwritable.dir) + QStringLiteral("kantovar.def");
    EXPECT_EQ(unwritable.run(alfaDelivered(), path), MergeFailure::Unwritable);
    // Not even an empty or half-written file may stay behind.
    EXPECT_FALSE(QFile::exists(path));
}

// A catalogue that an update would take past what a person keeps is not written: the old one stays byte for byte.
TEST(CatalogueMerge, AnUpdateThatWouldMakeTheCatalogueTooLargeIsRefusedWhole)
{
    // Starting at 1 leaves the catalogue one station short of kMaxCatalogueStations. Nova alone
    // then lands exactly on the bound and is accepted, while Nova and Dalsi together go one past
    // it.
    QByteArray manyStations;
    for (qsizetype i = 1; i < kMaxCatalogueStations; ++i)
        manyStations += "[S" + QByteArray::number(i) + "]\r\nCount=0\r\n";
    const QByteArray longDesc = "Desc=" + QByteArray(IniDocument::kMaxValueLength, 'd') + "\r\n";
    QByteArray manyBytes;
    // Stops at the first size that is at most 4096 bytes short of the byte bound. The answer then
    // brings two values of kMaxValueLength bytes, under Desc and Type, to push it over.
    for (qsizetype i = 0; manyBytes.size() < kMaxCatalogueBytes - 4096; ++i)
        manyBytes += "[L" + QByteArray::number(i) + "]\r\n" + longDesc;
    struct Case
    {
        const char* what;
        QByteArray catalogue;
        QByteArray answer;
        // A Result made from {} is a success, so the first case expects the commit to work.
        Result<void, MergeFailure> committed;
    };
    const Case cases[] = {
        {"one station below the bound, one new station", manyStations, "[Nova]\r\nType=Pop\r\n", {}},
        {"two new stations", manyStations, "[Nova]\r\nType=Pop\r\n[Dalsi]\r\nType=Pop\r\n", MergeFailure::TooLarge},
        {"a few KiB below the bound, one long station", manyBytes,
         "[Nova]\r\n" + longDesc + QByteArray(longDesc).replace("Desc", "Type"), MergeFailure::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Merge merge;
        merge.dir.write(QStringLiteral("kantovar.def"), c.catalogue);
        IniFile catalogue(merge.path);
        const IniDocument answer = IniDocument::parse(c.answer);
        // Taken in steps so that mergeNext must succeed for each station even in the refused
        // cases, which leaves commit as the place where the size is judged.
        CatalogueMerge stepwise(answer, catalogue);
        while (!stepwise.atEnd())
            ASSERT_TRUE(stepwise.mergeNext());
        EXPECT_EQ(stepwise.commit(), c.committed);
        const QByteArray after = merge.dir.read(QStringLiteral("kantovar.def"));
        // A refusal is all or nothing: Nova would have fitted alone, but it must not show when
        // Dalsi comes with it.
        if (c.committed)
            EXPECT_TRUE(after.endsWith("Count=0\r\n"));
        else
            EXPECT_EQ(after, c.catalogue);
    }
}

} // namespace
