/*
 * Packs a description of several lines into one line of text and unpacks it again, using backslash
 * escapes.
 */
#include "catalogue/Description.h"

namespace zelvio {

QByteArray encodeDescription(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // Doubling the backslash keeps a typed "\n" apart from an encoded line break.
        if (ch == '\\') {
            out += "\\\\";
        } else if (ch == '\n' || ch == '\r') {
            out += "\\n";
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i; // CR LF is one line break
        } else {
            out += ch;
        }
    }
    return out;
}

QByteArray decodeDescription(const QByteArray& stored)
{
    QByteArray out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        // The NUL stands for the end of the text, so a lone backslash there is copied as it is,
        // like one before another character.
        const char next = i + 1 < stored.size() ? stored[i + 1] : '\0';
        if (stored[i] == '\\' && (next == 'n' || next == '\\')) {
            out += next == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += stored[i];
        }
    }
    return out;
}

} // namespace zelvio
