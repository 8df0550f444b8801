/*
 * Checks the station catalogue from both ends: a test puts exact bytes into kantovar.def in a
 * temporary folder, opens a Catalogue on that path, and compares what it reads or the bytes it
 * leaves on disk. Each test makes its own folder, so none depends on another. Names outside ASCII
 * pass through cp1250, because the file and the station names are handled as bytes in that
 * encoding. The last two tests need no file and check pure functions: which values can be stored,
 * and how a description is folded into one line and back.
 */
#include "catalogue/Catalogue.h"
#include "catalogue/Description.h"

#include "catalogue/CatalogueBytes.h"
#include "support/Bytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

TEST(Catalogue, ReadsCountAsAnIntegerWithZeroForAnythingElse)
{
    // Each case gives whole key lines, so "missing" can still fill the section with another key
    // and differ from a section that is empty.
    const struct
    {
        const char* what;
        QByteArray keys;
        qint32 count;
    } cases[] = {
        {"a number", "Count=3\r\n", 3},       {"zero", "Count=0\r\n", 0}, {"missing", "Type=x\r\n", 0},
        {"not a number", "Count=abc\r\n", 0}, {"empty", "Count=\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("kantovar.def", "[Radio]\r\n" + c.keys);
        Catalogue catalogue(dir.file("kantovar.def"));
        EXPECT_EQ(catalogue.count("Radio"), c.count);
    }
}

// A missing file is an empty catalogue, not an error. The optional third argument of read is the
// default: without it an absent key gives an empty value.
TEST(Catalogue, MissingFileHasNoStationsAndEveryKeyGivesItsDefault)
{
    TempDir dir;
    Catalogue catalogue(dir.file("kantovar.def"));
    EXPECT_TRUE(catalogue.stations().isEmpty());
    EXPECT_EQ(catalogue.read("Radio", "Type"), "");
    EXPECT_EQ(catalogue.read("Radio", "Quality_1", "0"), "0");
    EXPECT_EQ(catalogue.count("Radio"), 0);
    EXPECT_FALSE(catalogue.exists("Radio"));
}

TEST(Catalogue, ListsStationsInFileOrderAndTellsWhichExist)
{
    TempDir dir;
    // [Ávie] has a header but no keys: stations() lists it while exists() denies it, so the two
    // answers must not be swapped for each other.
    dir.write("kantovar.def", cp1250("[Zeta]\r\nType=a\r\n[Ávie]\r\n[Beta]\r\nCount=1\r\n"));
    Catalogue catalogue(dir.file("kantovar.def"));
    EXPECT_EQ(catalogue.stations(), (QList<QByteArray>{"Zeta", cp1250("Ávie"), "Beta"}));
    EXPECT_TRUE(catalogue.exists("zeta"));
    EXPECT_FALSE(catalogue.exists(cp1250("Ávie"))) << "a section without keys is no station";
    EXPECT_FALSE(catalogue.exists("Gamma"));
}

// Matching ignores case for Czech letters too, such as č and Č. The header and key keep the
// spelling they had in the file, existing keys keep their place, and a new key goes to the end of
// the section.
TEST(Catalogue, WritesIntoTheStationOfTheSameNameWhateverItsCase)
{
    TempDir dir;
    dir.write("kantovar.def", cp1250("[Český Rozhlas]\r\nType=old\r\nCount=2\r\n"));
    Catalogue catalogue(dir.file("kantovar.def"));
    ASSERT_TRUE(catalogue.write(cp1250("čESKÝ rozhlas"), "type", "new"));
    ASSERT_TRUE(catalogue.writeCount(cp1250("ČESKÝ ROZHLAS"), 1));
    ASSERT_TRUE(catalogue.write(cp1250("český rozhlas"), "Owner", cp1250("ČRo")));
    EXPECT_EQ(dir.read("kantovar.def"), cp1250("[Český Rozhlas]\r\nType=new\r\nCount=1\r\nOwner=ČRo\r\n"));
}

TEST(Catalogue, ValuesReadBackExactlyAsWritten)
{
    const QByteArray values[] = {"  blanks around  ", "\"quoted\"", "\ttab", "a \"b\" c", "\"", "", "x="};
    TempDir dir;
    {
        Catalogue writer(dir.file("kantovar.def"));
        for (int i = 0; i < std::ssize(values); ++i)
            ASSERT_TRUE(writer.write("S", "K" + QByteArray::number(i), values[i]));
    }
    Catalogue reader(dir.file("kantovar.def"));
    for (int i = 0; i < std::ssize(values); ++i)
        EXPECT_EQ(reader.read("S", "K" + QByteArray::number(i), "<none>"), values[i]) << i;
    // Outer blanks would be lost without quotes, so K0 gets them; the quotes inside K3 are not at
    // its ends, so it stays bare.
    EXPECT_TRUE(dir.read("kantovar.def").contains("K0=\"  blanks around  \"\r\n"));
    EXPECT_TRUE(dir.read("kantovar.def").contains("K3=a \"b\" c\r\n")) << "only values that need them get quotes";
}

TEST(Catalogue, EraseRemovesTheStationWithAllItsQualities)
{
    TempDir dir;
    dir.write("kantovar.def", "[A]\r\nCount=2\r\nURL_1=x\r\nURL_2=y\r\n[B]\r\nType=b\r\n");
    Catalogue catalogue(dir.file("kantovar.def"));
    ASSERT_TRUE(catalogue.erase("a"));
    EXPECT_EQ(dir.read("kantovar.def"), "[B]\r\nType=b\r\n");
    EXPECT_EQ(catalogue.stations(), QList<QByteArray>{"B"});
}

TEST(Catalogue, SeesWhatAnotherWriterChangedOnDisk)
{
    TempDir dir;
    dir.write("kantovar.def", "[A]\r\nType=old\r\n");
    Catalogue shown(dir.file("kantovar.def"));
    // This first read matters: it gives the object the old content, so the later "new" proves that
    // it looks at the file again.
    ASSERT_EQ(shown.read("A", "Type"), "old");
    {
        Catalogue other(dir.file("kantovar.def"));
        ASSERT_TRUE(other.write("A", "Type", "new"));
        ASSERT_TRUE(other.write("B", "Type", "b"));
    }
    EXPECT_EQ(shown.read("A", "Type"), "new");
    EXPECT_EQ(shown.stations(), (QList<QByteArray>{"A", "B"}));
}

TEST(Catalogue, RefusedWriteNamesTheFile)
{
    TempDir dir;
    const QString path = unwritableDir(dir) + QStringLiteral("kantovar.def");
    Catalogue catalogue(path);
    const Result<> written = catalogue.write("A", "Type", "x");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().text, QStringLiteral("Unable to write to ") + path);
}

TEST(Catalogue, TellsWhichValuesItCanStore)
{
    // 2047 bytes is the last length accepted, 2048 the first refused.
    EXPECT_TRUE(Catalogue::canStore(QByteArray(2047, 'x')));
    EXPECT_TRUE(Catalogue::canStore("  \"any\" text\t"));
    EXPECT_FALSE(Catalogue::canStore(QByteArray(2048, 'x'))) << "the reader takes at most 2047 characters";
    // A plain literal would end at the zero byte and test only "a", hence raw.
    EXPECT_FALSE(Catalogue::canStore(raw("a\0b")));
    EXPECT_FALSE(Catalogue::canStore("a\rb"));
    EXPECT_FALSE(Catalogue::canStore("a\nb"));
}

TEST(Description, KeepsLineBreaksReadably)
{
    // A line feed is stored as a backslash and n, so a real backslash must be doubled: C:\new is
    // stored as C:\\new, or its \n would come back as a line break.
    const struct
    {
        QByteArray text;
        QByteArray stored;
    } cases[] = {
        {"one line", "one line"}, {"first\nsecond", "first\\nsecond"},
        {"C:\\new", "C:\\\\new"}, {"a\\\nb", "a\\\\\\nb"},
        {"\n\n", "\\n\\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.constData());
        EXPECT_EQ(encodeDescription(c.text), c.stored);
        EXPECT_EQ(decodeDescription(c.stored), c.text);
    }
    EXPECT_EQ(encodeDescription("a\r\nb\rc"), "a\\nb\\nc") << "every kind of line end is one line break";
    EXPECT_EQ(decodeDescription("C:\\x\\"), "C:\\x\\") << "other backslashes stand for themselves";
}

} // namespace
