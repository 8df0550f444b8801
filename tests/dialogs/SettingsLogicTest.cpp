/*
 * Drives the logic behind the settings dialog without a window and checks what it hands back. Each
 * test builds a Settings, calls show() first, then selects skins, switches pages, sets options or
 * runs updates, and reads the result from outcome(), the labels or the counters. An outcome holds
 * an optional skin name and optional startup options, where an empty optional means that nothing
 * is handed back. Skins are real folders in a temporary directory, while the update page and the
 * update itself are fakes that record what reaches them.
 */
#include "dialogs/SettingsLogic.h"

#include "DialogFixtures.h"
#include "support/FakeUpdatePage.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// Fills the three labels with texts that differ from their resting state ("Připraven" and two
// empty strings), so a reset can be told from labels left alone. The log is not touched here.
void showResult(FakeUpdatePage& page)
{
    page.status = QStringLiteral("Aktualizace ukončena OK");
    page.totals = QStringLiteral("Počet rádií v aktualizaci: 2");
    page.details = QStringLiteral("Aktualizováno: 1, Nových: 1");
}

// The logic over a temporary program folder.
struct Settings
{
    // Looks the row up by name because the row numbers depend on the order in which the file
    // system lists the folders. A name that is not listed gives row -1, which is passed on as it
    // is.
    void selectSkin(const QString& name) { logic.selectSkin(int(logic.skinNames().indexOf(name))); }
    [[nodiscard]] QStringList listed() const { return directoryOrder(dir.file(QStringLiteral("skins"))); }

    // Members are built in this order and destroyed in reverse. The logic takes the folder path,
    // the page and the starter in its initialiser, so it has to stay last.
    TempDir dir;
    FakeUpdatePage updatePage;
    FakeUpdates updates;
    int updatesEnded = 0;
    // The callback captures this, so a Settings must stay at the address where it was built. It
    // counts ended updates, whether they finished or were stopped.
    SettingsLogic logic{dir.path(), updatePage, updates.starter(), [this] { ++updatesEnded; }};
};

TEST(SettingsLogic, HandsBackTheChosenSkinOnlyWhenAcceptedOnTheSkinPage)
{
    using Act = std::function<void(Settings&)>;
    // The skin handed back, from the skins as listed; empty: none.
    using Expected = std::function<std::optional<QString>(const QStringList& listed)>;
    // The expected name is worked out when the case is checked, not when the table is built: row 0
    // may be alfa or beta, and that is known once the folders exist.
    const auto listedAt = [](int row) -> Expected {
        return [row](const QStringList& listed) { return listed.at(row); };
    };
    const Expected beta = [](const QStringList&) { return QStringLiteral("beta"); };
    const Expected none = [](const QStringList&) { return std::nullopt; };
    // Puts the choice of beta in front of another action. The action is captured by value because
    // the returned function outlives the parameter.
    const auto betaThen = [](Act then) -> Act {
        return [then](Settings& s) {
            s.selectSkin(QStringLiteral("beta"));
            then(s);
        };
    };
    struct Case
    {
        const char* what;
        Act act;
        Expected skin;
    };
    const Case cases[] = {
        {"accepted at once: the first listed skin", [](Settings& s) { s.logic.accept(); }, listedAt(0)},
        {"the second row selected",
         [](Settings& s) {
             s.logic.selectSkin(1);
             s.logic.accept();
         },
         listedAt(1)},
        {"accepted on the update page", betaThen([](Settings& s) {
             s.logic.switchPage(SettingsPage::Update);
             s.logic.accept();
         }),
         none},
        {"accepted on the options page", betaThen([](Settings& s) {
             s.logic.switchPage(SettingsPage::Options);
             s.logic.accept();
         }),
         none},
        {"back on the skin page before accepting", betaThen([](Settings& s) {
             s.logic.switchPage(SettingsPage::Options);
             s.logic.switchPage(SettingsPage::Skins);
             s.logic.accept();
         }),
         beta},
        {"cancelled", betaThen([](Settings& s) { s.logic.cancel(); }), none},
        {"closed otherwise (the close box)", betaThen([](Settings&) {}), none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings settings;
        writeSkin(settings.dir, QStringLiteral("alfa"));
        writeSkin(settings.dir, QStringLiteral("beta"));
        settings.logic.show({});
        // The cases select by row and look up expected names by row, so both lists have to agree
        // before any of that means something.
        ASSERT_EQ(settings.logic.skinNames(), settings.listed());

        c.act(settings);

        // Compares the whole outcome: with the options untouched, a skin must not bring options
        // along with it.
        EXPECT_EQ(settings.logic.outcome(), (SettingsOutcome{c.skin(settings.listed()), std::nullopt}));
    }
}

TEST(SettingsLogic, ASkinWithoutPreviewLeavesTheLastGoodChoiceAcrossShowings)
{
    Settings settings;
    writeSkin(settings.dir, QStringLiteral("alfa"));
    // This folder has a definition but no MainSkin.bmp, so it can be selected by name while its
    // preview has no picture.
    settings.dir.write(QStringLiteral("skins/rozbity/defskin.osw"), "[SKIN]\r\nName=Rozbity\r\n");
    settings.logic.show({});
    settings.selectSkin(QStringLiteral("alfa"));
    settings.selectSkin(QStringLiteral("rozbity"));
    EXPECT_TRUE(settings.logic.preview().picture.isNull());
    EXPECT_EQ(settings.logic.preview().lines, unknownSkin().lines);
    // Cancelling hands back no skin, yet the choice of alfa is remembered, as the second showing
    // proves.
    settings.logic.cancel();

    // With no skin left to show, accepting still hands back the choice of the earlier showing.
    ASSERT_TRUE(QDir(settings.dir.file(QStringLiteral("skins"))).removeRecursively());
    settings.logic.show({});
    EXPECT_TRUE(settings.logic.skinNames().isEmpty());
    // An empty list has no selected row, which is reported as -1 and not as 0.
    EXPECT_EQ(settings.logic.skinRow(), -1);
    EXPECT_TRUE(settings.logic.preview().picture.isNull());
    settings.logic.accept();
    EXPECT_EQ(settings.logic.outcome().skin, QStringLiteral("alfa"));
}

TEST(SettingsLogic, WithNoSkinEverShownAcceptingHandsBackTheEmptyName)
{
    Settings settings;
    settings.logic.show({});
    settings.logic.accept();
    // Expects an optional that holds an empty name, which is not the same as std::nullopt: the
    // dialog was accepted, there was just no skin to name.
    EXPECT_EQ(settings.logic.outcome().skin, std::optional<QString>(QString()));
}

TEST(SettingsLogic, EveryShowingStartsOnTheSkinPageWithTheFirstSkin)
{
    Settings settings;
    writeSkin(settings.dir, QStringLiteral("alfa"));
    writeSkin(settings.dir, QStringLiteral("beta"));
    settings.logic.show({});
    // Row 1 and the options page both differ from the starting state, so the next show() has to
    // reset each of them for the checks below to hold.
    settings.logic.selectSkin(1);
    settings.logic.switchPage(SettingsPage::Options);
    settings.logic.accept();

    settings.logic.show({});
    EXPECT_EQ(settings.logic.activePage(), SettingsPage::Skins);
    EXPECT_EQ(settings.logic.skinRow(), 0);
    EXPECT_FALSE(settings.logic.preview().picture.isNull());
    EXPECT_EQ(settings.logic.outcome(), SettingsOutcome{}); // the last showing's acceptance is gone
    settings.logic.accept();
    EXPECT_EQ(settings.logic.outcome().skin, settings.listed().at(0));
}

TEST(SettingsLogic, LeavingTheUpdatePageResetsItsLabelsButKeepsItsLog)
{
    Settings settings;
    FakeUpdatePage& page = settings.updatePage;
    settings.logic.show({});
    EXPECT_EQ(page.status, QStringLiteral("Připraven"));
    EXPECT_EQ(page.totals, QString());
    EXPECT_EQ(page.details, QString());
    // The log is set once per showing. The count stays 1 through the page switches below and
    // reaches 2 with the second show().
    EXPECT_EQ(page.logsSet.size(), 1);

    settings.logic.switchPage(SettingsPage::Update);
    showResult(page);
    settings.logic.switchPage(SettingsPage::Update); // the page already in front: nothing is left
    EXPECT_EQ(page.status, QStringLiteral("Aktualizace ukončena OK"));
    settings.logic.switchPage(SettingsPage::Options);
    EXPECT_EQ(page.status, QStringLiteral("Připraven"));
    EXPECT_EQ(page.totals, QString());
    EXPECT_EQ(page.details, QString());
    EXPECT_EQ(page.logsSet.size(), 1);

    showResult(page); // leaving another page touches nothing
    settings.logic.switchPage(SettingsPage::Skins);
    EXPECT_EQ(page.status, QStringLiteral("Aktualizace ukončena OK"));

    settings.logic.switchPage(SettingsPage::Update);
    settings.logic.cancel();
    // Filled in after the dialog was cancelled, so the reset seen below can come only from the
    // next show().
    showResult(page);
    settings.logic.show({});
    EXPECT_EQ(page.status, QStringLiteral("Připraven"));
    EXPECT_EQ(page.totals, QString());
    EXPECT_EQ(page.logsSet.size(), 2);
}

TEST(SettingsLogic, RunsOneUpdateAtATimeOnTheUpdatePage)
{
    Settings settings;
    settings.logic.show({});
    settings.logic.switchPage(SettingsPage::Update);
    UpdatePageView* shownOn = nullptr;
    settings.updates.onStart = [&shownOn](UpdatePageView& page) { shownOn = &page; };
    settings.logic.update();
    // Compares addresses: the update must report to the very page the logic was given.
    EXPECT_EQ(shownOn, &settings.updatePage);
    EXPECT_TRUE(settings.logic.updating());
    settings.logic.update(); // pressed again while the first waits for the service
    EXPECT_EQ(settings.updates.started, 1);

    // Ends the update without stopUpdate(), which is why the count of cancelled updates is still 0
    // at the end of the test.
    settings.updates.end();
    EXPECT_FALSE(settings.logic.updating());
    EXPECT_EQ(settings.updatesEnded, 1);
    settings.logic.update(); // once it has ended, the next press runs again
    EXPECT_EQ(settings.updates.started, 2);
    EXPECT_EQ(settings.updates.cancelled, 0);
}

TEST(SettingsLogic, StoppingCancelsTheRunningUpdateOnly)
{
    Settings settings;
    settings.logic.show({});
    settings.logic.stopUpdate(); // none runs: nothing to say
    EXPECT_EQ(settings.updatesEnded, 0);

    settings.logic.update();
    settings.logic.stopUpdate();
    EXPECT_EQ(settings.updates.cancelled, 1);
    EXPECT_FALSE(settings.logic.updating());
    // A stopped update is reported through the same callback as a finished one.
    EXPECT_EQ(settings.updatesEnded, 1);

    settings.logic.update();
    settings.updates.end();
    settings.logic.stopUpdate(); // it has ended already
    EXPECT_EQ(settings.updates.cancelled, 1);
    // One stopped update and one finished update make two. The late stopUpdate() adds neither a
    // cancellation nor a second report.
    EXPECT_EQ(settings.updatesEnded, 2);
}

TEST(SettingsLogic, HandsBackBothOptionsWhenABoxChangedHoweverItCloses)
{
    struct Case
    {
        const char* what;
        StartupOptions current;
        std::function<void(SettingsLogic&)> act;
        // Holds both options even if one box changed, and std::nullopt if nothing is to be handed
        // back.
        std::optional<StartupOptions> options;
    };
    const Case cases[] = {
        {"a box ticked, then cancelled",
         {false, false},
         [](SettingsLogic& l) {
             l.setOptions({true, false});
             l.cancel();
         },
         StartupOptions{true, false}},
        {"a box ticked twice",
         {false, false},
         [](SettingsLogic& l) {
             // The boxes end as they began, at {false, false}, and are still handed back: what
             // counts is that a box changed, not that the end differs from the start.
             l.setOptions({false, true});
             l.setOptions({false, false});
         },
         StartupOptions{false, false}},
        {"accepted on the skin page after a tick",
         {true, true},
         [](SettingsLogic& l) {
             l.setOptions({true, false});
             l.accept();
         },
         StartupOptions{true, false}},
        // On the first showing both boxes start unticked, so taking an option that is on is a change.
        {"first showing with an option on, closed untouched",
         {false, true},
         [](SettingsLogic&) {},
         StartupOptions{false, true}},
        {"nothing changed", {false, false}, [](SettingsLogic& l) { l.cancel(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings settings;
        settings.logic.show(c.current);
        c.act(settings.logic);
        EXPECT_EQ(settings.logic.outcome().options, c.options);
    }
}

TEST(SettingsLogic, ASecondShowingHandsBackNoOptionsUntouched)
{
    Settings settings;
    settings.logic.show({false, true});
    settings.logic.cancel();
    // The first showing took the boxes from unticked to {false, true}, which counts as a change.
    // The second finds them there already, so the same call changes nothing.
    ASSERT_EQ(settings.logic.outcome().options, (StartupOptions{false, true}));

    settings.logic.show({false, true});
    EXPECT_EQ(settings.logic.options(), (StartupOptions{false, true}));
    settings.logic.cancel();
    EXPECT_EQ(settings.logic.outcome().options, std::nullopt);
}

} // namespace
