#include "player/StreamText.h"

#include "common/Cp1250.h"

#include <iconv.h>

namespace zelvio {
namespace {

QString fromIso88592(const QByteArray& bytes)
{
    iconv_t cd = iconv_open("UTF-8", "ISO-8859-2");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString::fromLatin1(bytes);
    // Every byte of ISO-8859-2 is defined and takes at most two bytes of UTF-8.
    QByteArray in = bytes;
    QByteArray out(bytes.size() * 2, Qt::Uninitialized);
    char* inPtr = in.data();
    char* outPtr = out.data();
    size_t inLeft = static_cast<size_t>(in.size());
    size_t outLeft = static_cast<size_t>(out.size());
    iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    return QString::fromUtf8(out.constData(), outPtr - out.constData());
}

// How Czech a decoded text looks. The two code pages differ in where they put Š, Ť, Ž (and some Slovak and Polish
// letters); a wrong guess shows signs (©, », ®) or control characters instead. Slovak-only letters weigh less, as
// Windows-1250's ľ is ISO-8859-2's ž.
int czechScore(const QString& text)
{
    static const QString czech = QStringLiteral("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž");
    static const QString slovak = QStringLiteral("ÄĹĽÔŔäĺľôŕ");
    int score = 0;
    for (const QChar ch : text) {
        if (czech.contains(ch))
            score += 2;
        else if (slovak.contains(ch))
            score += 1;
        else if (ch.category() == QChar::Other_Control || ch == QChar::ReplacementCharacter)
            score -= 2;
    }
    return score;
}

} // namespace

QString decodeStreamText(const QByteArray& bytes)
{
    QString text;
    if (bytes.isValidUtf8()) {
        text = QString::fromUtf8(bytes);
    } else {
        const QString windows = fromCp1250(bytes);
        const QString iso = fromIso88592(bytes);
        text = czechScore(iso) > czechScore(windows) ? iso : windows;
    }
    if (text.size() > kMaxStreamText)
        text.truncate(text[kMaxStreamText - 1].isHighSurrogate() ? kMaxStreamText - 1 : kMaxStreamText);
    return text;
}

} // namespace zelvio
