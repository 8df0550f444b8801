// Texts from streams, the catalogue, skins and the update service are shown exactly as they came, never as markup.
#include "app/QtMessageBoxes.h"
#include "catalogue/SelectForm.h"
#include "dialogs/AboutForm.h"
#include "dialogs/SettingsForm.h"
#include "player/ComponentForm.h"
#include "window/LinkLabel.h"

#include "catalogue/CatalogueBytes.h"
#include "dialogs/DialogTesting.h"
#include "support/QtPrinters.h"
#include "support/TestProgram.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

const QString kFontTag = QStringLiteral("Píseň <font color=red size=7>OBŘÍ</font> konec");
const QString kBoldTag = QStringLiteral("<b>tučně");
const QString kEntity = QStringLiteral("R&amp;B");
const QString kPlaceholder = QStringLiteral("Rádio [*] <b>");

QByteArray bytes(const QString& text)
{
    return toCp1250(text).value();
}

void expectPlain(const QLabel* label, const QString& text)
{
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), text);
}

// What a tip shows: a text that looks like markup is taken as markup.
QString shownTip(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

TEST(PlainText, TheMainWindowShowsStreamAndStationTextsInBothPhasesAsTheyCame)
{
    TestProgram program;
    program.start();
    TKantovarForm& window = program.window();
    MainState& state = window.state();
    state.StateWord = QStringLiteral("Přehrávám");
    state.StationName = bytes(kPlaceholder);
    state.StationQuality = bytes(kEntity);
    state.StationType = bytes(kBoldTag);
    FakeMediaPlayer& player = program.player();
    player.playlist = kFontTag;
    player.media = kEntity + kBoldTag;
    player.statusText = QStringLiteral("<i>Připojuji</i> &lt;1&gt;");
    player.state = 3;

    state.DisplayTick = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.DisplayTick == 1; }));
    expectPlain(window.TopLabel, QStringLiteral("Přehrávám: ") + kFontTag);
    expectPlain(window.InfoLabel, QStringLiteral("Info: ") + kFontTag);
    expectPlain(window.StatusLabel, player.statusText);
    const QString hint = QStringLiteral("Zelvio\nPřehrávám: ") + kPlaceholder + QStringLiteral("\nKvalita: ") + kEntity;
    EXPECT_EQ(shownTip(window.trayPresence().hint()), hint);

    state.DisplayTick = 5;
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.DisplayTick == 6; }));
    EXPECT_EQ(window.windowHandle()->title(), kPlaceholder);
    expectPlain(window.TopLabel, QStringLiteral("Přehrávám: ") + kBoldTag);
    expectPlain(window.InfoLabel, QStringLiteral("Info: ") + kEntity + kBoldTag);
}

TEST(PlainText, TheSelectionDialogShowsCatalogueTextsAsTheyCame)
{
    Program program;
    program.dir.write("kantovar.def", "[" + bytes(kFontTag) + "]\r\nType=<b>Rock\r\nLocation=" + bytes(kEntity)
                                          + "\r\nCountry=<i>CZ</i>\r\nOwner=" + bytes(kBoldTag)
                                          + "\r\nWWWUrl=http://<u>web</u>.cz\r\nFrequency=<b>FM</b> 99,5\r\n"
                                          + "Desc=<font size=7>Popis</font> &amp;\r\nCount=1\r\nQuality_1=<b>64\r\n");
    TSelectForm& dialog = program.forms.SelectForm();
    whileShown(dialog, [&dialog] { dialog.exec(); }, [&dialog] {
        EXPECT_EQ(dialog.LBRadios->item(0)->text(), kFontTag);
        EXPECT_EQ(dialog.CBQuality->itemText(0), QStringLiteral("<b>64 kbps"));
        const std::pair<QLabel*, QString> shown[] = {
            {dialog.RadioNameLabel, kFontTag},
            {dialog.QualityLabel, QStringLiteral("<b>64 kbps")},
            {dialog.TypeLabel, QStringLiteral("<b>Rock")},
            {dialog.LocationLabel, kEntity},
            {dialog.CountryLabel, QStringLiteral("<i>CZ</i>")},
            {dialog.OwnerLabel, kBoldTag},
            {dialog.WebLabel, QStringLiteral("<u>web</u>.cz")},
        };
        for (const auto& [label, text] : shown) {
            expectPlain(label, text);
            EXPECT_EQ(shownTip(label->toolTip()), text) << label->objectName().toStdString();
        }
        EXPECT_EQ(dialog.FrequencyMemo->toPlainText(), QStringLiteral("<b>FM</b> 99,5"));
        EXPECT_EQ(dialog.DescMemo->toPlainText(), QStringLiteral("<font size=7>Popis</font> &amp;"));
    });
}

TEST(PlainText, TheSettingsAndAboutDialogsShowSkinAndUpdateTextsAsTheyCame)
{
    Program program;
    const QString skin = QStringLiteral("<b>skin &amp; [*]"); // a folder name: no slash
    writeSkin(program.dir, skin,
              "[SKIN]\r\nName=" + bytes(kFontTag) + "\r\nAutor=" + bytes(kBoldTag)
                  + "\r\nMainWidth=<b>400</b>\r\nMainHeigth=&lt;100\r\nSlimWidth=<i>1\r\nSlimHeigth=2\r\n");
    TSettingsForm& settings = program.forms.SettingsForm();
    whileShown(settings, [&program] { program.forms.KantovarForm().SBSettingsClick(); }, [&settings, &skin] {
        EXPECT_EQ(settings.LBSkins->item(0)->text(), skin);
        expectPlain(settings.InfoLabels[0], QStringLiteral("Skin : ") + kFontTag);
        expectPlain(settings.InfoLabels[1], QStringLiteral("Autor: ") + kBoldTag);
        expectPlain(settings.InfoLabels[2], QStringLiteral("Velký rozměr: <b>400</b> x &lt;100"));
        expectPlain(settings.InfoLabels[3], QStringLiteral("Malý rozměr : <i>1 x 2"));
        settings.setUpdateLabel(kFontTag);
        settings.setCelkLabel(kBoldTag);
        settings.setDetailLabel(kEntity);
        expectPlain(settings.UpdateLabel, kFontTag);
        expectPlain(settings.CelkLabel, kBoldTag);
        expectPlain(settings.DetailLabel, kEntity);
    });

    program.forms.ComponentForm().CurrentSkin = skin;
    program.state().SkinAuthor = bytes(kFontTag);
    TOAplikaci& about = program.forms.OAplikaci();
    whileShown(about, [&program] { program.forms.KantovarForm().SBAboutClick(); }, [&about, &skin] {
        const QStringList lines = about.Memo1->toPlainText().split(QLatin1Char('\n'));
        EXPECT_TRUE(lines.contains(QStringLiteral("Skin: ") + skin));
        EXPECT_TRUE(lines.contains(QStringLiteral("Autor skinu: ") + kFontTag));
    });
}

TEST(PlainText, MessageBoxesShowTheirTextAsItCame)
{
    const QString text = QStringLiteral("Opravdu chcete smazat položku ") + kFontTag;
    bool seen = false;
    QTimer answer; // answers No as soon as the box is up
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), text);
        box->button(QMessageBox::No)->click();
    });
    answer.start(10);
    EXPECT_EQ(QtMessageBoxes().show({QString(), text, MessageIcon::Warning, MessageButtons::YesNo}),
              MessageAnswer::No);
    EXPECT_TRUE(seen);
}

} // namespace
