/*
 * Drives the station selection dialog and the add dialog through their real widgets, over a
 * temporary folder that holds a small catalogue. Since run() blocks in the dialog's event loop, a
 * test that plays the user queues that part beforehand on a zero-length timer; the queued code
 * works the controls, checks what they show and ends the dialog. Where the add dialog opens over
 * the selection dialog, a second timer is nested in the first. Results are read from run()'s
 * return value, from the fakes that record message boxes and opened addresses, and from the files
 * in the folder.
 */
#include "catalogue/AddStationDialog.h"
#include "catalogue/StationSelectionDialog.h"
#include "common/widgets/DialogLook.h"
#include "common/widgets/ElidedLabel.h"
#include "common/widgets/LinkLabel.h"

#include "catalogue/CatalogueBytes.h"
#include "support/DialogPlacement.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeUrlOpener.h"
#include "support/TempDir.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// The two dialogs over a temporary program folder holding a catalogue, the add dialog chained to the selection
// dialog's add button as the program does it.
struct Dialogs
{
    // The body runs after the members are built, so both dialogs exist before the catalogue does.
    // The tests therefore count on the catalogue being read when a dialog is shown, not when it is
    // constructed.
    explicit Dialogs(const QByteArray& catalogue) { dir.write("kantovar.def", catalogue); }

    // Members are built in the order they are declared: dir has to come before the dialogs, which
    // take their paths from it, and add before select, whose callback runs it.
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeUrlOpener urlOpener;
    // Holds one entry for each run of the callback: the new station's name in cp1250 bytes, or
    // nullopt when the add dialog was left with Storno.
    QList<std::optional<QByteArray>> addResults;
    AddStationDialog add{nullptr, dir.file("kantovar.def"), boxes};
    StationSelectionDialog select{nullptr, dir.path(), boxes, urlOpener,
                                  [this](const std::optional<QByteArray>& station) {
                                      addResults.append(add.run(station));
                                      return addResults.back();
                                  }};
};

// A control of a dialog by its object name; a missing one fails the test.
template <typename Widget>
Widget* control(const QWidget& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    // ASSERT_NE cannot stand in a function that returns a value, so a null pointer is still
    // returned after the failure. Several tests check HasFailure() before they use what they got.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Closes every modal dialog that a failed check left open, so that the test ends and reports the failure.
class ModalGuard
{
public:
    ModalGuard()
    {
        // Fires once, five seconds after the guard is made. The timer is a member, so it goes with
        // the guard and cannot fire into a later test.
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            // The add dialog may be open over the selection dialog, so closing one can leave
            // another modal; the loop goes on until none is left.
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        m_timer.start(5000);
    }

private:
    QTimer m_timer;
};

// Beta stands first in the file but the list shows Alfa first, so row 0 is Alfa with the one
// quality 32, and row 1 is Beta with 64 at index 0 and 128 at index 1. Only Beta has a web
// address.
const QByteArray kStations = "[Beta]\r\nType=Rock\r\nWWWUrl=http://www.beta.cz\r\nCount=2\r\nQuality_1=64\r\nURL_1="
    + scrambled("http://b/64") + "\r\nQuality_2=128\r\nURL_2=" + scrambled("http://b/128") + "\r\n"
    + "[Alfa]\r\nType=Pop\r\nCount=1\r\nQuality_1=32\r\nURL_1=" + scrambled("http://a/32") + "\r\n";

TEST(CatalogueDialogs, StationDialogHandsOverTheStationChosenWithItsControls)
{
    Dialogs dialogs(kStations);
    StationSelectionDialog& select = dialogs.select;
    EXPECT_EQ(select.size(), QSize(473, 480));
    auto* list = control<QListWidget>(select, "LBRadios");
    auto* qualities = control<QComboBox>(select, "CBQuality");
    auto* qualityLabel = control<QLabel>(select, "QualityLabel");
    auto* typeLabel = control<QLabel>(select, "TypeLabel");
    auto* antennaLabel = control<QLabel>(select, "AntennaLabel");
    auto* webLabel = control<LinkLabel>(select, "WebLabel");
    auto* play = control<QPushButton>(select, "PlayButton");
    // Stops here if a control was not found, since the lambda below uses the pointers without a
    // check.
    ASSERT_FALSE(::testing::Test::HasFailure());

    ModalGuard guard;
    // Queued now but run only once the event loop inside run() turns. The lambda may capture by
    // reference because the locals live on while run() blocks.
    QTimer::singleShot(0, &select, [&] {
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Alfa"));
        EXPECT_TRUE(list->font().bold());
        const auto clickStation = [&](int row) {
            // visualItemRect gives viewport coordinates, so the click goes to the viewport and not
            // to the list widget itself.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        };
        clickStation(1);
        EXPECT_EQ(qualities->count(), 2);
        qualities->setCurrentIndex(1);
        // Row 1 is selected already, so the selection does not change; the click alone must put
        // the quality back from index 1 to 0.
        clickStation(1);
        EXPECT_EQ(qualities->currentIndex(), 0) << "clicking the selected station starts at its first quality";
        // Picks 128 again after the click reset it; the quality label and the station that run()
        // returns depend on this.
        qualities->setCurrentIndex(1);
        EXPECT_EQ(qualityLabel->text(), QStringLiteral("128 kbps"));
        EXPECT_EQ(typeLabel->text(), QStringLiteral("Rock"));
        EXPECT_EQ(antennaLabel->text(), QStringLiteral("ANO"));
        EXPECT_EQ(webLabel->text(), QStringLiteral("www.beta.cz"));

        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(webLabel, &enter);
        EXPECT_EQ(webLabel->colour(), QColor(Qt::red));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(webLabel, &leave);
        EXPECT_EQ(webLabel->colour(), kNavy);
        QApplication::sendEvent(webLabel, &enter);
        // While a button is held, Qt keeps sending moves to the pressed widget even from outside
        // it, and (-20, -20) stands for such a move. The enter event just before made the link red
        // again, so navy can only come from this move.
        QMouseEvent outside(QEvent::MouseMove, QPointF(-20, -20), QPointF(-20, -20), Qt::NoButton, Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(webLabel, &outside);
        EXPECT_EQ(webLabel->colour(), kNavy) << "a move that finds the pointer outside turns it navy";
        QTest::mouseClick(webLabel, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(dialogs.urlOpener.opened, QStringList{QStringLiteral("http://www.beta.cz")});

        // Ends the dialog, so that run() below returns.
        play->click();
    });
    EXPECT_EQ(select.run(), (Station{"Beta", "128 kbps", "Rock", "http://b/128"}));
    EXPECT_TRUE(dialogs.dir.read("kantovar.ini").contains("LastRName=Beta\r\n"));
}

TEST(CatalogueDialogs, StationDialogClosedByItsCloseButtonPlaysNothing)
{
    Dialogs dialogs(kStations);
    StationSelectionDialog& select = dialogs.select;
    auto* nameLabel = control<QLabel>(select, "RadioNameLabel");
    auto* play = control<QPushButton>(select, "PlayButton");
    ASSERT_FALSE(::testing::Test::HasFailure());
    ModalGuard guard;
    // The first showing ends with a started station, so there is an old result that the second
    // showing could wrongly return.
    QTimer::singleShot(0, &select, [&] { play->click(); });
    ASSERT_NE(select.run(), std::nullopt);

    QTimer::singleShot(0, &select, [&] {
        EXPECT_EQ(nameLabel->text(), QStringLiteral("Alfa"));
        select.close();
    });
    EXPECT_EQ(select.run(), std::nullopt) << "the earlier showing's Spustit does not count";
}

// Enter starts the chosen station wherever the focus is; the dialog opens with the focus on its list.
TEST(CatalogueDialogs, EnterStartsTheStationChosenWithTheKeyboard)
{
    Dialogs dialogs(kStations);
    StationSelectionDialog& select = dialogs.select;
    // Presses Return on `target`; a dialog that Return opens instead is closed, and so is the selection dialog when
    // Return did not start a station.
    const auto pressReturn = [&select](QWidget* target) {
        // Queued before the key press because a dialog opened by Return could keep keyClick from
        // returning; the timer then fires in that dialog's loop and closes it. When no other
        // dialog opens, it does nothing.
        QTimer::singleShot(0, &select, [&select] {
            if (QWidget* other = QApplication::activeModalWidget(); other && other != &select)
                other->close();
        });
        QTest::keyClick(target, Qt::Key_Return);
        // A started station hides the dialog. If it is still visible, reject() lets run() return,
        // and the comparison after it reports the failure instead of the test hanging.
        if (select.isVisible())
            select.reject();
    };
    QTimer::singleShot(0, &select, [&] {
        select.activateWindow();
        // The key press needs a focus widget, and there may be none until the window is active, so
        // the test waits for that and gives up with a failure if it does not come.
        if (!QTest::qWaitForWindowActive(&select) || !QApplication::focusWidget()) {
            ADD_FAILURE() << "the dialog has no focus";
            select.reject();
            return;
        }
        pressReturn(QApplication::focusWidget());
    });
    EXPECT_EQ(select.run(), (Station{"Alfa", "32 kbps", "Pop", "http://a/32"}));

    QTimer::singleShot(0, &select, [&] {
        auto* list = control<QListWidget>(select, "LBRadios");
        auto* qualities = control<QComboBox>(select, "CBQuality");
        list->setFocus();
        // End moves to the last row, Beta, and Down moves its qualities from 64 to 128. Return
        // then goes to the combo box, not the list.
        QTest::keyClick(list, Qt::Key_End);
        qualities->setFocus();
        QTest::keyClick(qualities, Qt::Key_Down);
        pressReturn(qualities);
    });
    EXPECT_EQ(select.run(), (Station{"Beta", "128 kbps", "Rock", "http://b/128"}));
    EXPECT_TRUE(dialogs.addResults.isEmpty()) << "Return opened the add dialog";
}

TEST(CatalogueDialogs, AddStationDialogAddsAStationThatTheListShowsAtOnce)
{
    Dialogs dialogs(kStations);
    StationSelectionDialog& select = dialogs.select;
    AddStationDialog& add = dialogs.add;
    EXPECT_EQ(add.size(), QSize(380, 397));
    auto* list = control<QListWidget>(select, "LBRadios");
    auto* nameLabel = control<QLabel>(select, "RadioNameLabel");
    auto* addButton = control<QPushButton>(select, "AddButton");
    auto* storno = control<QPushButton>(select, "StornoButton");
    auto* newStation = control<QRadioButton>(add, "RBNew");
    auto* newQuality = control<QRadioButton>(add, "RBQuality");
    auto* nameEdit = control<QLineEdit>(add, "NewRadioEdit");
    auto* qualities = control<QComboBox>(add, "CBQuality");
    auto* urlEdit = control<QLineEdit>(add, "URLEdit");
    auto* ownerEdit = control<QLineEdit>(add, "OwnerEdit");
    auto* typeEdit = control<QLineEdit>(add, "TypeEdit");
    auto* confirm = control<QPushButton>(add, "AddButton");
    ASSERT_FALSE(::testing::Test::HasFailure());

    ModalGuard guard;
    QTimer::singleShot(0, &select, [&] {
        // Must be queued before addButton is clicked: the click does not return until the add
        // dialog closes, so this inner lambda has to run in that dialog's own loop.
        QTimer::singleShot(0, &add, [&] {
            EXPECT_TRUE(newStation->isChecked());
            EXPECT_EQ(urlEdit->text(), QStringLiteral("http://"));
            // New-quality mode works on the station selected in the list: its name is filled in
            // and locked. The two locked fields look different, white for the name and silver for
            // the owner.
            newQuality->click();
            EXPECT_EQ(nameEdit->text(), QStringLiteral("Alfa"));
            EXPECT_FALSE(nameEdit->isEnabled());
            EXPECT_EQ(nameEdit->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));
            EXPECT_FALSE(ownerEdit->isEnabled());
            EXPECT_EQ(ownerEdit->palette().color(QPalette::Disabled, QPalette::Base), kSilver);
            newStation->click();
            EXPECT_TRUE(ownerEdit->isEnabled());

            nameEdit->insert(QStringLiteral("Čtyřka")); // keyClicks takes ASCII only
            qualities->setCurrentIndex(qualities->findText(QStringLiteral("48")));
            QTest::keyClicks(urlEdit, QStringLiteral("stream.cz/48"));
            typeEdit->insert(QStringLiteral("Mluvené slovo"));
            confirm->click();
        });
        addButton->click();
        EXPECT_TRUE(dialogs.boxes.shown.isEmpty());
        // A failed ASSERT leaves just this lambda and skips the Storno click; the guard then
        // closes the dialog. Row 2 is the new station, since Alfa and Beta keep rows 0 and 1.
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(2)->text(), QStringLiteral("Čtyřka"));
        EXPECT_EQ(list->currentRow(), 2) << "the new station is the one selected";
        EXPECT_EQ(nameLabel->text(), QStringLiteral("Čtyřka"));
        storno->click();
    });
    const std::optional<Station> chosen = select.run();

    EXPECT_EQ(dialogs.addResults, QList<std::optional<QByteArray>>{cp1250("Čtyřka")});
    // Fields left empty are still written, with nothing after the equals sign, and the new station
    // starts at Count=1 with URL_1 before Quality_1. The text is compared as cp1250 bytes and the
    // address in its scrambled form.
    EXPECT_TRUE(dialogs.dir.read("kantovar.def")
                    .contains(cp1250("[Čtyřka]\r\nType=Mluvené slovo\r\n")
                              + "Location=\r\nCountry=\r\nTechInfo=\r\nOwner=\r\nDesc=\r\nCount=1\r\nURL_1="
                              + scrambled("http://stream.cz/48") + "\r\nQuality_1=48\r\n"));
    EXPECT_EQ(chosen, std::nullopt) << "Storno chooses nothing";
}

// Whatever had the focus when the dialog last closed, it opens with the focus on the list: a Space pressed at once
// moves in the list and never presses a button such as "Smazat označené".
TEST(CatalogueDialogs, StationDialogOpensWithTheFocusOnTheListEveryTime)
{
    Dialogs dialogs(kStations);
    StationSelectionDialog& select = dialogs.select;
    auto* list = control<QListWidget>(select, "LBRadios");
    auto* deleteButton = control<QPushButton>(select, "DeleteButton");
    ASSERT_FALSE(::testing::Test::HasFailure());
    ModalGuard guard;
    QList<QWidget*> focused;
    for (int showing = 0; showing < 2; ++showing) {
        QTimer::singleShot(0, &select, [&] {
            select.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&select));
            focused.append(QApplication::focusWidget());
            // Leaves the focus on a button before closing, so that the second showing has
            // something to put right.
            deleteButton->setFocus();
            select.reject();
        });
        (void)select.run();
    }
    EXPECT_EQ(focused, (QList<QWidget*>{list, list}));
}

TEST(CatalogueDialogs, WithoutStationsTheAddButtonAsksForANewStation)
{
    Dialogs dialogs("; no station yet\r\n");
    StationSelectionDialog& select = dialogs.select;
    AddStationDialog& add = dialogs.add;
    auto* list = control<QListWidget>(select, "LBRadios");
    auto* addButton = control<QPushButton>(select, "AddButton");
    auto* storno = control<QPushButton>(select, "StornoButton");
    auto* newStation = control<QRadioButton>(add, "RBNew");
    auto* newQuality = control<QRadioButton>(add, "RBQuality");
    auto* nameEdit = control<QLineEdit>(add, "NewRadioEdit");
    auto* addStorno = control<QPushButton>(add, "StornoButton");
    ASSERT_FALSE(::testing::Test::HasFailure());

    ModalGuard guard;
    // The add dialog is first shown by itself, just to leave it in new-quality mode.
    QTimer::singleShot(0, &add, [&] {
        newQuality->click();
        addStorno->click();
    });
    EXPECT_FALSE(add.run(QByteArray("Earlier")));
    // The mode outlives the closing of the dialog. Without this precondition the later check of
    // RBNew would pass even if nothing were reset.
    ASSERT_TRUE(newQuality->isChecked()) << "a previous showing left the new-quality mode";

    QTimer::singleShot(0, &select, [&] {
        EXPECT_EQ(list->count(), 0);
        // There is no station to add a quality to, so the add dialog has to come up in new-station
        // mode.
        QTimer::singleShot(0, &add, [&] {
            EXPECT_TRUE(newStation->isChecked());
            EXPECT_TRUE(nameEdit->isEnabled());
            addStorno->click();
        });
        addButton->click();
        storno->click();
    });
    (void)select.run();
    EXPECT_EQ(dialogs.boxes.shown.size(), 1) << "the error box of a catalogue without stations";
    // The earlier showing adds no entry, because it called run() directly and not through the
    // callback.
    EXPECT_EQ(dialogs.addResults, QList<std::optional<QByteArray>>{std::nullopt});
}

// Answers the file chooser `name` of `dialog` with `path`, as the user's choice does.
void chooseFile(QWidget& dialog, const char* name, const QString& path)
{
    // The chooser is a child of the dialog and does not block the button's click, so this can run
    // straight after it in the same lambda.
    auto* chooser = dialog.findChild<QFileDialog*>(QString::fromLatin1(name));
    ASSERT_NE(chooser, nullptr) << name;
    EXPECT_TRUE(chooser->isVisible()) << name;
    // Emitting the signal by hand stands for the choice without touching the chooser's own
    // controls. The signal alone does not close the chooser, hence the close() after it.
    Q_EMIT chooser->fileSelected(path);
    chooser->close();
}

TEST(CatalogueDialogs, ImportAndExportButtonsWorkOnTheFileChosen)
{
    Dialogs dialogs(kStations);
    StationSelectionDialog& select = dialogs.select;
    auto* list = control<QListWidget>(select, "LBRadios");
    auto* importButton = control<QPushButton>(select, "ImportButton");
    auto* exportButton = control<QPushButton>(select, "ExportButton");
    ASSERT_FALSE(::testing::Test::HasFailure());
    // The entry's title holds name and quality together: the list must show Gama alone, and the
    // export must join the two again.
    dialogs.dir.write("gama.m3u", "#EXTINF:-1,Gama (128 kbps)\nhttp://g/128\n");

    ModalGuard guard;
    QTimer::singleShot(0, &select, [&] {
        importButton->click();
        chooseFile(select, "importFileDialog", dialogs.dir.file("gama.m3u"));
        EXPECT_EQ(list->count(), 3) << "the list shows the imported station at once";
        EXPECT_EQ(list->item(2)->text(), "Gama");

        exportButton->click();
        chooseFile(select, "exportFileDialog", dialogs.dir.file("export.m3u"));
        select.reject();
    });
    (void)select.run();
    // Asserted, not just expected, because shown[0] is read next.
    ASSERT_EQ(dialogs.boxes.shown.size(), 2);
    EXPECT_EQ(dialogs.boxes.shown[0].buttons, MessageButtons::YesNo) << "the question before the import";
    EXPECT_TRUE(dialogs.dir.read("export.m3u").contains("#EXTINF:-1,Gama (128 kbps)\nhttp://g/128\n"));
}

TEST(CatalogueDialogs, BothDialogsOpenCentredOnTheMainWindowOrTheScreen)
{
    // Built by hand because Dialogs gives its dialogs no parent, and centring on a main window
    // needs one.
    TempDir dir;
    dir.write("kantovar.def", kStations);
    FakeMessageBoxes boxes;
    FakeUrlOpener urlOpener;
    QWidget owner(nullptr, Qt::FramelessWindowHint);
    StationSelectionDialog select(
        &owner, dir.path(), boxes, urlOpener,
        [](const std::optional<QByteArray>&) -> std::optional<QByteArray> { return std::nullopt; });
    AddStationDialog add(&owner, dir.file("kantovar.def"), boxes);
    {
        SCOPED_TRACE("selection");
        // run() blocks, so it is passed as a callable. The trace tells which of the two dialogs
        // failed, as both go through the same helper.
        expectCentredOnOwner(owner, [&] { (void)select.run(); });
    }
    {
        SCOPED_TRACE("add");
        expectCentredOnOwner(owner, [&] { (void)add.run(std::nullopt); });
    }
}

// Whether a row of pixels of `image` holds anything but the colour `background`.
bool inked(const QImage& image, int y, int left, int right, QRgb background)
{
    // Both ends count, to match QRect, whose right() is the last pixel inside: left 0 and width 10
    // give right 9.
    for (int x = left; x <= right; ++x)
        if (image.pixel(x, y) != background)
            return true;
    return false;
}

TEST(CatalogueDialogs, StationRowsHoldCzechCapitalsWithTheirAccents)
{
    Dialogs dialogs(cp1250("[Ťapka]\r\n[Ďáblice]\r\n[Žižkov]\r\n[Ústí]\r\n[Šumava]\r\n"));
    StationSelectionDialog& select = dialogs.select;
    select.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&select));
    auto* list = control<QListWidget>(select, "LBRadios");
    ASSERT_EQ(list->count(), 5);
    list->setCurrentRow(-1); // no highlight: every row on the list's own background
    list->clearSelection();
    // Grabbing the viewport alone keeps the pixel positions in line with visualItemRect, which
    // uses the same coordinates.
    const QImage shown = list->viewport()->grab().toImage();
    for (int row = 0; row < list->count(); ++row) {
        SCOPED_TRACE(list->item(row)->text().toStdString());
        const QRect r = list->visualItemRect(list->item(row));
        const QRgb background = shown.pixel(r.right() - 1, r.center().y()); // right of the short name
        ASSERT_FALSE(r.isEmpty());
        // The centre line proves that something is drawn at all; without it an empty row would
        // pass the next two checks, which want the top and bottom pixel lines to be bare
        // background.
        EXPECT_TRUE(inked(shown, r.center().y(), r.left(), r.right(), background)) << "the name is drawn";
        EXPECT_FALSE(inked(shown, r.top(), r.left(), r.right(), background)) << "the accent reaches the row above";
        EXPECT_FALSE(inked(shown, r.bottom(), r.left(), r.right(), background)) << "the row below";
    }
}

TEST(CatalogueDialogs, InformationThatDoesNotFitEndsWithAMarkAndShowsWholeAsATip)
{
    const QByteArray longType = "Zábava a mluvené slovo, hudba, zprávy, sport a publicistika pro celou rodinu";
    const QByteArray longWeb = "https://dvojka.rozhlas.cz/porady/zabava-a-mluvene-slovo/a-jeste-neco-navic";
    // The pieces are UTF-8 and cp1250 converts the joined text once. The temporary lives until the
    // end of the statement, so constData() stays valid for the call. Count=0 makes a station
    // without qualities, whose information must still show.
    Dialogs dialogs(cp1250(
        ("[Dvojka]\r\nType=" + longType + "\r\nLocation=Praha\r\nWWWUrl=" + longWeb + "\r\nCount=0\r\n").constData()));
    StationSelectionDialog& select = dialogs.select;
    select.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&select));
    struct Case
    {
        const char* label;
        QString whole;
        bool cut;
    };
    // The https address keeps its scheme in the label, unlike the http one in kStations. Praha is
    // short enough to fit, and it still has to carry its tip.
    const Case cases[] = {
        {"TypeLabel", QString::fromUtf8(longType), true},
        {"WebLabel", QString::fromUtf8(longWeb), true},
        {"LocationLabel", QStringLiteral("Praha"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* label = control<ElidedLabel>(select, c.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->toolTip(), c.whole);
        const QString shown = label->shownText();
        if (!c.cut) {
            EXPECT_EQ(shown, c.whole);
            continue;
        }
        // 0x2026 is the ellipsis, a single character, so chopped(1) removes just the mark and the
        // rest must be the start of the whole text.
        ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(c.whole.startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_GT(shown.size(), 8) << "as much as fits is shown";
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
    }
}

} // namespace

namespace {

// A screen reader tells each field of the two dialogs by the caption beside it: the caption labels the field (Qt on
// Linux names a combo box by its value and gives the caption as its label), and a list is named by its caption.
TEST(CatalogueDialogs, FieldsAreLabelledByTheirCaptionsForScreenReaders)
{
    Dialogs dialogs(kStations);
    // Takes the name of the first widget that labels the field. Without one it gives an empty
    // text, so the comparison fails with the field's name instead of reading from an empty list.
    const auto labelOf = [](QAccessibleInterface& field) {
        const auto labels = field.relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    };
    // The dialog is part of the entry because CBQuality and DescMemo exist in both.
    const std::tuple<QWidget*, const char*, const char*> fields[] = {
        {&dialogs.select, "CBQuality", "Vyberte kvalitu:"},
        {&dialogs.select, "InfoPanel", "Informace:"},
        {&dialogs.select, "FrequencyMemo", "Vysílací frekvence:"},
        {&dialogs.select, "DescMemo", "Popis:"},
        {&dialogs.add, "NewRadioEdit", "Název rádia:"},
        {&dialogs.add, "CBQuality", "Kvalita:"},
        {&dialogs.add, "URLEdit", "URL:"},
        {&dialogs.add, "OwnerEdit", "Vlastník:"},
        {&dialogs.add, "TechEdit", "Tech:"},
        {&dialogs.add, "TypeEdit", "Typ rádia:"},
        {&dialogs.add, "LocationEdit", "Umístění:"},
        {&dialogs.add, "DescMemo", "Popis:"},
    };
    for (const auto& [dialog, name, caption] : fields) {
        // QWidget matches a control of any class, so one call serves edits, combo boxes and panels
        // alike.
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(control<QWidget>(*dialog, name));
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(labelOf(*field), QString::fromUtf8(caption)) << name;
    }
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(control<QWidget>(dialogs.select, "LBRadios"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Seznam rádií"));
}

} // namespace
