/*
 * Checks the conversion between history entries and CSV text in both directions. historyCsv()
 * writes a header and one record per entry, and parseHistoryCsv() gives back either the entries or
 * an error with a Czech reason. The tests compare the exact bytes written, send difficult titles
 * through both functions, read variants that other programs produce, and check the reason for each
 * kind of refusal.
 */
#include "history/HistoryCsv.h"

#include "support/Bytes.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// The one-digit month and seconds show that the written time is padded with zeros, as in 03 and
// 07.
const QDateTime kEvening{QDate(2026, 3, 12), QTime(20, 15, 7)};

HistoryEntry entry(const QString& title, const QString& station = QStringLiteral("Radio Zlín"))
{
    return {kEvening, station, QStringLiteral("128 kbps"), title};
}

} // namespace

TEST(HistoryCsv, WritesAHeaderAndQuotesOnlyWhatNeedsIt)
{
    // The literals are split after \x8C and \xA1 because a hex escape takes in every hex digit
    // that follows, and the "a" of "as" and the "d" of "dio" are hex digits.
    const QByteArray expected = "\xC4\x8C"
                                "as,R\xC3\xA1"
                                "dio,Kvalita,Titul\r\n"
                                "2026-03-12 20:15:07,Radio Zl\xC3\xADn,128 kbps,Kabát - Pohoda\r\n"
                                "2026-03-12 20:15:07,\"Rock, Pop\",128 kbps,\"Say \"\"Hi\"\"\"\r\n"
                                "2026-03-12 20:15:07,Radio Zl\xC3\xADn,128 kbps,\"'=HYPERLINK(\"\"x\"\")\"\r\n";
    // One row for each rule: plain text stays bare, a comma brings quotes around the field, and
    // quotes inside are doubled. A title starting with "=" gets an apostrophe in front, so a
    // spreadsheet takes it as text and not as a formula.
    EXPECT_EQ(historyCsv({entry(QStringLiteral("Kabát - Pohoda")),
                          entry(QStringLiteral("Say \"Hi\""), QStringLiteral("Rock, Pop")),
                          entry(QStringLiteral("=HYPERLINK(\"x\")"))}),
              expected);
}

// Each title is one a stream could send and that a careless writer or reader would change.
TEST(HistoryCsv, NastyTitlesComeBackAsTheyWere)
{
    // The titles starting with =, +, - or @ try the added apostrophe, and those that already start
    // with one check that reading does not remove an apostrophe that belongs to the title.
    const QStringList titles = {
        QStringLiteral("Artist, Band - Song"),
        QStringLiteral("\"Quoted\" and \"\"doubled\"\""),
        QStringLiteral("\""),
        QStringLiteral("line one\r\nline two"),
        QStringLiteral("line one\nline two\n"),
        QStringLiteral("  spaces around  "),
        QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy"),
        QStringLiteral("Emoji 🎶 and ß"),
        QStringLiteral("<b>bold</b> &amp; markup"),
        QStringLiteral("=1+1"),
        QStringLiteral("+420 hits"),
        QStringLiteral("-"),
        QStringLiteral("@home"),
        QStringLiteral("'=already quoted"),
        QStringLiteral("''+two apostrophes"),
        QStringLiteral("'apostrophe"),
        QStringLiteral("\ttab first"),
        QStringLiteral(""),
        QStringLiteral(","),
    };
    std::vector<HistoryEntry> entries;
    for (const QString& title : titles)
        entries.push_back(entry(title, title)); // the station column takes the same care
    const Result<std::vector<HistoryEntry>> read = parseHistoryCsv(historyCsv(entries));
    ASSERT_TRUE(read.ok()) << read.error().text.toStdString();
    // A line break inside a title must not start a new record. The sizes also have to match
    // because the loop below uses one index for both lists.
    ASSERT_EQ(read->size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(titles[qsizetype(i)].toStdString());
        EXPECT_EQ((*read)[i], entries[i]);
    }
}

// Files a user saved again from an editor or a spreadsheet.
TEST(HistoryCsv, ReadsWhatOtherWritersMake)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"LF line ends, no last line end",
         "\xC4\x8C"
         "as,R\xC3\xA1"
         "dio,Kvalita,Titul\n"
         "2026-03-12 20:15:07,R,128 kbps,T"},
        {"a byte order mark",
         "\xEF\xBB\xBF\xC4\x8C"
         "as,R\xC3\xA1"
         "dio,Kvalita,Titul\r\n"
         "2026-03-12 20:15:07,R,128 kbps,T\r\n"},
        {"every field quoted, blank lines",
         "\"\xC4\x8C"
         "as\",\"R\xC3\xA1"
         "dio\",\"Kvalita\",\"Titul\"\r\n\r\n"
         "\"2026-03-12 20:15:07\",\"R\",\"128 kbps\",\"T\"\r\n\r\n"},
    };
    // However the file is written, each case must give the same single entry: a byte order mark,
    // blank lines and needless quotes leave no trace.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<std::vector<HistoryEntry>> read = parseHistoryCsv(c.bytes);
        ASSERT_TRUE(read.ok()) << read.error().text.toStdString();
        EXPECT_EQ(*read, (std::vector<HistoryEntry>{{kEvening, "R", "128 kbps", "T"}}));
    }
    // Zero bytes are a valid, empty history and not a file that lacks its header.
    const Result<std::vector<HistoryEntry>> empty = parseHistoryCsv({});
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->empty());
}

TEST(HistoryCsv, RefusesWhatIsNoHistorySayingWhy)
{
    const QByteArray header = "\xC4\x8C"
                              "as,R\xC3\xA1"
                              "dio,Kvalita,Titul\r\n";
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"binary",
         raw("\x7f"
             "ELF\x02\x01\x01\0\0\0\0"),
         QStringLiteral("obsahuje řídicí znaky")},
        {"not UTF-8",
         header
             + "2026-03-12 20:15:07,R\xE1"
               "dio,128,T\r\n",
         QStringLiteral("není to text v kódování UTF-8")},
        {"another header", "Time,Station,Quality,Title\r\n", QStringLiteral("chybí záhlaví Čas,Rádio,Kvalita,Titul")},
        {"no header", "2026-03-12 20:15:07,R,128 kbps,T\r\n", QStringLiteral("chybí záhlaví Čas,Rádio,Kvalita,Titul")},
        {"three columns", header + "2026-03-12 20:15:07,R,T\r\n", QStringLiteral("řádek 2 nemá 4 sloupce")},
        {"five columns", header + "2026-03-12 20:15:07,R,128 kbps,T,x\r\n", QStringLiteral("řádek 2 nemá 4 sloupce")},
        {"another time form", header + "12.3.2026 20:15:07,R,128 kbps,T\r\n", QStringLiteral("chybný čas na řádku 2")},
        {"quote inside a field", header + "2026-03-12 20:15:07,R,128 kbps,a\"b\r\n",
         QStringLiteral("chybné uvozovky na řádku 2")},
        {"text after a closing quote", header + "2026-03-12 20:15:07,R,128 kbps,\"a\"b\r\n",
         QStringLiteral("chybné uvozovky na řádku 2")},
        {"quote never closed", header + "2026-03-12 20:15:07,R,128 kbps,T\r\n2026-03-12 20:15:07,R,128,\"a\r\nb\r\n",
         QStringLiteral("neukončené uvozovky na řádku 3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<std::vector<HistoryEntry>> read = parseHistoryCsv(c.bytes);
        // Has to stop here on success, since the next line reads the error.
        ASSERT_FALSE(read.ok());
        // The wording is compared exactly because the history puts this reason into the message
        // the user sees.
        EXPECT_EQ(read.error().text, c.reason);
    }
}
