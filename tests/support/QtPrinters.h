#pragma once

#include <QString>

#include <ostream>

// GoogleTest shows QStrings as text in its failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
