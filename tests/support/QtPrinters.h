#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <ostream>

// GoogleTest shows QStrings as text in its failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Bytes as text, line ends written out so that a difference in them shows.
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"';
    for (const char ch : bytes) {
        if (ch == '\r')
            *out << "\\r";
        else if (ch == '\n')
            *out << "\\n";
        else
            *out << ch;
    }
    *out << '"';
}

// A variant with its type, which tells an object path from a string.
inline void PrintTo(const QVariant& value, std::ostream* out)
{
    *out << value.metaType().name() << '(' << value.toString().toStdString() << ')';
}
