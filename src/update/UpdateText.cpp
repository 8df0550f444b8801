/*
 * Prepares the update service's answer: one function strips the body tags, the other gives the
 * text uniform line ends.
 */
#include "update/UpdateText.h"

namespace zelvio {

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
    const QByteArrayView rest(text);
    qsizetype start = 0;
    while (start < rest.size()) {
        qsizetype end = start;
        while (end < rest.size() && rest[end] != '\r' && rest[end] != '\n')
            ++end;
        lines += rest.sliced(start, end - start);
        lines += "\r\n";
        // CR LF is stepped over as one break, so "a\r\nb" gives two lines, not three. At the end
        // of the text the step goes past the size and ends the loop.
        start = end + (rest.sliced(end).startsWith("\r\n") ? 2 : 1);
    }
    return lines;
}

} // namespace zelvio
