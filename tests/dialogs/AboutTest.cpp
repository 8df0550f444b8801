/*
 * Checks the about dialog and two helpers, textLines() and fileVersionText(). runAbout() opens the
 * dialog modally through whileShown(), copies what it shows and then presses its button, so that
 * two openings can be compared. The link tests use show() instead of run(), which leaves the test
 * in control while the dialog is up. They send it mouse and key events and read the requested
 * addresses from FakeUrlOpener, whose list they clear after each link.
 */
#include "common/FileVersion.h"
#include "dialogs/AboutDialog.h"

#include "common/widgets/LinkLabel.h"

#include "DialogFixtures.h"
#include "support/Bytes.h"
#include "support/FakeUrlOpener.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

TEST(TextLines, OnlyALineFeedEndsALine)
{
    struct Case
    {
        const char* text;
        QStringList lines;
    };
    // A line feed ends a line rather than parting two: "a\n\n" is the two lines "a" and "", and an
    // empty text has no line at all. A carriage return is an ordinary character and stays in its
    // line.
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
        EXPECT_EQ(textLines(QString::fromLatin1(c.text)), c.lines);
    }
}

TEST(FileVersion, ReadsTheVersionThatTheBuildStampedIntoAFile)
{
    // The test reads its own executable, a real stamped file, and makes the damaged samples from
    // its bytes.
    const QString running = QCoreApplication::applicationFilePath();
    QFile file(running);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray program = file.readAll();
    const qsizetype owner = program.indexOf(raw("Zelvio\0")); // the first one is the stamp's, near the start
    // indexOf() gives -1 when the name is absent, and the index is used for writing below, so the
    // test must stop here.
    ASSERT_GT(owner, 0);
    TempDir dir;
    QByteArray renamed = program;
    // One byte is changed in place, so the file keeps its length and every offset in it; only the
    // owner's name differs.
    renamed[owner] = 'X';
    dir.write(QStringLiteral("renamed"), renamed);
    // The copy ends ten bytes after the start of the owner's name, before the version can be read.
    dir.write(QStringLiteral("cut"), program.left(owner + 10));
    // The name and version as plain text must not pass for a stamp.
    dir.write(QStringLiteral("text"), "Zelvio 1.4.2.27\n");

    struct Case
    {
        const char* what;
        QString file;
        QString version;
    };
    const Case cases[] = {
        {"this test program, stamped as the program is", running, QStringLiteral("1.4.2.27")},
        {"the program's old file name, no stand-in for the running program", QStringLiteral("kantovar.exe"),
         QStringLiteral("0.0.0.0")},
        {"a program whose stamp has another owner", dir.file(QStringLiteral("renamed")), QStringLiteral("0.0.0.0")},
        {"a program cut off inside its stamp", dir.file(QStringLiteral("cut")), QStringLiteral("0.0.0.0")},
        {"a text file", dir.file(QStringLiteral("text")), QStringLiteral("0.0.0.0")},
        {"a missing file", dir.file(QStringLiteral("chybi")), QStringLiteral("0.0.0.0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fileVersionText(c.file), c.version);
    }
}

// Copies of the dialog's texts, which stay valid after it closes or is opened again with other
// facts.
struct Shown
{
    QStringList lines;
    QString title;
    QString version;
};

// Runs the dialog with `facts` and notes what it shows.
Shown runAbout(AboutDialog& dialog, const AboutFacts& facts)
{
    Shown shown;
    // run() blocks until the dialog closes, so the reading is done by the second function, which a
    // timer calls from within the dialog's event loop.
    whileShown(
        dialog, [&] { dialog.run(facts); },
        [&] {
            shown = {child<QPlainTextEdit>(dialog, "Memo1").toPlainText().split(QLatin1Char('\n')),
                     child<QLabel>(dialog, "SoftwareNameLabel").text(), child<QLabel>(dialog, "VersionLabel").text()};
            // The click ends run(), so it comes after the texts have been copied.
            child<QPushButton>(dialog, "BitBtn1").click();
        });
    return shown;
}

TEST(AboutDialog, ShowsTheVersionOfTheRunningFileAndTheFactsOfEachOpening)
{
    FakeUrlOpener urlOpener;
    AboutDialog dialog(nullptr, urlOpener);
    // The facts are, in order, the computer's name, the logged-in user, the skin and the skin's
    // author, as the lines looked for below show.
    const Shown first = runAbout(
        dialog, {QStringLiteral("stroj"), QStringLiteral("jana"), QStringLiteral("alfa"), QStringLiteral("????")});
    EXPECT_EQ(first.lines.value(0), QStringLiteral("Přehrávač internetových rádií verze 1.4"));
    EXPECT_EQ(first.title, QStringLiteral("Zelvio 1.4"));
    EXPECT_EQ(first.version, QStringLiteral("[1.4.2.27]")); // this test program is stamped as the program is
    for (const char* line : {"Název počítače     : stroj", "Přihlášený uživatel: jana", "Skin: alfa",
                             "Autor skinu: ????", "Mezerník – přehrát / zastavit"})
        EXPECT_TRUE(first.lines.contains(QString::fromUtf8(line))) << line;
    EXPECT_EQ(first.lines.last(), QString()); // the text ends with an empty line
    const qsizetype requirements = first.lines.indexOf(QStringLiteral("Softwarové požadavky"));
    // With -1 for a missing heading, mid() below would start at 0 and compare the top of the text
    // instead.
    ASSERT_GE(requirements, 0);
    EXPECT_EQ(first.lines.mid(requirements + 1, 4),
              (QStringList{"Linux s X11 nebo XWayland", "Qt 6, libmpv, libcurl",
                           "Zvukový server PulseAudio nebo PipeWire", ""}));

    const Shown second = runAbout(
        dialog, {QStringLiteral("stroj"), QStringLiteral("jana"), QStringLiteral("Zimní"), QStringLiteral("Jiří")});
    EXPECT_TRUE(second.lines.contains(QStringLiteral("Skin: Zimní")));
    EXPECT_TRUE(second.lines.contains(QStringLiteral("Autor skinu: Jiří")));
    EXPECT_FALSE(second.lines.contains(QStringLiteral("Skin: alfa")));
    // The same dialog object is opened twice, so an equal line count shows that the text was
    // replaced, not added to.
    EXPECT_EQ(second.lines.size(), first.lines.size());
}

TEST(AboutDialog, ClosesWithEscapeWhereverTheFocusIsAndWithEnter)
{
    FakeUrlOpener urlOpener;
    AboutDialog dialog(nullptr, urlOpener);
    QWidget* text = &child<QPlainTextEdit>(dialog, "Memo1");
    QWidget* ok = &child<QPushButton>(dialog, "BitBtn1");
    const std::pair<QWidget*, Qt::Key> cases[] = {{text, Qt::Key_Escape}, {ok, Qt::Key_Escape}, {text, Qt::Key_Return}};
    for (const auto& [target, key] : cases) {
        SCOPED_TRACE(std::string(target->metaObject()->className()) + " key " + std::to_string(key));
        bool closedByKey = false;
        // C++17 lambdas cannot capture structured bindings, hence the copies target = target and
        // key = key.
        whileShown(
            dialog, [&] { dialog.run({}); },
            [&, target = target, key = key] {
                target->setFocus();
                QTest::keyClick(target, key);
                // This is noted before whileShown() closes a dialog that is still open; afterwards
                // it would be hidden in either case.
                closedByKey = !dialog.isVisible();
            });
        EXPECT_TRUE(closedByKey);
    }
}

TEST(AboutDialog, LinksAreRedWhileThePointerIsOverThemAndOpenTheirSite)
{
    FakeUrlOpener urlOpener;
    AboutDialog dialog(nullptr, urlOpener);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const std::pair<LinkLabel*, QString> cases[] = {
        {&child<LinkLabel>(dialog, "LabelOSW"), QStringLiteral("http://zelvio.invalid")},
        {&child<LinkLabel>(dialog, "LabelPortal"), QStringLiteral("http://portal.zelvio.invalid")},
    };
    QPlainTextEdit& text = child<QPlainTextEdit>(dialog, "Memo1");
    // Through the dialog's window, as the window system delivers them, wherever the pointer is.
    QWindow* window = dialog.windowHandle();
    // Turns a point within the link into one within the window, by way of screen coordinates,
    // since the events go to the window.
    const auto at = [window](QWidget* link, QPoint point) { return window->mapFromGlobal(link->mapToGlobal(point)); };
    for (const auto& [link, address] : cases) {
        SCOPED_TRACE(address.toStdString());
        const auto color = [link = link] { return link->palette().color(QPalette::WindowText); };
        const auto moveTo = [&, link = link](QPoint point) { QTest::mouseMove(window, at(link, point)); };
        const QColor navy(Qt::darkBlue);
        const QPoint inside(2, 2);
        // Starting over the text makes the next move a real entry into the link, in the second
        // round too.
        QTest::mouseMove(window, at(&text, text.rect().center())); // from elsewhere in the dialog
        EXPECT_EQ(color(), navy);

        moveTo(inside);
        EXPECT_EQ(color(), QColor(Qt::red));
        // Coordinates start at 0, so width - 1 and height - 1 name the last pixel inside, and x =
        // width is the first one outside.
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
        EXPECT_EQ(urlOpener.opened, QStringList{address});
        // The colour goes back on the click itself, though the pointer has not moved off the link.
        EXPECT_EQ(color(), navy);
        urlOpener.opened.clear();
    }
    dialog.accept();
    // The grab belongs to the whole application: one left after closing would keep drawing mouse
    // events to the link.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// Without a mouse: Tab reaches each link, which turns red while it has the focus, and Space or Enter open its site.
TEST(AboutDialog, TheKeyboardReachesAndOpensTheLinks)
{
    FakeUrlOpener urlOpener;
    AboutDialog dialog(nullptr, urlOpener);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // QApplication::focusWidget() is null while no window of the program is active, and the Tab
    // presses below need a widget to go to.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const std::pair<const char*, Qt::Key> cases[] = {{"LabelOSW", Qt::Key_Space}, {"LabelPortal", Qt::Key_Return}};
    for (const auto& [name, key] : cases) {
        SCOPED_TRACE(name);
        LinkLabel& link = child<LinkLabel>(dialog, name);
        // Tab goes to whichever widget has the focus at that moment. The limit of ten keeps an
        // unreachable link from looping forever; the check after the loop then fails.
        for (int tabs = 0; tabs < 10 && !link.hasFocus(); ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(link.hasFocus());
        EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(Qt::red));
        QTest::keyClick(&link, key);
        EXPECT_EQ(urlOpener.opened.size(), 1);
        urlOpener.opened.clear();
    }
    // The last round left the focus on LabelPortal, so one more Tab takes it away and the link
    // must lose its red.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(child<LinkLabel>(dialog, "LabelPortal").palette().color(QPalette::WindowText), QColor(Qt::darkBlue));
    EXPECT_TRUE(dialog.isVisible()) << "Enter on a link opens it rather than closing the dialog";
    dialog.accept();
}

} // namespace
