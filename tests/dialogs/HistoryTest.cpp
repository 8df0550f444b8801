/*
 * Checks the song history at two levels: HistoryLogic on its own for filtering, selecting, copying
 * and exporting, then HistoryDialog with real widgets shown modally. The tests feed in the same
 * three entries, stored oldest first and listed newest first, so row numbers run against the
 * storage order. The filter decides which rows exist; selection, copying and export work on that
 * filtered list.
 */
#include "dialogs/HistoryDialog.h"

#include "support/FakeMessageBoxes.h"
#include "support/Modal.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// Oldest first, as the history keeps them.
std::vector<HistoryEntry> someEntries()
{
    // The entries lie four minutes apart, at 20:00, 20:04 and 20:08. Two share a station, and the
    // last title holds markup and an ampersand to show that titles are taken literally.
    const QDateTime evening{QDate(2026, 3, 12), QTime(20, 0)};
    return {
        {evening, "Radio Zlín", "128 kbps", "Kabát - Pohoda"},
        {evening.addSecs(240), "Rock Rádio", "64 kbps", "Metallica - One"},
        {evening.addSecs(480), "Radio Zlín", "128 kbps", "<b>Zprávy</b> & počasí"},
    };
}

QStringList visibleTitles(const HistoryLogic& logic)
{
    QStringList titles;
    for (const HistoryEntry* entry : logic.visible())
        titles << entry->title;
    return titles;
}

} // namespace

TEST(HistoryLogic, ListsNewestFirstAndFiltersStationAndTitleInAnyCase)
{
    FakeMessageBoxes boxes;
    HistoryLogic logic(boxes);
    logic.load(someEntries());
    // The cases run on one logic, so each filter must fully replace the one before. Case and
    // surrounding spaces do not matter, but accents do: "  rádio " finds Rock Rádio and not Radio
    // Zlín.
    const struct
    {
        QString filter;
        QStringList titles;
    } cases[] = {
        {"", {"<b>Zprávy</b> & počasí", "Metallica - One", "Kabát - Pohoda"}},
        {"radio zlín", {"<b>Zprávy</b> & počasí", "Kabát - Pohoda"}},
        {"METALLICA", {"Metallica - One"}},
        {"  rádio ", {"Metallica - One"}},
        {"ZPRÁVY", {"<b>Zprávy</b> & počasí"}},
        {"128 kbps", {}}, // the quality is not searched
        {"nothing like it", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        logic.setFilter(c.filter);
        EXPECT_EQ(visibleTitles(logic), c.titles);
    }
}

TEST(HistoryLogic, CopiesTheSelectedRowsTitleAndNothingWithoutASelection)
{
    FakeMessageBoxes boxes;
    HistoryLogic logic(boxes);
    logic.load(someEntries());
    EXPECT_FALSE(logic.canCopy());
    EXPECT_EQ(logic.copyText(), QString());
    // Two rows remain, newest first: row 0 is the news at 20:08 and row 1 is Kabát at 20:00.
    logic.setFilter(QStringLiteral("zlín"));
    logic.select(1);
    EXPECT_EQ(logic.copyText(), "Kabát - Pohoda") << "the row of the filtered list";
    logic.setFilter(QStringLiteral("metallica"));
    EXPECT_FALSE(logic.canCopy()) << "a new filter drops the selection";
    // Only row 0 is left under this filter, so selecting row 1 leaves nothing to copy.
    logic.select(1);
    EXPECT_FALSE(logic.canCopy()) << "no such row";
}

TEST(HistoryLogic, ExportsTheListedEntriesOldestFirstInTheHistorysForm)
{
    TempDir dir;
    FakeMessageBoxes boxes;
    HistoryLogic logic(boxes);
    logic.load(someEntries());
    logic.setFilter(QStringLiteral("zlín"));
    ASSERT_TRUE(logic.exportTo(dir.file("export.csv")));
    const std::vector<HistoryEntry> all = someEntries();
    // The list shows the 20:08 entry first, but the file goes back to storage order: entry 0, then
    // entry 2. Entry 1 is filtered out.
    EXPECT_EQ(dir.read("export.csv"), historyCsv({all[0], all[2]}));

    // A failed write is reported twice over: by the return value and by exactly one message naming
    // the file.
    const QString unwritable = unwritableDir(dir) + "export.csv";
    EXPECT_FALSE(logic.exportTo(unwritable));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0],
              errorMessage(QStringLiteral("Historii skladeb nelze uložit do souboru %1.").arg(unwritable)));
}

TEST(HistoryDialog, FiltersCopiesAndSavesAsTheUserAsks)
{
    TempDir dir;
    FakeMessageBoxes boxes;
    HistoryDialog dialog(nullptr, boxes);
    whileModal([&] { dialog.run(someEntries()); },
               [&](QWidget& shown) {
                   EXPECT_EQ(shown.windowTitle(), "Historie skladeb");
                   auto* list = child<QTreeWidget>(shown, "historyTreeWidget");
                   auto* copy = child<QPushButton>(shown, "copyButton");
                   auto* save = child<QPushButton>(shown, "saveButton");
                   auto* close = child<QPushButton>(shown, "closeButton");
                   ASSERT_TRUE(list && copy && save && close);
                   EXPECT_EQ(copy->text(), "&Kopírovat");
                   EXPECT_EQ(save->text(), "&Uložit jako…");
                   EXPECT_EQ(close->text(), "&Zavřít");
                   ASSERT_EQ(list->topLevelItemCount(), 3);
                   // Row 0 is the newest entry, 480 seconds after 20:00. Day and month are written
                   // without leading zeros.
                   EXPECT_EQ(list->topLevelItem(0)->text(0), "12.3.2026 20:08:00");
                   EXPECT_EQ(list->topLevelItem(0)->text(1), "Radio Zlín");
                   EXPECT_EQ(list->topLevelItem(0)->text(2), "<b>Zprávy</b> & počasí");
                   // Nothing is selected on opening, so there is no title to copy yet.
                   EXPECT_FALSE(copy->isEnabled());

                   // The list follows the typing itself; no button or Return is needed.
                   QTest::keyClicks(child<QLineEdit>(shown, "filterLineEdit"), "metal");
                   ASSERT_EQ(list->topLevelItemCount(), 1);
                   list->setCurrentItem(list->topLevelItem(0));
                   ASSERT_TRUE(copy->isEnabled());
                   copy->click();
                   EXPECT_EQ(QGuiApplication::clipboard()->text(), "Metallica - One");

                   // The click returns while the file dialog is still open, which is what lets the
                   // test reach into it as a child of the history dialog.
                   save->click();
                   auto* files = child<QFileDialog>(shown, "saveFileDialog");
                   ASSERT_NE(files, nullptr);
                   EXPECT_TRUE(files->isVisible());
                   Q_EMIT files->fileSelected(dir.file("saved.csv")); // as the user's choice does
                   files->close();
                   // The filter "metal" is still in force, so only the 20:04 entry is saved.
                   EXPECT_EQ(dir.read("saved.csv"), historyCsv({someEntries()[1]}));

                   close->click();
                   EXPECT_FALSE(shown.isVisible());
               });
    EXPECT_TRUE(boxes.shown.isEmpty());

    // The next showing starts with an empty filter and the entries it is given.
    whileModal([&] { dialog.run({someEntries()[0]}); },
               [&](QWidget& shown) {
                   EXPECT_EQ(child<QLineEdit>(shown, "filterLineEdit")->text(), QString());
                   EXPECT_EQ(child<QTreeWidget>(shown, "historyTreeWidget")->topLevelItemCount(), 1);
               });
}
