/*
 * Checks the steps between the reply of the update service and what is kept or shown of it.
 * updateText cuts the text out of the page around it, crLfLines gives it uniform line ends for the
 * file, and shownLine and shownText shorten it for display. The tests pass bytes in and compare
 * the result, with no state between them.
 */
#include "services/UpdateText.h"

#include "services/UpdatePageView.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace zelvio;

namespace {

TEST(UpdateText, IsWhatFollowsTheFirstBodyTagInCapitalsWithoutTheFirstClosingTag)
{
    struct Case
    {
        const char* what;
        QByteArray body;
        QByteArray text;
    };
    // The opening tag is looked for first and the closing one only after it. Just the tag itself
    // is taken out, so what follows it stays, as </HTML> does in the first case.
    const Case cases[] = {
        {"a page around it", "<HTML><BODY>[Alfa]\r\nType=Pop\r\n</BODY></HTML>\r\n",
         "[Alfa]\r\nType=Pop\r\n</HTML>\r\n"},
        {"no <BODY>: from the start", "[Alfa]\r\nType=Pop</BODY>", "[Alfa]\r\nType=Pop"},
        {"no </BODY>: to the end", "<BODY>[Alfa]\r\nType=Pop", "[Alfa]\r\nType=Pop"},
        {"<body> in lower case counts as none", "<body>[Alfa]</body>", "<body>[Alfa]</body>"},
        {"only the first of each", "x<BODY>a<BODY>b</BODY>c</BODY>", "a<BODY>bc</BODY>"},
        {"a closing tag before the opening one stays out", "</BODY>x<BODY>y</BODY>z", "yz"},
        {"an empty body", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(updateText(c.body), c.text);
    }
}

TEST(UpdateText, IsKeptWithEveryLineEndedByCrLf)
{
    struct Case
    {
        QByteArray text;
        QByteArray file;
    };
    // CR LF, a lone CR and a lone LF each end one line, so "\n\r" is two line ends. A last line
    // left open gets its own, while an empty text stays empty.
    const Case cases[] = {
        {"", ""},
        {"[Alfa]", "[Alfa]\r\n"},
        {"a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd\r\n"},
        {"a\n\n", "a\r\n\r\n"},
        {"\r\n\r", "\r\n\r\n"},
        {"\n\r", "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(crLfLines(c.text), c.file);
    }
}

// Laying out a text costs far more than its length when a line is long: what the page shows is bounded whatever
// the service sent.
TEST(UpdateText, IsShownCutToWhatAPersonReads)
{
    // The ellipsis comes on top of the limit: a cut line has kShownLineLength + 1 characters, and
    // one of exactly the limit is not cut.
    const QString cut = QString(kShownLineLength, u'x') + QStringLiteral("…");
    EXPECT_EQ(shownLine(QByteArray(1024 * 1024, 'x')), cut);
    EXPECT_EQ(shownLine(QByteArray(kShownLineLength, 'x')), QString(kShownLineLength, u'x'));
    // The literal is split because "d" would otherwise be read as a further hex digit, and the
    // size 9 is given because of the NUL inside. Control bytes turn into U+FFFD, but the tab
    // stays.
    EXPECT_EQ(shownLine(QByteArray("R\xE1"
                                   "dio\0\x01\tA",
                                   9)),
              QStringLiteral("Rádio\uFFFD\uFFFD\tA"));

    QByteArray manyLines;
    for (int i = 0; i < 3 * UpdatePageView::kLogLines; ++i)
        manyLines += "[S" + QByteArray::number(i) + "]\r\n";
    const QStringList shown = shownText(manyLines + QByteArray(1024 * 1024, 'y')).split(u'\n');
    // The ellipsis takes the last of the kLogLines lines, so one fewer line of the text itself is
    // shown.
    ASSERT_EQ(shown.size(), UpdatePageView::kLogLines);
    EXPECT_EQ(shown.first(), QStringLiteral("[S0]"));
    EXPECT_EQ(shown.last(), QStringLiteral("…"));

    // "Type=" uses 5 characters of the limit, which leaves kShownLineLength - 5 for the value. The
    // cut ends that line only; the next one still follows.
    EXPECT_EQ(shownText("[Alfa]\r\nType=" + QByteArray(5000, 'P') + "\nCount=1"),
              QStringLiteral("[Alfa]\nType=") + QString(kShownLineLength - 5, u'P') + QStringLiteral("…\nCount=1"));
}

} // namespace
