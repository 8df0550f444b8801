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

// The Sel line the catalogue's added stations begin with.
inline QByteArray selLine(const QByteArray& name)
{
    return "Sel=\"******************** " + name + "******************** \"\r\n";
}

// The n-th quality's lines as an added station holds them.
inline QByteArray qualityLines(int n, const QByteArray& quality, const QByteArray& url)
{
    const QByteArray number = QByteArray::number(n);
    return "Quality_" + number + "=" + quality + "\r\nURL_" + number + "=" + scrambled(url) + "\r\n";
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
