// Texts from streams, the catalogue, skins and the update service are shown exactly as they came, never as markup.
#include "app/QtMessageBoxes.h"
#include "common/Cp1250.h"
#include "common/Scramble.h"

#include "support/Modal.h"
#include "support/QtPrinters.h"
#include "support/TestProgram.h"
#include "support/TestSkin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// Each text would change in its own way if taken as markup: closed tags vanish, an unclosed one
// turns the rest bold, the entity shrinks to R&B. The [*] is Qt's mark for a modified document,
// which a window title does not show as it stands.
const QString kFontTag = QStringLiteral("Píseň <font color=red size=7>OBŘÍ</font> konec");
const QString kBoldTag = QStringLiteral("<b>tučně");
const QString kEntity = QStringLiteral("R&amp;B");
const QString kPlaceholder = QStringLiteral("Rádio [*] <b>");

// Settings, skin and catalogue files hold CP1250, so a text passed here may use only characters
// that code page has.
QByteArray bytes(const QString& text)
{
    return toCp1250(text).value();
}

// The text alone proves nothing, since text() returns the string as it was set even when the label
// draws it as markup. The format has to be checked with it.
void expectPlain(const QLabel* label, const QString& text)
{
    ASSERT_NE(label, nullptr);
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), text);
}

// What a tip shows: a text that looks like markup is taken as markup.
QString shownTip(const QString& tip)
{
    // A tip has no text format to set; Qt decides by this same test. R&amp;B holds no tag and
    // stays as it is, so a tip that escaped it without adding a tag would show the wrong text.
    if (!Qt::mightBeRichText(tip))
        return tip;
    // Rendering the tip and reading it back gives what the user sees. Escaped tags come back as
    // text, while a raw "<b>tučně" would come back as "tučně" and fail the comparison.
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

// The program with a skin whose name and author are full of markup, started.
struct Program : TestProgram
{
    // Both the skin and the settings naming it must be on disk before start(). The extra settings
    // follow the Skin line and so fall into the same section; each of their lines needs its own
    // line end.
    explicit Program(const QByteArray& settings = {})
    {
        TestSkin marked;
        marked.name = kSkin;
        marked.definition = "[SKIN]\r\nName=" + bytes(kFontTag) + "\r\nAutor=" + bytes(kBoldTag)
            + "\r\nMainWidth=<b>400</b>\r\nMainHeigth=&lt;100\r\nSlimWidth=<i>1\r\nSlimHeigth=2\r\n";
        marked.writeTo(dir);
        dir.write("kantovar.ini", "[SETTINGS]\r\nSkin=" + bytes(kSkin) + "\r\n" + settings);
        start();
    }

    // Although declared below the constructor, it is set before the constructor's body runs and
    // can be used there.
    const QString kSkin = QStringLiteral("<b>skin &amp; [*]"); // a folder name: no slash
};

TEST(PlainText, TheMainWindowShowsStreamAndStationTextsInBothPhasesAsTheyCame)
{
    // The address is stored scrambled, so it has to be scrambled here as well, while the other
    // texts only need CP1250.
    Program program("AutoRunRadio=1\r\nLastRUrl=" + scrambleText("http://radio/", kScrambleKey)
                    + "\r\nLastRName=" + bytes(kPlaceholder) + "\r\nLastRQuality=" + bytes(kEntity)
                    + "\r\nLastRMType=" + bytes(kBoldTag) + "\r\n");
    program.player.playlist = kFontTag;
    program.player.media = kEntity + kBoldTag;
    program.player.statusText = QStringLiteral("<i>Připojuji</i> &lt;1&gt;");
    MainWindow& window = program.window();
    // The cast is not checked at run time, so only controls that really are labels may be passed.
    const auto label = [&window](Control c) { return &static_cast<QLabel&>(window.control(c)); };

    // Phase A names what the player has open.
    ASSERT_TRUE(program.advanceUntil([&] { return program.text(Control::TopLabel).endsWith(kFontTag); }));
    // Both phases write to the same labels, so the test waits for a text that marks the phase
    // instead of counting ticks.
    expectPlain(label(Control::TopLabel), QStringLiteral("Přehrávám: ") + kFontTag);
    expectPlain(label(Control::InfoLabel), QStringLiteral("Info: ") + kFontTag);
    expectPlain(label(Control::StatusLabel), program.player.statusText);
    // The hint goes through shownTip because it is drawn as a tip. If it is markup, its line
    // breaks must be markup too, as plain ones would be folded into spaces.
    EXPECT_EQ(shownTip(window.trayHint()),
              QStringLiteral("Zelvio\nPřehrávám: ") + kPlaceholder + QStringLiteral("\nKvalita: ") + kEntity);

    // Phase B names the station and the stream's title.
    ASSERT_TRUE(program.advanceUntil([&] { return window.windowHandle()->title() != QStringLiteral("Zelvio"); }));
    // Read from the window handle, which has the title as the platform gets it. The widget's
    // windowTitle() would return the string with its [*] untouched and hide a lost one.
    EXPECT_EQ(window.windowHandle()->title(), kPlaceholder);
    expectPlain(label(Control::TopLabel), QStringLiteral("Přehrávám: ") + kBoldTag);
    expectPlain(label(Control::InfoLabel), QStringLiteral("Info: ") + kEntity + kBoldTag);
}

TEST(PlainText, TheSelectionDialogShowsCatalogueTextsAsTheyCame)
{
    Program program;
    // Written after the start and still shown, so the catalogue is read when the dialog is opened.
    program.dir.write("kantovar.def",
                      "[" + bytes(kFontTag) + "]\r\nType=<b>Rock\r\nLocation=" + bytes(kEntity)
                          + "\r\nCountry=<i>CZ</i>\r\nOwner=" + bytes(kBoldTag)
                          + "\r\nWWWUrl=http://<u>web</u>.cz\r\nFrequency=<b>FM</b> 99,5\r\n"
                          + "Desc=<font size=7>Popis</font> &amp;\r\nCount=1\r\nQuality_1=<b>64\r\n");
    whileModal([&program] { program.controller.chooseAndPlay(); },
               [](QWidget& dialog) {
                   EXPECT_EQ(child<QListWidget>(dialog, "LBRadios")->item(0)->text(), kFontTag);
                   EXPECT_EQ(child<QComboBox>(dialog, "CBQuality")->itemText(0), QStringLiteral("<b>64 kbps"));
                   const std::pair<const char*, QString> shown[] = {
                       {"RadioNameLabel", kFontTag},
                       {"QualityLabel", QStringLiteral("<b>64 kbps")},
                       {"TypeLabel", QStringLiteral("<b>Rock")},
                       {"LocationLabel", kEntity},
                       {"CountryLabel", QStringLiteral("<i>CZ</i>")},
                       {"OwnerLabel", kBoldTag},
                       {"WebLabel", QStringLiteral("<u>web</u>.cz")},
                   };
                   for (const auto& [name, text] : shown) {
                       const QLabel* label = child<QLabel>(dialog, name);
                       expectPlain(label, text);
                       // The tip repeats the label's text but is drawn by other rules, so a
                       // correct label does not prove a correct tip.
                       EXPECT_EQ(shownTip(label->toolTip()), text) << name;
                   }
                   // This widget has no text format to check, but text added to it as HTML would
                   // come back without its tags.
                   EXPECT_EQ(child<QPlainTextEdit>(dialog, "FrequencyMemo")->toPlainText(),
                             QStringLiteral("<b>FM</b> 99,5"));
                   EXPECT_EQ(child<QPlainTextEdit>(dialog, "DescMemo")->toPlainText(),
                             QStringLiteral("<font size=7>Popis</font> &amp;"));
               });
}

TEST(PlainText, TheSettingsAndAboutDialogsShowSkinTextsAsTheyCame)
{
    Program program;
    const QString skin = program.kSkin;
    whileModal([&program] { program.controller.openSettings(); },
               [&skin](QWidget& dialog) {
                   EXPECT_EQ(child<QListWidget>(dialog, "LBSkins")->item(0)->text(), skin);
                   expectPlain(child<QLabel>(dialog, "InfoLabel1"), QStringLiteral("Skin : ") + kFontTag);
                   expectPlain(child<QLabel>(dialog, "InfoLabel2"), QStringLiteral("Autor: ") + kBoldTag);
                   // The sizes are shown as the definition spells them, without being turned into
                   // numbers first, so markup in them reaches the label too.
                   expectPlain(child<QLabel>(dialog, "InfoLabel3"),
                               QStringLiteral("Velký rozměr: <b>400</b> x &lt;100"));
                   expectPlain(child<QLabel>(dialog, "InfoLabel4"), QStringLiteral("Malý rozměr : <i>1 x 2"));
                   // The update service's texts will show here.
                   for (const char* name : {"UpdateLabel", "CelkLabel", "DetailLabel"})
                       EXPECT_EQ(child<QLabel>(dialog, name)->textFormat(), Qt::PlainText) << name;
               });

    whileModal([&program] { program.controller.openAbout(); },
               [&skin](QWidget& dialog) {
                   const QStringList lines =
                       child<QPlainTextEdit>(dialog, "Memo1")->toPlainText().split(QLatin1Char('\n'));
                   // This line names the skin's folder, whereas the settings dialog shows the name
                   // from its definition. Whole lines are compared, so a single changed character
                   // fails.
                   EXPECT_TRUE(lines.contains(QStringLiteral("Skin: ") + skin));
                   EXPECT_TRUE(lines.contains(QStringLiteral("Autor skinu: ") + kBoldTag));
               });
}

TEST(PlainText, MessageBoxesShowTheirTextAsItCame)
{
    const QString text = QStringLiteral("Opravdu chcete smazat položku ") + kFontTag;
    bool seen = false;
    // show() does not return until the box is answered, so the answer has to come from a timer
    // that fires while the box is open. The timer is declared after the variables its lambda
    // refers to and is therefore destroyed before them.
    QTimer answer; // answers No as soon as the box is up
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer may fire before the box is up; the next try follows 10 ms later.
        if (!box)
            return;
        seen = true;
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), text);
        box->button(QMessageBox::No)->click();
    });
    answer.start(10);
    EXPECT_EQ(QtMessageBoxes().show({QString(), text, MessageIcon::Warning, MessageButtons::YesNo}), MessageAnswer::No);
    // Without this the test could pass although the checks in the timer never ran.
    EXPECT_TRUE(seen);
}

} // namespace
