#include "dialogs/SettingsForm.h"

#include "player/ComponentForm.h"

#include "DialogTesting.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

using Act = std::function<void(TSettingsForm&)>;

// Opens the dialog through the main window's settings button and runs `act` while it is up.
void openSettings(Program& program, const Act& act)
{
    TSettingsForm& dialog = program.forms.SettingsForm();
    whileShown(dialog, [&program] { program.forms.KantovarForm().SBSettingsClick(); }, [&] { act(dialog); });
}

void selectSkin(TSettingsForm& dialog, const QString& name)
{
    const QList<QListWidgetItem*> items = dialog.LBSkins->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    dialog.LBSkins->setCurrentItem(items.first()); // as a click does
}

const QString kSkinInUse = QStringLiteral("jiny");

TEST(SettingsDialog, AppliesTheChosenSkinOnlyWhenClosedWithOkOnTheSkinPage)
{
    // The skin that is applied, from the skins as listed; empty: none.
    using Applied = std::function<std::optional<QString>(const QStringList& listed)>;
    const auto listedAt = [](int row) -> Applied {
        return [row](const QStringList& listed) { return listed.at(row); };
    };
    const Applied beta = [](const QStringList&) { return QStringLiteral("beta"); };
    const Applied none = [](const QStringList&) { return std::nullopt; };
    const auto betaThen = [](std::function<void(TSettingsForm&)> then) -> Act {
        return [then](TSettingsForm& d) {
            selectSkin(d, QStringLiteral("beta"));
            then(d);
        };
    };
    struct Case
    {
        const char* what;
        Act act;
        Applied applied;
    };
    const Case cases[] = {
        {"OK at once takes the first listed skin", [](TSettingsForm& d) { d.OKButton->click(); }, listedAt(0)},
        {"a skin chosen with the keyboard",
         [](TSettingsForm& d) {
             QTest::keyClick(d.LBSkins, Qt::Key_Down);
             d.OKButton->click();
         },
         listedAt(1)},
        {"OK on the update page",
         betaThen([](TSettingsForm& d) {
             d.TN->setCurrentIndex(UpdatePage);
             d.OKButton->click();
         }),
         none},
        {"OK on the options page",
         betaThen([](TSettingsForm& d) {
             d.TN->setCurrentIndex(OptionsPage);
             d.OKButton->click();
         }),
         none},
        {"back on the skin page before OK",
         betaThen([](TSettingsForm& d) {
             d.TN->setCurrentIndex(OptionsPage);
             d.TN->setCurrentIndex(SkinsPage);
             d.OKButton->click();
         }),
         beta},
        {"Storno", betaThen([](TSettingsForm& d) { d.StornoButton->click(); }), none},
        {"the close box", betaThen([](TSettingsForm& d) { d.close(); }), none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program program;
        writeSkin(program.dir, QStringLiteral("alfa"));
        writeSkin(program.dir, QStringLiteral("beta"));
        program.forms.ComponentForm().CurrentSkin = kSkinInUse;

        openSettings(program, c.act);

        const QStringList listed = directoryOrder(program.dir.file(QStringLiteral("skins")));
        EXPECT_EQ(program.forms.ComponentForm().CurrentSkin, c.applied(listed).value_or(kSkinInUse));
    }
}

TEST(SettingsDialog, ASkinWithoutPreviewLeavesTheLastGoodChoiceAcrossShowings)
{
    Program program;
    writeSkin(program.dir, QStringLiteral("alfa"));
    program.dir.write(QStringLiteral("skins/rozbity/defskin.osw"), "[SKIN]\r\nName=Rozbity\r\n");

    openSettings(program, [](TSettingsForm& d) {
        selectSkin(d, QStringLiteral("alfa"));
        selectSkin(d, QStringLiteral("rozbity"));
        EXPECT_TRUE(d.InfoLabel->isVisible());
        EXPECT_FALSE(d.SkinImage->isVisible());
        EXPECT_EQ(d.InfoLabels[0]->text(), QStringLiteral("Skin : neznámý"));
        d.StornoButton->click();
    });
    EXPECT_EQ(program.forms.SettingsForm().ChosenSkin, QStringLiteral("alfa"));

    // With no skin left to show, OK still hands over the choice of the earlier showing.
    ASSERT_TRUE(QDir(program.dir.file(QStringLiteral("skins"))).removeRecursively());
    openSettings(program, [](TSettingsForm& d) {
        EXPECT_EQ(d.LBSkins->count(), 0);
        EXPECT_TRUE(d.InfoLabel->isVisible());
        d.OKButton->click();
    });
    EXPECT_EQ(program.forms.ComponentForm().CurrentSkin, QStringLiteral("alfa"));
}

TEST(SettingsDialog, WithNoSkinEverShownOkAppliesTheEmptyName)
{
    Program program;
    program.forms.ComponentForm().CurrentSkin = kSkinInUse;
    openSettings(program, [](TSettingsForm& d) { d.OKButton->click(); });
    EXPECT_EQ(program.forms.ComponentForm().CurrentSkin, QString());
}

TEST(SettingsDialog, EveryShowingOpensOnTheSkinPageWithTheFirstSkinShownStretched)
{
    Program program;
    writeSkin(program.dir, QStringLiteral("alfa"), {}, Qt::green);
    writeSkin(program.dir, QStringLiteral("beta"), {}, Qt::green);
    openSettings(program, [](TSettingsForm& d) {
        QTest::keyClick(d.LBSkins, Qt::Key_Down);
        d.TN->setCurrentIndex(OptionsPage);
        d.OKButton->click();
    });

    openSettings(program, [&program](TSettingsForm& d) {
        const QString first = directoryOrder(program.dir.file(QStringLiteral("skins"))).at(0);
        EXPECT_EQ(d.TN->currentIndex(), SkinsPage);
        EXPECT_EQ(d.LBSkins->currentRow(), 0);
        EXPECT_EQ(d.ChosenSkin, first);
        EXPECT_EQ(d.focusWidget(), d.LBSkins);
        ASSERT_TRUE(d.SkinImage->isVisible());
        EXPECT_FALSE(d.InfoLabel->isVisible());
        const QImage shown = d.SkinImage->grab().toImage();
        EXPECT_EQ(shown.size(), QSize(225, 100));
        EXPECT_EQ(shown.pixelColor(224, 99), QColor(Qt::green)); // the 4 x 2 picture fills the whole preview
        d.StornoButton->click();
    });
}

TEST(SettingsDialog, LeavingTheUpdatePageResetsItsLabelsButKeepsItsText)
{
    const auto showUpdateResult = [](TSettingsForm& d) {
        d.UpdateLabel->setText(QStringLiteral("Aktualizace ukončena OK"));
        d.CelkLabel->setText(QStringLiteral("Počet rádií v aktualizaci: 2"));
        d.DetailLabel->setText(QStringLiteral("Aktualizováno: 1, Nových: 1"));
    };
    Program program;
    openSettings(program, [&](TSettingsForm& d) {
        d.TN->setCurrentIndex(UpdatePage);
        showUpdateResult(d);
        d.UpdateMemo->setPlainText(QStringLiteral("Aktualizuji rádio: Alfa"));

        d.TN->setCurrentIndex(OptionsPage);
        EXPECT_EQ(d.UpdateLabel->text(), QStringLiteral("Připraven"));
        EXPECT_EQ(d.CelkLabel->text(), QString());
        EXPECT_EQ(d.DetailLabel->text(), QString());
        EXPECT_EQ(d.UpdateMemo->toPlainText(), QStringLiteral("Aktualizuji rádio: Alfa"));

        showUpdateResult(d); // leaving another page touches nothing
        d.TN->setCurrentIndex(SkinsPage);
        EXPECT_EQ(d.UpdateLabel->text(), QStringLiteral("Aktualizace ukončena OK"));

        d.TN->setCurrentIndex(UpdatePage);
        d.StornoButton->click();
    });
    openSettings(program, [](TSettingsForm& d) {
        EXPECT_EQ(d.UpdateLabel->text(), QStringLiteral("Připraven"));
        EXPECT_EQ(d.CelkLabel->text(), QString());
        EXPECT_EQ(d.UpdateMemo->toPlainText(), QString());
        d.StornoButton->click();
    });
}

TEST(SettingsDialog, WritesBothOptionsWhenABoxChangedHoweverTheDialogCloses)
{
    struct Case
    {
        const char* what;
        bool autoRunEnabled, notifyNewVersion;
        Act act;
        QByteArray file; // empty: nothing written
    };
    const auto tick = [](QCheckBox* TSettingsForm::*box, int times) {
        return [box, times](TSettingsForm& d) {
            for (int i = 0; i < times; ++i)
                (d.*box)->click();
            d.StornoButton->click();
        };
    };
    const Case cases[] = {
        {"a box ticked, then Storno", false, false, tick(&TSettingsForm::CBAutorun, 1),
         "[SETTINGS]\r\nAutoRunRadio=1\r\nCheckNewVersion=0\r\n"},
        {"a box ticked twice", false, false, tick(&TSettingsForm::CBNewVersion, 2),
         "[SETTINGS]\r\nAutoRunRadio=0\r\nCheckNewVersion=0\r\n"},
        {"first showing with an option on, closed untouched", false, true, [](TSettingsForm& d) { d.close(); },
         "[SETTINGS]\r\nAutoRunRadio=0\r\nCheckNewVersion=1\r\n"},
        {"nothing changed", false, false, tick(&TSettingsForm::CBAutorun, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program program;
        program.state().AutoRunEnabled = c.autoRunEnabled;
        program.state().NotifyNewVersion = c.notifyNewVersion;

        openSettings(program, c.act);

        EXPECT_EQ(program.dir.read(QStringLiteral("kantovar.ini")), c.file);
        if (!c.file.isEmpty()) {
            EXPECT_EQ(program.state().AutoRunEnabled, c.file.contains("AutoRunRadio=1"));
            EXPECT_EQ(program.state().NotifyNewVersion, c.file.contains("CheckNewVersion=1"));
        }
    }
}

TEST(SettingsDialog, ASecondShowingWritesNothingUntouched)
{
    Program program;
    program.state().NotifyNewVersion = true;
    openSettings(program, [](TSettingsForm& d) { d.StornoButton->click(); });
    ASSERT_TRUE(QFile::remove(program.dir.file(QStringLiteral("kantovar.ini"))));

    openSettings(program, [](TSettingsForm& d) {
        EXPECT_TRUE(d.CBNewVersion->isChecked());
        d.StornoButton->click();
    });
    EXPECT_FALSE(QFile::exists(program.dir.file(QStringLiteral("kantovar.ini"))));
}

TEST(SettingsDialog, EnterAndEscapeDoNotCloseIt)
{
    Program program;
    writeSkin(program.dir, QStringLiteral("alfa"));
    program.forms.ComponentForm().CurrentSkin = kSkinInUse;
    openSettings(program, [](TSettingsForm& d) {
        QTest::keyClick(d.LBSkins, Qt::Key_Escape);
        QTest::keyClick(d.LBSkins, Qt::Key_Return);
        d.OKButton->setFocus();
        QTest::keyClick(d.OKButton, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        d.StornoButton->click();
    });
    EXPECT_EQ(program.forms.ComponentForm().CurrentSkin, kSkinInUse);
}

TEST(SaveOptions, AFailedWriteKeepsTheMainWindowsCopies)
{
    TempDir dir;
    MainState state;
    state.ProgramDir = unwritableDir(dir);
    state.NotifyNewVersion = true;
    SaveOptions(state, true, false);
    EXPECT_FALSE(state.AutoRunEnabled);
    EXPECT_TRUE(state.NotifyNewVersion);
}

} // namespace
