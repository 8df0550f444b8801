/*
 * Checks that the program can be used by keys alone. The first tests start it, send keys to the
 * widget that has the focus and read the effect from the playback state, the player and the
 * settings file. The last one builds the dialogs one by one without starting the program and
 * gathers the faults in their underlined letters into one text, which has to be empty.
 */
#include "catalogue/AddStationDialog.h"
#include "catalogue/StationSelectionDialog.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/DirectorySearchDialog.h"
#include "dialogs/HistoryDialog.h"
#include "dialogs/SettingsDialog.h"

#include "support/FakeDirectorySearch.h"
#include "support/Modal.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// Sends the key where a real keyboard would, to the focused widget. The main window takes it when
// nothing has the focus, so the tests do not depend on the platform giving the window focus.
void press(TestProgram& program, int key)
{
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &program.window(), Qt::Key(key));
}

TEST(Keys, SpaceStopsWhatPlaysAndOtherwisePlaysTheLastStation)
{
    TestProgram program;
    program.rememberStation("R");
    program.start();
    ASSERT_TRUE(program.controller.playback().stopped());
    press(program, Qt::Key_Space);
    EXPECT_FALSE(program.controller.playback().stopped());
    EXPECT_EQ(program.player.urls, QStringList{"http://127.0.0.1:8000/r"});
    press(program, Qt::Key_Space);
    EXPECT_TRUE(program.controller.playback().stopped());
    press(program, Qt::Key_Space);
    EXPECT_FALSE(program.controller.playback().stopped());
    // Playing again opens the address a second time instead of resuming the first connection, so
    // the list of opened addresses grows to two.
    EXPECT_EQ(program.player.urls.size(), 2);
}

TEST(Keys, SpaceWithoutALastStationOpensTheSelection)
{
    TestProgram program;
    program.start();
    QString opened;
    // The key press does not return while the selection is open, so the dialog's name has to be
    // picked up from inside whileModal.
    whileModal([&program] { press(program, Qt::Key_Space); },
               [&opened](QWidget& dialog) { opened = dialog.objectName(); });
    EXPECT_EQ(opened, "SelectForm");
    EXPECT_TRUE(program.controller.playback().stopped());
}

TEST(Keys, VolumeKeysStepByFiveWithinTheRangeAndAreRemembered)
{
    struct Case
    {
        int stored;
        int key;
        int volume;
    };
    // The step comes first and the limit after it: 98 + 5 = 103 becomes 100, 3 - 5 = -2 becomes 0,
    // and 150 - 5 = 145 becomes 100. Limiting the stored 150 before the step would give 95
    // instead.
    const Case cases[] = {
        {50, Qt::Key_Up, 55}, {50, Qt::Key_Minus, 45},  {98, Qt::Key_Plus, 100},
        {3, Qt::Key_Down, 0}, {150, Qt::Key_Down, 100}, // a stored volume beyond the range comes back into it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case needs a program of its own, with the settings file in place before start(), so
        // that no volume is carried over from the case before.
        TestProgram program;
        program.dir.write("kantovar.ini", "[SETTINGS]\r\nLastVolume=" + QByteArray::number(c.stored) + "\r\n");
        program.start();
        press(program, c.key);
        EXPECT_EQ(program.player.volume, c.volume);
        // The line end belongs to the pattern: without it an expected 10 would also be found in
        // 100.
        EXPECT_TRUE(program.dir.read("kantovar.ini").contains("LastVolume=" + QByteArray::number(c.volume) + "\r\n"));
    }
}

// What keeps a dialog from being used by keys alone: a button or box without an underlined letter, a letter two
// of them share, a caption whose letter leads to no field.
QStringList keyboardFaults(const QWidget& dialog)
{
    QStringList faults;
    // Maps each letter to the first text that uses it, so that a clash can name both texts.
    QHash<QKeySequence, QString> taken;
    const auto take = [&](const QString& text) {
        // For "&Play" this is Alt+P, and for a text without a marked letter it is empty. If
        // "&Pause" follows, it gives Alt+P again and is reported as having the letter of "&Play".
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (key.isEmpty())
            faults << text + QStringLiteral(": no letter");
        else if (taken.contains(key))
            faults << text + QStringLiteral(" has the letter of ") + taken[key];
        else
            taken.insert(key, text);
    };
    // isHidden() is true for a button hidden on its own, but not for one whose dialog is merely
    // not on screen yet. isVisible() would be false for both, and the check would pass over them
    // all.
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (!button->isHidden() && !button->text().isEmpty() // an empty box is named when the dialog is shown
            && (qobject_cast<const QPushButton*>(button) || qobject_cast<const QCheckBox*>(button)
                || qobject_cast<const QRadioButton*>(button)))
            take(button->text());
    // Labels come after the buttons and share their letters, so a clash between the two is
    // reported under the label. A label without a letter is plain text and no fault.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (QKeySequence::mnemonic(label->text()).isEmpty())
            continue;
        // The letter of a label moves the focus to its buddy; without one the key does nothing.
        // The letter still counts as taken, so one label can give two faults.
        if (!label->buddy())
            faults << label->text() + QStringLiteral(": leads nowhere");
        take(label->text());
    }
    return faults;
}

TEST(Keys, EveryDialogHasALetterForEachButtonAndEachLabelledField)
{
    TestProgram program;
    FakeDirectorySearch directory;
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<QWidget>()> make;
    };
    // The cases hold functions rather than dialogs, so that only one dialog exists at a time. They
    // capture the program and the directory by reference, and both outlive the loop.
    const Case cases[] = {
        {"selection",
         [&] {
             return std::make_unique<StationSelectionDialog>(
                 nullptr, program.programDir, program.boxes, program.urlOpener,
                 [](const std::optional<QByteArray>&) -> std::optional<QByteArray> { return std::nullopt; });
         }},
        {"add station",
         [&] { return std::make_unique<AddStationDialog>(nullptr, program.dir.file("kantovar.def"), program.boxes); }},
        {"settings", [&] { return std::make_unique<SettingsDialog>(nullptr, program.programDir); }},
        {"about", [&] { return std::make_unique<AboutDialog>(nullptr, program.urlOpener); }},
        {"history", [&] { return std::make_unique<HistoryDialog>(nullptr, program.boxes); }},
        {"directory search",
         [&] {
             return std::make_unique<DirectorySearchDialog>(nullptr, directory, program.clock, program.boxes,
                                                            program.dir.file("kantovar.def"), [](const Station&) {});
         }},
    };
    // The dialog lives until its faults have been joined into a text. Comparing that text with an
    // empty one makes a failure print all the faults of the dialog at once.
    for (const Case& c : cases)
        EXPECT_EQ(keyboardFaults(*c.make()).join(QStringLiteral("; ")).toStdString(), "") << c.what;
}

} // namespace
