/*
 * Checks that controls in four dialogs can be told apart by a screen reader. spokenName() asks
 * Qt's accessibility layer for the text of one control, and the test compares it with a table of
 * expected Czech texts. The dialogs are built on fakes and never shown.
 */
#include "dialogs/AboutDialog.h"
#include "dialogs/DirectorySearchDialog.h"
#include "dialogs/HistoryDialog.h"
#include "dialogs/SettingsDialog.h"

#include "DialogFixtures.h"
#include "support/FakeClock.h"
#include "support/FakeDirectorySearch.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeUrlOpener.h"

#include <QAccessible>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// What a screen reader tells a control by: its name, or the caption that labels it.
QString spokenName(const QWidget& dialog, const char* name)
{
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(&child<QWidget>(dialog, name));
    if (!control)
        return QStringLiteral("(no interface)");
    const QString own = control->text(QAccessible::Name);
    // Asks for the interfaces that label this control. The first one's text wins over the
    // control's own name, which counts only when there is no label.
    const auto labels = control->relations(QAccessible::Label);
    return labels.isEmpty() ? own : labels.first().first->text(QAccessible::Name);
}

TEST(DialogAccessibility, ListsAndFieldsWithoutACaptionHaveNamesAndFieldsWithOneAreLabelledByIt)
{
    // The folder and fakes are declared before the dialogs, so they are destroyed after them. The
    // function from starter() holds a pointer to updates and needs that order.
    TempDir dir;
    FakeUpdates updates;
    FakeUrlOpener urlOpener;
    FakeMessageBoxes boxes;
    FakeDirectorySearch directory;
    FakeClock clock;
    SettingsDialog settings{nullptr, dir.path(), updates.starter()};
    HistoryDialog history{nullptr, boxes};
    DirectorySearchDialog search{nullptr, directory, clock, boxes, dir.file("kantovar.def"), [](const Station&) {}};
    AboutDialog about{nullptr, urlOpener};

    const std::tuple<QWidget*, const char*, const char*> controls[] = {
        {&settings, "LBSkins", "Seznam skinů"},
        {&settings, "SkinImage", "Náhled skinu"},
        {&settings, "UpdateMemo", "Průběh aktualizace"},
        {&history, "historyTreeWidget", "Přehrané tituly"},
        {&history, "filterLineEdit", "Hledat:"},
        {&search, "resultsTreeWidget", "Výsledky hledání"},
        {&search, "nameLineEdit", "Název:"},
        {&search, "countryComboBox", "Země:"},
        {&search, "tagLineEdit", "Žánr (tag):"},
        {&search, "codecComboBox", "Kodek:"},
        {&about, "Memo1", "Informace o programu a systému"},
    };
    for (const auto& [dialog, name, spoken] : controls)
        EXPECT_EQ(spokenName(*dialog, name), QString::fromUtf8(spoken)) << name;
}

} // namespace
