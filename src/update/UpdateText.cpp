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

QList<QByteArray> textLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

QByteArray crLfText(const QList<QByteArray>& lines)
{
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace zelvio
