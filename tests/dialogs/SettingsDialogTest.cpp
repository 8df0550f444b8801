/*
 * Drives the settings dialog through its real widgets over a temporary program folder holding
 * small skins. Each showing goes through Settings::run, which opens the dialog modally, lets the
 * test act on it and returns the outcome: a skin name, changed options, both or neither. One
 * dialog object can be shown several times, so the tests also cover what a new showing resets.
 * Updates come from a fake that the test starts and ends by hand.
 */
#include "dialogs/SettingsDialog.h"

#include "DialogFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// The dialog over a temporary program folder.
struct Settings
{
    // Runs the dialog with `current` and `act` while it is up.
    SettingsOutcome run(const StartupOptions& current, const std::function<void(SettingsDialog&)>& act)
    {
        // The outcome is filled in once the modal call returns, after `act` has run inside it. If
        // `act` leaves the dialog open, whileShown rejects it, so a test that cares about closing
        // must check visibility within `act`.
        SettingsOutcome outcome;
        whileShown(
            dialog, [&] { outcome = dialog.run(current); }, [&] { act(dialog); });
        return outcome;
    }
    // Skins appear in the order the file system gives, which need not be alphabetical. Tests take
    // names from here instead of assuming that alfa comes first.
    [[nodiscard]] QStringList listed() const { return directoryOrder(dir.file(QStringLiteral("skins"))); }

    TempDir dir;
    FakeUpdates updates;
    // Declared last because it is built from the folder's path and the fake's starter, which must
    // exist by then.
    SettingsDialog dialog{nullptr, dir.path(), updates.starter()};
};

QListWidget& skinList(SettingsDialog& d)
{
    return child<QListWidget>(d, "LBSkins");
}

QTabWidget& pages(SettingsDialog& d)
{
    return child<QTabWidget>(d, "TN");
}

void click(SettingsDialog& d, const char* button)
{
    // Going through QAbstractButton serves push buttons and check boxes alike. click() does
    // nothing on a disabled button.
    child<QAbstractButton>(d, button).click();
}

void selectSkin(SettingsDialog& d, const QString& name)
{
    const QList<QListWidgetItem*> items = skinList(d).findItems(name, Qt::MatchExactly);
    // A failed assertion leaves just this helper, not the calling test, so the caller goes on with
    // the old selection.
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    skinList(d).setCurrentItem(items.first()); // as a click does
}

TEST(SettingsDialog, OpensOnTheFirstSkinStretchedAndHandsBackWhatTheControlsChose)
{
    Settings settings;
    // Both skins are green, so the colour check on the preview holds whichever of them the folder
    // lists first.
    writeSkin(settings.dir, QStringLiteral("alfa"), "[SKIN]\r\nName=alfa\r\n", Qt::green);
    writeSkin(settings.dir, QStringLiteral("beta"), "[SKIN]\r\nName=beta\r\n", Qt::green);
    const QString second = settings.listed().at(1);

    const SettingsOutcome first = settings.run({}, [&](SettingsDialog& d) {
        EXPECT_EQ(pages(d).currentIndex(), int(SettingsPage::Skins));
        EXPECT_EQ(skinList(d).currentRow(), 0);
        EXPECT_EQ(d.focusWidget(), &skinList(d));
        ASSERT_TRUE(child<QLabel>(d, "SkinImage").isVisible());
        EXPECT_FALSE(child<QLabel>(d, "InfoLabel").isVisible());
        const QImage shown = child<QLabel>(d, "SkinImage").grab().toImage();
        // The last pixel of a 225 x 100 preview is (224, 99); finding the skin's colour there
        // shows that the picture was stretched to both far edges.
        EXPECT_EQ(shown.size(), QSize(225, 100));
        EXPECT_EQ(shown.pixelColor(224, 99), QColor(Qt::green)); // the 4 x 2 picture fills the whole preview

        QTest::keyClick(&skinList(d), Qt::Key_Down);
        EXPECT_EQ(child<QLabel>(d, "InfoLabel1").text(), QStringLiteral("Skin : ") + second);
        // Neither Enter nor Escape closes it.
        QTest::keyClick(&skinList(d), Qt::Key_Escape);
        QTest::keyClick(&skinList(d), Qt::Key_Return);
        child<QPushButton>(d, "OKButton").setFocus();
        // Return on the focused OK button must not press it. The outcome below is produced by
        // click() alone.
        QTest::keyClick(&child<QPushButton>(d, "OKButton"), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());

        pages(d).setCurrentIndex(int(SettingsPage::Options));
        click(d, "CBAutorun");
        // Goes back to the skin page first, since OK on another page may hand back no skin, as the
        // update page shows in the next test.
        pages(d).setCurrentIndex(int(SettingsPage::Skins));
        click(d, "OKButton");
    });
    // The options started as all off, so ticking CBAutorun makes the first one true, and the whole
    // set is handed back.
    EXPECT_EQ(first, (SettingsOutcome{second, StartupOptions{true, false}}));

    // Closed on another page, the next showing is on the skin page again, the first skin selected.
    const SettingsOutcome closedElsewhere = settings.run({true, false}, [](SettingsDialog& d) {
        EXPECT_TRUE(child<QCheckBox>(d, "CBAutorun").isChecked());
        pages(d).setCurrentIndex(int(SettingsPage::Options));
        click(d, "StornoButton");
    });
    // Storno with nothing changed gives an outcome without a skin and without options.
    EXPECT_EQ(closedElsewhere, SettingsOutcome{});
    const SettingsOutcome again = settings.run({true, false}, [](SettingsDialog& d) {
        EXPECT_EQ(pages(d).currentIndex(), int(SettingsPage::Skins));
        EXPECT_EQ(skinList(d).currentRow(), 0);
        click(d, "OKButton");
    });
    // OK returns the first skin although the user picked none, while the options are absent
    // because they equal the ones passed in.
    EXPECT_EQ(again, (SettingsOutcome{settings.listed().at(0), std::nullopt}));
}

// Options come back however the dialog is closed, even by Storno, but a skin comes back just for
// OK pressed on the skin page.
TEST(SettingsDialog, EveryWayOfClosingHandsBackTheTickedOptions)
{
    struct Case
    {
        const char* what;
        std::function<void(SettingsDialog&)> close;
        // Empty where this way of closing must not change the skin, although beta is selected in
        // each case.
        std::optional<QString> skin;
    };
    const Case cases[] = {
        {"OK", [](SettingsDialog& d) { click(d, "OKButton"); }, QStringLiteral("beta")},
        {"OK on the update page",
         [](SettingsDialog& d) {
             pages(d).setCurrentIndex(int(SettingsPage::Update));
             click(d, "OKButton");
         },
         std::nullopt},
        {"Storno", [](SettingsDialog& d) { click(d, "StornoButton"); }, std::nullopt},
        {"the close box", [](SettingsDialog& d) { d.close(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings settings;
        writeSkin(settings.dir, QStringLiteral("alfa"));
        writeSkin(settings.dir, QStringLiteral("beta"));
        bool closed = false;
        const SettingsOutcome outcome = settings.run({}, [&](SettingsDialog& d) {
            selectSkin(d, QStringLiteral("beta"));
            click(d, "CBNewVersion");
            c.close(d);
            // Read before `act` returns, so it proves that the case's own step closed the dialog
            // and not the fallback in whileShown.
            closed = !d.isVisible();
        });
        EXPECT_TRUE(closed);
        // Starting from no options, ticking CBNewVersion sets the second one, hence {false, true}.
        EXPECT_EQ(outcome, (SettingsOutcome{c.skin, StartupOptions{false, true}}));
    }
}

TEST(SettingsDialog, TheSleepAndNotificationBoxesShowTheirOptionsAndHandBackTheirChanges)
{
    struct Case
    {
        const char* box;
        QString text;
        // The sleep option is the third value and the notification option the fourth; in both
        // cases the first is on as well and must survive the change.
        StartupOptions current; // with the box's option on
        StartupOptions unticked;
    };
    const Case cases[] = {
        {"CBInhibitSleep",
         QStringLiteral("Nedovolit &uspání počítače během přehrávání"),
         {true, false, true, false},
         {true, false, false, false}},
        {"CBTitleNotify",
         QStringLiteral("Oznamovat nový &titul"),
         {true, false, false, true},
         {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        Settings settings;
        writeSkin(settings.dir, QStringLiteral("alfa"));
        // Shown again unchanged, the box hands nothing back.
        settings.run(c.current, [](SettingsDialog& d) { click(d, "OKButton"); });
        const SettingsOutcome unchanged = settings.run(c.current, [&c](SettingsDialog& d) {
            const auto& box = child<QCheckBox>(d, c.box);
            EXPECT_EQ(box.text(), c.text);
            EXPECT_TRUE(box.isChecked());
            click(d, "StornoButton");
        });
        EXPECT_EQ(unchanged.options, std::nullopt);
        const SettingsOutcome unticked = settings.run(c.current, [&c](SettingsDialog& d) {
            click(d, c.box);
            click(d, "StornoButton");
        });
        // The unticked box is reported despite Storno, and the whole set of options comes back
        // with just that one value different.
        EXPECT_EQ(unticked.options, c.unticked);
    }
}

// The preview stretches the picture into its frame; whether stretched up, as it is or down, the corners of the
// transparent colour show the dialog behind them and nothing of that colour.
TEST(SettingsDialog, ThePreviewShowsTheTransparentColourAsTheDialogBehindIt)
{
    // The preview frame is 225 x 100, so the three pictures are enlarged five times, shown as they
    // are and reduced to a quarter.
    for (const QSize size : {QSize(45, 20), QSize(225, 100), QSize(900, 400)}) {
        SCOPED_TRACE(size.width());
        Settings settings;
        // 16711935 is 255 * 65536 + 255, or 0xFF00FF: the same magenta that the corners are
        // painted with in the next step.
        writeSkin(settings.dir, QStringLiteral("rohy"), "[SKIN]\r\nTransparentColor=16711935\r\n");
        settings.dir.write(QStringLiteral("skins/rohy/MainSkin.bmp"), corneredPicture(size, Qt::magenta));
        settings.run({}, [](SettingsDialog& d) {
            const QLabel& preview = child<QLabel>(d, "SkinImage");
            ASSERT_TRUE(preview.isVisible());
            // Grabs that area out of the dialog rather than grabbing the label, so transparent
            // pixels show what really lies behind them.
            const QImage shown = d.grab(QRect(preview.mapTo(&d, QPoint()), preview.size())).toImage();
            // One pixel diagonally outside the preview's top left corner, taken as the dialog's
            // own background.
            const QColor behind =
                d.grab(QRect(preview.mapTo(&d, QPoint(-1, -1)), QSize(1, 1))).toImage().pixelColor(0, 0);
            EXPECT_EQ(shown.pixelColor(0, 0), behind);
            EXPECT_EQ(shown.pixelColor(224, 99), behind);
            EXPECT_EQ(shown.pixelColor(112, 30), QColor(Qt::blue));
            int magenta = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const QColor c = shown.pixelColor(x, y);
                    // Measures how far red and blue both exceed green. Pure magenta gives 255,
                    // pure blue and any grey give 0, and magenta half blended with a light grey
                    // still lies well above 30, so smeared edges are caught as well.
                    magenta += std::min(c.red(), c.blue()) - c.green() > 30;
                }
            EXPECT_EQ(magenta, 0) << "pixels with a tint of the transparent colour";
            click(d, "StornoButton");
        });
    }
}

// The zoom list's entry is the setting's value; a change is handed back like a box's, to apply at the next start.
TEST(SettingsDialog, TheZoomListShowsTheZoomInUseAndHandsBackTheChosenOne)
{
    for (const int current : {0, 1, 2, 3}) {
        SCOPED_TRACE(current);
        Settings settings;
        writeSkin(settings.dir, QStringLiteral("alfa"));
        // Moves two entries on, wrapping round: 0 to 2, 1 to 3, 2 to 0, 3 to 1. The choice
        // therefore always differs from the current value, and options must be handed back each
        // time.
        const int chosen = (current + 2) % 4;
        const SettingsOutcome outcome = settings.run({true, false, false, false, current}, [&](SettingsDialog& d) {
            auto& zoom = child<QComboBox>(d, "CBZoom");
            EXPECT_EQ(zoom.currentIndex(), current);
            QStringList entries;
            for (int i = 0; i < zoom.count(); ++i)
                entries << zoom.itemText(i);
            EXPECT_EQ(entries, (QStringList{"Automaticky", "1×", "2×", "3×"}));
            EXPECT_EQ(child<QLabel>(d, "ZoomNote").text(), QStringLiteral("Projeví se při příštím spuštění."));
            zoom.setCurrentIndex(chosen);
            click(d, "OKButton");
        });
        // The list index is the fifth value of the options, stored without conversion; 0 is the
        // automatic setting.
        EXPECT_EQ(outcome.options, (StartupOptions{true, false, false, false, chosen}));
    }
}

TEST(SettingsDialog, ASkinWithoutPictureShowsNoSkin)
{
    Settings settings;
    writeSkin(settings.dir, QStringLiteral("alfa"));
    // A definition file without MainSkin.bmp still makes the folder appear in the list.
    settings.dir.write(QStringLiteral("skins/rozbity/defskin.osw"), "[SKIN]\r\nName=Rozbity\r\n");
    settings.run({}, [](SettingsDialog& d) {
        // Selecting the good skin first puts its picture up, so the next selection has to take it
        // down again whichever skin was listed first.
        selectSkin(d, QStringLiteral("alfa"));
        selectSkin(d, QStringLiteral("rozbity"));
        EXPECT_TRUE(child<QLabel>(d, "InfoLabel").isVisible());
        EXPECT_FALSE(child<QLabel>(d, "SkinImage").isVisible());
        const std::array<const char*, 4> names{"InfoLabel1", "InfoLabel2", "InfoLabel3", "InfoLabel4"};
        // The four labels stand in the same order as the lines of unknownSkin(). The name
        // "Rozbity" from the definition must not appear when the picture is missing.
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(child<QLabel>(d, names[i]).text(), unknownSkin().lines[i]);
    });
}

TEST(SettingsDialog, LeavingTheUpdatePageResetsItsLabelsButKeepsItsLog)
{
    const auto label = [](SettingsDialog& d, const char* name) -> QLabel& { return child<QLabel>(d, name); };
    Settings settings;
    settings.run({}, [&](SettingsDialog& d) {
        pages(d).setCurrentIndex(int(SettingsPage::Update));
        // No update runs here. The texts are set directly, as a finished update would leave them,
        // so only the change of page can reset them.
        label(d, "UpdateLabel").setText(QStringLiteral("Aktualizace ukončena OK"));
        label(d, "CelkLabel").setText(QStringLiteral("Počet rádií v aktualizaci: 2"));
        label(d, "DetailLabel").setText(QStringLiteral("Aktualizováno: 1, Nových: 1"));
        child<QPlainTextEdit>(d, "UpdateMemo").setPlainText(QStringLiteral("Aktualizuji rádio: Alfa"));

        pages(d).setCurrentIndex(int(SettingsPage::Options));
        EXPECT_EQ(label(d, "UpdateLabel").text(), QStringLiteral("Připraven"));
        EXPECT_EQ(label(d, "CelkLabel").text(), QString());
        EXPECT_EQ(label(d, "DetailLabel").text(), QString());
        EXPECT_EQ(child<QPlainTextEdit>(d, "UpdateMemo").toPlainText(), QStringLiteral("Aktualizuji rádio: Alfa"));
        click(d, "StornoButton");
    });
    settings.run({}, [&](SettingsDialog& d) {
        // The log outlives a change of page but not a new showing of the dialog.
        EXPECT_EQ(child<QPlainTextEdit>(d, "UpdateMemo").toPlainText(), QString());
        click(d, "StornoButton");
    });
}

TEST(SettingsDialog, AnUpdateHoldsItsPageUntilItEndsAndClosingCancelsIt)
{
    Settings settings;
    SettingsDialog& d = settings.dialog;
    const auto label = [&d](const char* name) { return child<QLabel>(d, name).text(); };
    // Called when an update starts; it reports progress as a running update would and leaves the
    // update unfinished until end().
    settings.updates.onStart = [](UpdatePageView& page) {
        page.setStatus(QStringLiteral("Aktualizuji rádio: Alfa"));
        page.addLogLine(QStringLiteral("Aktualizuji rádio: Alfa"));
        page.setTotals(QStringLiteral("Počet rádií v aktualizaci: 2"));
    };
    bool closed = false;
    settings.run({}, [&](SettingsDialog&) {
        pages(d).setCurrentIndex(int(SettingsPage::Update));
        click(d, "UpdateButton");
        ASSERT_TRUE(settings.updates.running());
        EXPECT_EQ(label("UpdateLabel"), QStringLiteral("Aktualizuji rádio: Alfa"));
        EXPECT_EQ(label("CelkLabel"), QStringLiteral("Počet rádií v aktualizaci: 2"));
        EXPECT_EQ(child<QPlainTextEdit>(d, "UpdateMemo").toPlainText(), QStringLiteral("Aktualizuji rádio: Alfa"));
        // While it runs, the dialog takes input, but nothing starts a second update or leaves the page.
        QTest::mouseClick(&child<QPushButton>(d, "UpdateButton"), Qt::LeftButton);
        QTabBar& tabs = *pages(d).findChild<QTabBar*>();
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(int(SettingsPage::Options)).center());
        QTest::keyClick(&pages(d), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(pages(d).currentIndex(), int(SettingsPage::Update));
        // Still one start after the second click on the button.
        EXPECT_EQ(settings.updates.started, 1);

        // Once it has ended, everything answers again.
        settings.updates.end();
        // Ending the first update must make the button work again; without that, click() would do
        // nothing and the count would stay at 1.
        click(d, "UpdateButton");
        EXPECT_EQ(settings.updates.started, 2);
        settings.updates.end();
        QTest::keyClick(&pages(d), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(pages(d).currentIndex(), int(SettingsPage::Options));
        // Two updates ended by themselves, and neither may be counted as cancelled.
        EXPECT_EQ(settings.updates.cancelled, 0);

        // The dialog closed while an update runs cancels it.
        pages(d).setCurrentIndex(int(SettingsPage::Update));
        click(d, "UpdateButton");
        // This third update is never ended by the test, so closing the dialog is what stops it.
        click(d, "StornoButton");
        closed = !d.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(settings.updates.cancelled, 1);
    // The button must be usable again after a cancelled run too, since the same dialog object can
    // be shown once more.
    EXPECT_TRUE(child<QPushButton>(d, "UpdateButton").isEnabled());
}

} // namespace
