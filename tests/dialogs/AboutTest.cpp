#include "dialogs/AboutForm.h"
#include "dialogs/AboutInfo.h"
#include "dialogs/FileVersion.h"
#include "common/widgets/LinkLabel.h"

#include "player/ComponentForm.h"

#include "DialogTesting.h"
#include "support/Bytes.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

TEST(FillMemoLines, OnlyALineFeedEndsALine)
{
    struct Case
    {
        const char* text;
        QStringList lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\nb", {"a", "b"}},   // the last line needs no line feed
        {"a\nb\n", {"a", "b"}}, // a line feed at the end adds no empty line
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\n", {"a", ""}},
        {"\n", {""}},
        {"a\r\nb\rc", {"a\r", "b\rc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(memoLines(QString::fromLatin1(c.text)), c.lines);
    }
}

TEST(FileVersionText, ReadsTheVersionThatTheBuildStampedIntoTheProgram)
{
    QFile file(QStringLiteral(ZELVIO_EXECUTABLE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray program = file.readAll();
    const qsizetype owner = program.indexOf(raw("Zelvio\0")); // the first one is the stamp's, near the start
    ASSERT_GT(owner, 0);
    TempDir dir;
    QByteArray renamed = program;
    renamed[owner] = 'X';
    dir.write(QStringLiteral("renamed"), renamed);
    dir.write(QStringLiteral("cut"), program.left(owner + 10));
    dir.write(QStringLiteral("text"), "Zelvio 1.4.2.27\n");

    struct Case
    {
        const char* what;
        QString file;
        QString version;
    };
    const Case cases[] = {
        {"the built program", QStringLiteral(ZELVIO_EXECUTABLE), QStringLiteral("1.4.2.27")},
        {"the running program by its old name (this test is stamped too)", QStringLiteral("kantovar.exe"),
         QStringLiteral("1.4.2.27")},
        {"a program whose stamp has another owner", dir.file(QStringLiteral("renamed")), QStringLiteral("0.0.0.0")},
        {"a program cut off inside its stamp", dir.file(QStringLiteral("cut")), QStringLiteral("0.0.0.0")},
        {"a text file", dir.file(QStringLiteral("text")), QStringLiteral("0.0.0.0")},
        {"a missing file", dir.file(QStringLiteral("chybi")), QStringLiteral("0.0.0.0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FileVersionText(c.file), c.version);
    }
}

struct Shown
{
    QStringList lines;
    QString title;
    QString version;
};

// Opens the dialog through the main window's about button and notes what it shows.
Shown openAbout(Program& program)
{
    TOAplikaci& dialog = program.forms.OAplikaci();
    Shown shown;
    whileShown(dialog, [&program] { program.forms.KantovarForm().SBAboutClick(); }, [&] {
        shown = {dialog.Memo1->toPlainText().split(QLatin1Char('\n')), dialog.SoftwareNameLabel->text(),
                 dialog.VersionLabel->text()};
        dialog.BitBtn1->click();
    });
    return shown;
}

TEST(AboutDialog, ShowsTheVersionAndTheSkinInUseAtEachOpening)
{
    Program program;
    program.forms.ComponentForm().CurrentSkin = QStringLiteral("alfa");
    program.state().SkinAuthor = "????";
    const Shown first = openAbout(program);
    EXPECT_EQ(first.lines.value(0), QStringLiteral("Přehrávač internetových rádií verze 1.4"));
    EXPECT_EQ(first.title, QStringLiteral("Zelvio 1.4"));
    EXPECT_EQ(first.version, QStringLiteral("[1.4.2.27]"));
    EXPECT_TRUE(first.lines.contains(QStringLiteral("Skin: alfa")));
    EXPECT_TRUE(first.lines.contains(QStringLiteral("Autor skinu: ????")));
    EXPECT_EQ(first.lines.last(), QString()); // the text ends with an empty line

    program.forms.ComponentForm().CurrentSkin = QStringLiteral("Zimní");
    program.state().SkinAuthor = raw("Ji\xf8\xed"); // Windows-1250
    const Shown second = openAbout(program);
    EXPECT_TRUE(second.lines.contains(QStringLiteral("Skin: Zimní")));
    EXPECT_TRUE(second.lines.contains(QStringLiteral("Autor skinu: Jiří")));
    EXPECT_FALSE(second.lines.contains(QStringLiteral("Skin: alfa")));
    EXPECT_EQ(second.lines.size(), first.lines.size());
}

TEST(AboutDialog, ClosesWithEscapeWhereverTheFocusIsAndWithEnter)
{
    Program program;
    TOAplikaci& dialog = program.forms.OAplikaci();
    const std::pair<QWidget*, Qt::Key> cases[] = {
        {dialog.Memo1, Qt::Key_Escape}, {dialog.BitBtn1, Qt::Key_Escape}, {dialog.Memo1, Qt::Key_Return}};
    for (const auto& [target, key] : cases) {
        SCOPED_TRACE(std::string(target->metaObject()->className()) + " key " + std::to_string(key));
        bool closedByKey = false;
        whileShown(dialog, [&dialog] { dialog.exec(); }, [&] {
            target->setFocus();
            QTest::keyClick(target, key);
            closedByKey = !dialog.isVisible();
        });
        EXPECT_TRUE(closedByKey);
    }
}

TEST(AboutDialog, LinksAreRedWhileThePointerIsOverThemAndOpenTheirSite)
{
    Program program;
    TOAplikaci& dialog = program.forms.OAplikaci();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const std::pair<LinkLabel*, QString> cases[] = {
        {dialog.LabelOSW, QStringLiteral("http://zelvio.invalid")},
        {dialog.LabelPortal, QStringLiteral("http://portal.zelvio.invalid")},
    };
    // Through the dialog's window, as the window system delivers them, wherever the pointer is.
    QWindow* window = dialog.windowHandle();
    const auto at = [window](QWidget* link, QPoint point) { return window->mapFromGlobal(link->mapToGlobal(point)); };
    for (const auto& [link, address] : cases) {
        SCOPED_TRACE(address.toStdString());
        const auto color = [link = link] { return link->palette().color(QPalette::WindowText); };
        const auto moveTo = [&, link = link](QPoint point) { QTest::mouseMove(window, at(link, point)); };
        const QColor navy(Qt::darkBlue);
        const QPoint inside(2, 2);
        QTest::mouseMove(window, at(dialog.Memo1, dialog.Memo1->rect().center())); // from elsewhere in the dialog
        EXPECT_EQ(color(), navy);

        moveTo(inside);
        EXPECT_EQ(color(), QColor(Qt::red));
        moveTo(QPoint(link->width() - 1, link->height() - 1));
        EXPECT_EQ(color(), QColor(Qt::red));
        moveTo(QPoint(link->width(), 2)); // the right edge lies outside
        EXPECT_EQ(color(), navy);

        // Held by the link, the pointer's first move after a fast exit still reaches it, far outside the dialog.
        moveTo(inside);
        EXPECT_EQ(QWidget::mouseGrabber(), link);
        moveTo(QPoint(-400, 600));
        EXPECT_EQ(color(), navy);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

        moveTo(inside);
        QTest::mouseClick(window, Qt::LeftButton, {}, at(link, inside));
        EXPECT_EQ(program.urlOpener.opened, QStringList{address});
        EXPECT_EQ(color(), navy);
        program.urlOpener.opened.clear();
    }
    dialog.accept();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

} // namespace
