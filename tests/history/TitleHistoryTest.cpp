/*
 * Runs the title history against a real file, with a clock and message boxes under the control of
 * the test. A title passed to record() is checked against recent ones, added to the entries in
 * memory and written to the CSV file at once. The file is first read when the entries are needed,
 * so a test has to put its file in place before the first call to entries() or record(). The later
 * tests cover files that cannot be used, read or written: the user is told once, and recording
 * goes on in memory.
 */
#include "history/TitleHistory.h"

#include "support/FakeClock.h"
#include "support/FakeMessageBoxes.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;
using namespace std::chrono_literals;

namespace {

const QString kFile = QStringLiteral("historie.csv");

struct History
{
    // An empty folder means the temporary one. The file name is appended without a separator, so a
    // folder passed in has to end with a slash.
    explicit History(QString folder = {})
        : path((folder.isEmpty() ? dir.path() : folder) + kFile)
    {
    }
    // Moves the local time on by `by` and records the title on station R.
    void recordAfter(std::chrono::seconds by, const QString& title, const QString& station = QStringLiteral("R"))
    {
        // The clock moves before the title is recorded, so `by` is the gap since the previous
        // record, and 0s records at the current time of the clock.
        clock.wall = clock.wall.addSecs(by.count());
        history.record(station, QStringLiteral("128 kbps"), title);
    }
    // Asking for the entries can be what makes the history read its file, so checks on the state
    // before reading have to come before this call.
    [[nodiscard]] QStringList titles()
    {
        QStringList titles;
        for (const HistoryEntry& entry : history.entries())
            titles << entry.title;
        return titles;
    }
    // Includes hidden files, so that a leftover temporary file would be seen. Subfolders are not
    // listed, and a folder given to the constructor is not looked at.
    [[nodiscard]] QStringList folder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    // The path is built from dir, and the history from the path, the clock and the boxes, so the
    // order of these members matters.
    TempDir dir;
    QString path;
    FakeClock clock;
    FakeMessageBoxes boxes;
    TitleHistory history{path, clock, boxes};
};

// The titles are "1" up to the count, one minute apart, so the title at the front tells how many
// older entries were dropped.
std::vector<HistoryEntry> numberedEntries(int count)
{
    std::vector<HistoryEntry> entries;
    const QDateTime start{QDate(2026, 1, 1), QTime(0, 0)};
    for (int i = 1; i <= count; ++i)
        entries.push_back({start.addSecs(60 * i), "R", "128 kbps", QString::number(i)});
    return entries;
}

} // namespace

TEST(TitleHistory, EachNewTitleIsWrittenAtOnceWithTheLocalTimeStationAndQuality)
{
    History h;
    h.history.record(QStringLiteral("Radio Zlín"), QStringLiteral("128 kbps"), QStringLiteral("Kabát, Pohoda"));
    const QByteArray header = "\xC4\x8C"
                              "as,R\xC3\xA1"
                              "dio,Kvalita,Titul\r\n";
    EXPECT_EQ(h.dir.read(kFile),
              header + "2026-03-12 20:15:07,Radio Zl\xC3\xADn,128 kbps,\"Kab\xC3\xA1t, Pohoda\"\r\n");
    h.recordAfter(3min, QStringLiteral("Second"));
    // After a second title the file has to hold the whole history, not just the latest record.
    EXPECT_EQ(h.dir.read(kFile), historyCsv(h.history.entries()));
    EXPECT_EQ(h.titles(), QStringList({"Kabát, Pohoda", "Second"}));
    EXPECT_EQ(h.folder(), QStringList{kFile}) << "no temporary file stays";
    EXPECT_TRUE(h.boxes.shown.isEmpty());
}

TEST(TitleHistory, ATitleAgainOnTheSameStationWithinTenMinutesIsNotRepeated)
{
    const struct
    {
        const char* name;
        // The window excludes its end: after 9:59 the title is still a repeat, after exactly 10:00
        // it is new. The station and the title must both match, and case counts.
        std::chrono::seconds later;
        QString station;
        QString title;
        bool recorded;
    } cases[] = {
        {"at once", 0s, "R", "A", false},
        {"just under ten minutes", 10min - 1s, "R", "A", false},
        {"ten minutes later", 10min, "R", "A", true},
        {"on another station", 1s, "S", "A", true},
        {"another title", 1s, "R", "B", true},
        {"in another case", 1s, "R", "a", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        History h;
        h.recordAfter(0s, QStringLiteral("A"));
        QFile::remove(h.path); // a write now shows as a new file
        h.recordAfter(c.later, c.title, c.station);
        EXPECT_EQ(h.history.entries().size(), c.recorded ? 2u : 1u);
        EXPECT_EQ(QFile::exists(h.path), c.recorded) << "written once for each title that is added";
    }
}

// An advert between two showings of a song does not make the song new.
TEST(TitleHistory, TheRepeatWindowLooksPastTitlesBetween)
{
    History h;
    h.recordAfter(0s, QStringLiteral("Song"));
    h.recordAfter(2min, QStringLiteral("Advert"));
    // Three minutes after the first "Song", so it is a repeat even though "Advert" came between.
    h.recordAfter(1min, QStringLiteral("Song"));
    // The window runs from the title that was recorded. Had the skipped repeat at three minutes
    // restarted it, only eight minutes would have passed and this one would be dropped as well.
    h.recordAfter(8min, QStringLiteral("Song")); // eleven minutes after it was recorded
    EXPECT_EQ(h.titles(), QStringList({"Song", "Advert", "Song"}));
}

TEST(TitleHistory, KeepsTheNewestThousand)
{
    History h;
    h.dir.write(kFile, historyCsv(numberedEntries(1005)));
    EXPECT_EQ(h.history.entries().size(), TitleHistory::kMaxEntries) << "a longer file is read to its last 1,000";
    // Of 1005 entries the oldest five are dropped, which leaves "6" at the front. Adding "newest"
    // below pushes out "6" as well, so the file then starts with "7".
    EXPECT_EQ(h.history.entries().front().title, "6");

    h.recordAfter(0s, QStringLiteral("newest"));
    // Reads the file back, since the limit has to hold for what is written and not just for the
    // entries in memory.
    const Result<std::vector<HistoryEntry>> written = parseHistoryCsv(h.dir.read(kFile));
    ASSERT_TRUE(written.ok());
    ASSERT_EQ(written->size(), TitleHistory::kMaxEntries);
    EXPECT_EQ(written->front().title, "7");
    EXPECT_EQ(written->back().title, "newest");
    EXPECT_TRUE(h.boxes.shown.isEmpty());
}

TEST(TitleHistory, LongTextsAreClipped)
{
    History h;
    // The letter ř takes two bytes in UTF-8 but is one QChar, so this shows that the limit counts
    // characters of the string and not bytes of the file.
    h.history.record(QString(5000, u'S'), QStringLiteral("128 kbps"), QString(5000, u'ř'));
    const HistoryEntry& entry = h.history.entries().back();
    EXPECT_EQ(entry.station.size(), TitleHistory::kMaxFieldLength);
    EXPECT_EQ(entry.title, QString(TitleHistory::kMaxFieldLength, u'ř'));
}

// Whatever stands at historie.csv is kept under another name, reported once, and a fresh history starts.
TEST(TitleHistory, ADamagedOrForeignFileIsSetAsideOnceAndAFreshHistoryStarts)
{
    // The binary case passes its length of 16 because the data contains zero bytes, at which a
    // plain C string would end.
    const struct
    {
        const char* name;
        QByteArray bytes;
        qint64 sparseSize; // grown to this size without writing it
        QString reason;
    } cases[] = {
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 0, "není to text v kódování UTF-8"},
        {"50 MiB", "", 50 * 1024 * 1024, "je větší než 16 MiB"},
        {"wrong columns",
         "\xC4\x8C"
         "as,R\xC3\xA1"
         "dio,Kvalita,Titul\r\n2026-03-12 20:15:07,R,T\r\n",
         0, "řádek 2 nemá 4 sloupce"},
        {"another program's file", "date;artist;title\r\n2026-03-12;A;T\r\n", 0,
         "chybí záhlaví Čas,Rádio,Kvalita,Titul"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        History h;
        h.dir.write(kFile, c.bytes);
        // Grows the file to 52,428,800 bytes, past the 16 MiB named in the reason. A size of 0
        // leaves the file as it was written.
        if (c.sparseSize)
            ASSERT_TRUE(QFile(h.path).resize(c.sparseSize));
        EXPECT_TRUE(h.boxes.shown.isEmpty()) << "nothing is read before it is needed";

        // This first access moves the file aside. The two records that follow must not bring up a
        // second message.
        EXPECT_TRUE(h.history.entries().empty());
        h.recordAfter(0s, QStringLiteral("A"));
        h.recordAfter(1min, QStringLiteral("B"));

        ASSERT_EQ(h.boxes.shown.size(), 1);
        EXPECT_EQ(h.boxes.shown[0],
                  errorMessage(QStringLiteral("Soubor historie skladeb %1 nelze použít (%2). Byl "
                                              "odložen jako historie.csv.bad a historie skladeb "
                                              "začíná znovu.")
                                   .arg(h.path, c.reason)));
        const QString aside = h.dir.file(QStringLiteral("historie.csv.bad"));
        // For the large file the size is enough to show that it was moved whole, without reading
        // 50 MiB back.
        if (c.sparseSize)
            EXPECT_EQ(QFileInfo(aside).size(), c.sparseSize);
        else
            EXPECT_EQ(h.dir.read(QStringLiteral("historie.csv.bad")), c.bytes);
        // The new file holds just the titles recorded since, with nothing taken over from the file
        // that was set aside.
        EXPECT_EQ(h.dir.read(kFile), historyCsv(h.history.entries()));
        EXPECT_EQ(h.titles(), QStringList({"A", "B"}));
    }
}

TEST(TitleHistory, AFileSetAsideEarlierIsNeverOverwritten)
{
    History h;
    h.dir.write(QStringLiteral("historie.csv.bad"), "first");
    h.dir.write(QStringLiteral("historie.csv.bad.2"), "second");
    h.dir.write(kFile, "third");
    EXPECT_TRUE(h.history.entries().empty());
    EXPECT_EQ(h.dir.read(QStringLiteral("historie.csv.bad")), "first");
    EXPECT_EQ(h.dir.read(QStringLiteral("historie.csv.bad.2")), "second");
    // With .bad and .bad.2 taken, the next free name is .bad.3. The message has to give that name,
    // or the user would look in the wrong file.
    EXPECT_EQ(h.dir.read(QStringLiteral("historie.csv.bad.3")), "third");
    ASSERT_EQ(h.boxes.shown.size(), 1);
    EXPECT_TRUE(h.boxes.shown[0].text.contains("historie.csv.bad.3"));
}

// What cannot be read is not overwritten either: the titles stay for this run only.
TEST(TitleHistory, AnUnreadableFileIsReportedOnceAndLeftAsItIs)
{
    History h;
    // A folder of that name exists but cannot be read as a file, which is a different case from a
    // file with bad content: it is neither moved aside nor replaced.
    ASSERT_TRUE(QDir(h.dir.path()).mkdir(kFile)); // a folder where the file should be
    h.recordAfter(0s, QStringLiteral("A"));
    h.recordAfter(1min, QStringLiteral("B"));
    EXPECT_EQ(h.titles(), QStringList({"A", "B"}));
    ASSERT_EQ(h.boxes.shown.size(), 1);
    EXPECT_TRUE(h.boxes.shown[0].text.startsWith(QStringLiteral("Soubor historie skladeb ") + h.path
                                                 + QStringLiteral(" nelze přečíst")))
        << h.boxes.shown[0].text.toStdString();
    EXPECT_TRUE(QFileInfo(h.path).isDir());
    // folder() lists files only, so the folder itself does not count, and an empty list means no
    // temporary file and no .bad copy.
    EXPECT_EQ(h.folder(), QStringList()) << "nothing written beside it";
}

TEST(TitleHistory, AFolderThatCannotBeWrittenIsReportedOnceAndTheTitlesStay)
{
    // Declared before the history, so the folder is still there until the history is gone.
    TempDir other;
    History h(unwritableDir(other));
    h.recordAfter(0s, QStringLiteral("A"));
    h.recordAfter(1min, QStringLiteral("B"));
    EXPECT_EQ(h.titles(), QStringList({"A", "B"}));
    // Both titles call for a write and neither succeeds, yet only the first failure is shown.
    ASSERT_EQ(h.boxes.shown.size(), 1);
    EXPECT_EQ(h.boxes.shown[0],
              errorMessage(QStringLiteral("Historii skladeb nelze zapsat do souboru %1.").arg(h.path)));
}
