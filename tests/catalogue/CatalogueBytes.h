#pragma once

#include "common/Cp1250.h"
#include "common/Scramble.h"
#include "common/Station.h"

#include <QString>

#include <ostream>

namespace zelvio::testing {

// Czech text as the catalogue holds it.
inline QByteArray cp1250(const char* utf8)
{
    return toCp1250(QString::fromUtf8(utf8)).value();
}

// A stream address as the catalogue stores it.
inline QByteArray scrambled(const QByteArray& url)
{
    return scrambleText(url, kScrambleKey);
}

} // namespace zelvio::testing

namespace zelvio {

// GoogleTest shows a station as its four texts.
inline void PrintTo(const Station& station, std::ostream* out)
{
    *out << "{" << station.name.toStdString() << ", " << station.quality.toStdString() << ", "
         << station.type.toStdString() << ", " << station.url.toStdString() << "}";
}

} // namespace zelvio
