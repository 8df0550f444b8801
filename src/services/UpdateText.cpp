/*
 * Cuts the update text out of a service answer and prepares it for a file or for the page.
 * crLfLines() and shownText() share one line walker, so both split a text alike; shownText() also
 * passes each line through shownLine() and can stop the walk early.
 */
#include "services/UpdateText.h"

#include "common/Cp1250.h"
#include "services/UpdatePageView.h"

#include <QStringList>

#include <algorithm>

namespace zelvio {
namespace {

// Calls `use` with each line of the text, without its end, while it returns true: CR LF, CR and LF each end a line.
template <typename Use>
void forEachLine(QByteArrayView text, const Use& use)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        if (!use(text.sliced(start, end - start)))
            return;
        // At the end of the text this steps past it and ends the loop, so a final line end adds no
        // empty line. "a\r\n\nb" gives "a", "" and "b".
        start = end + (text.sliced(end).startsWith("\r\n") ? 2 : 1);
    }
}

} // namespace

QByteArray updateText(const QByteArray& body)
{
    static const QByteArray opening("<BODY>");
    static const QByteArray closing("</BODY>");
    const qsizetype open = body.indexOf(opening);
    QByteArray text = open < 0 ? body : body.sliced(open + opening.size());
    const qsizetype close = text.indexOf(closing);
    if (close >= 0)
        text.remove(close, closing.size());
    return text;
}

QByteArray crLfLines(const QByteArray& text)
{
    QByteArray lines;
    lines.reserve(text.size() + text.size() / 16 + 2);
    forEachLine(text, [&lines](QByteArrayView line) {
        lines.append(line).append("\r\n");
        return true;
    });
    return lines;
}

QString shownLine(QByteArrayView line)
{
    // Counted in bytes, which are characters in Windows-1250: 200 stay whole, 201 become 200 and
    // "…".
    const bool cut = line.size() > kShownLineLength;
    QString shown = fromCp1250(line.first(std::min(line.size(), kShownLineLength)).toByteArray());
    for (QChar& ch : shown) {
        if (ch.unicode() < 0x20 && ch != u'\t')
            ch = QChar::ReplacementCharacter;
    }
    return cut ? shown + QStringLiteral("…") : shown;
}

QString shownText(const QByteArray& text)
{
    QStringList lines;
    forEachLine(text, [&lines](QByteArrayView line) {
        // Reached only when a further line exists: 1000 lines are shown whole, 1001 become 999 and
        // "…".
        if (lines.size() == UpdatePageView::kLogLines) {
            lines.last() = QStringLiteral("…");
            return false;
        }
        lines.append(shownLine(line));
        return true;
    });
    return lines.join(u'\n');
}

} // namespace zelvio
