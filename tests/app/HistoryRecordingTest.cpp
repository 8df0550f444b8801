/*
 * Runs the whole program with a player and a clock the test controls, and checks which titles
 * reach the history file. A title goes from the player's media text through the status cycle,
 * which reads it on a tick, into the CSV file and the history dialog. The file is compared byte by
 * byte, so the header, quoting, encoding and line ends count too.
 */
#include "history/HistoryCsv.h"

#include "support/Modal.h"
#include "support/QtPrinters.h"
#include "support/TestProgram.h"

#include <QAction>
#include <QFile>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

const QString kHistory = QStringLiteral("historie.csv");

// The program playing "Radio Zlín" in 128 kbps from its start; its stream announces what the test sets.
struct PlayingProgram : TestProgram
{
    // The settings hold the name in CP1250 (\xED is í) while row() expects UTF-8 (\xC3\xAD), so
    // each compared row checks the conversion as well.
    PlayingProgram() { rememberStation("Radio Zl\xEDn", "AutoRunRadio=1\r\n"); }
    // The stream announces `title` and the status cycle polls it.
    void announce(const QString& title)
    {
        player.media = title;
        clock.advance(StatusCycle::kTickInterval);
    }
    // The title goes in as given: one with a comma must be passed already quoted.
    [[nodiscard]] QByteArray row(const QString& time, const QByteArray& title) const
    {
        return time.toUtf8() + ",Radio Zl\xC3\xADn,128 kbps," + title + "\r\n";
    }
};

// The literal is split because a hex escape swallows the hex digits after it: \x8C followed by
// "as" would be read as \x8Ca, and \xA1 followed by "dio" as \xA1d.
const QByteArray kHeader = "\xC4\x8C"
                           "as,R\xC3\xA1"
                           "dio,Kvalita,Titul\r\n";

} // namespace

TEST(HistoryRecording, EachTitleAStreamAnnouncesIsWrittenOnceWithItsStationAndQuality)
{
    PlayingProgram program;
    program.start();
    ASSERT_FALSE(program.controller.playback().stopped());
    program.clock.advance(10 * StatusCycle::kTickInterval);
    EXPECT_FALSE(QFile::exists(program.dir.file(kHistory))) << "no title, no entry";

    program.announce(QStringLiteral("Kabát, Pohoda"));
    EXPECT_EQ(program.dir.read(kHistory), kHeader + program.row("2026-03-12 20:15:07", "\"Kab\xC3\xA1t, Pohoda\""));

    // With the file gone, a second write of the title that is still playing would bring it back
    // and be noticed.
    QFile::remove(program.dir.file(kHistory));
    program.clock.advance(20 * StatusCycle::kTickInterval);
    EXPECT_FALSE(QFile::exists(program.dir.file(kHistory))) << "the ticks write nothing";
    for (const QString& notATitle :
         {QStringLiteral(""), QStringLiteral("  "), QStringLiteral("Zastaveno"), QStringLiteral("Připraven ...")})
        program.announce(notATitle);
    EXPECT_FALSE(QFile::exists(program.dir.file(kHistory))) << "empty and idle texts are no titles";

    // advance() leaves the wall clock alone, so 20:15:07 plus these 65 seconds gives exactly the
    // 20:16:12 expected below, however many ticks have run.
    program.clock.wall = program.clock.wall.addSecs(65);
    program.announce(QStringLiteral("Metallica - One"));
    program.announce(QStringLiteral("Kabát, Pohoda")); // again within minutes
    // The first row is back with its old time although the file was deleted, so the write puts out
    // the earlier entries too and does not just append. The repeated title adds no third row.
    EXPECT_EQ(program.dir.read(kHistory),
              kHeader + program.row("2026-03-12 20:15:07", "\"Kab\xC3\xA1t, Pohoda\"")
                  + program.row("2026-03-12 20:16:12", "Metallica - One"));

    // The dialog from the tray menu lists them newest first.
    program.controller.stop();
    whileModal([&program] { program.window().trayMenu().findChild<QAction*>("Historieskladeb1")->trigger(); },
               [](QWidget& dialog) {
                   auto* list = child<QTreeWidget>(dialog, "historyTreeWidget");
                   ASSERT_NE(list, nullptr);
                   ASSERT_EQ(list->topLevelItemCount(), 2);
                   EXPECT_EQ(list->topLevelItem(0)->text(2), "Metallica - One");
                   EXPECT_EQ(list->topLevelItem(1)->text(2), "Kabát, Pohoda");
               });
    EXPECT_TRUE(program.boxes.shown.isEmpty());
}

TEST(HistoryRecording, ADamagedFileDoesNotHoldUpTheStartAndIsReportedOnceWhenTheFirstTitleComes)
{
    PlayingProgram program;
    program.dir.write(kHistory, QByteArray(4096, '\x01'));
    program.start();
    EXPECT_TRUE(program.boxes.shown.isEmpty());
    EXPECT_TRUE(QFile::exists(program.dir.file(kHistory))) << "not read at the start";

    program.announce(QStringLiteral("First"));
    program.announce(QStringLiteral("Second"));
    ASSERT_EQ(program.boxes.shown.size(), 1);
    EXPECT_TRUE(program.boxes.shown[0].text.contains(QStringLiteral("historie.csv.bad")));
    EXPECT_EQ(program.dir.read("historie.csv.bad"), QByteArray(4096, '\x01'));
    const Result<std::vector<HistoryEntry>> fresh = parseHistoryCsv(program.dir.read(kHistory));
    ASSERT_TRUE(fresh.ok());
    // Both titles are in the new file: the one that ran into the damage is not lost.
    EXPECT_EQ(fresh->size(), 2u);
}
