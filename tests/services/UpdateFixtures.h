#pragma once

#include "services/CatalogueMerge.h"
#include "support/QtPrinters.h"

#include <QByteArray>
#include <QList>

#include <initializer_list>
#include <ostream>

namespace zelvio {

// GoogleTest shows the counters in its failure messages.
inline void PrintTo(const MergeCounts& counts, std::ostream* out)
{
    *out << "{total " << counts.total << ", updated " << counts.updated << ", new " << counts.added << '}';
}

} // namespace zelvio

namespace zelvio::testing {

// Lines as a file holds them, each ended by CR LF.
inline QByteArray crLf(std::initializer_list<const char*> lines)
{
    QByteArray text;
    for (const char* line : lines)
        text += QByteArray(line) + "\r\n";
    return text;
}

// A fully described station as the update service delivers it, its keys in an order of its own.
inline QByteArray alfaDelivered(const char* name = "Alfa")
{
    return "[" + QByteArray(name) + "]\r\n"
        + crLf({"Count=2", "URL_2=u2", "Quality_2=128", "URL_1=u1", "Quality_1=64", "Desc=Popis",
                "WWWUrl=http://alfa.example", "Frequency=99,9 MHz", "Owner=Majitel", "Internet=1", "Antenna=0",
                "TechInfo=MP3", "Country=CZ", "Location=Praha", "Type=Pop"});
}

} // namespace zelvio::testing
