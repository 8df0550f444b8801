#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace zelvio {

// One title that played: when it began (local time), on which station and quality.
struct HistoryEntry
{
    QDateTime time;
    QString station;
    QString quality;
    QString title;

    friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

// The title history as a spreadsheet reads it: UTF-8, the header line "Čas,Rádio,Kvalita,Titul", one record per
// entry in the given order, fields quoted where RFC 4180 asks for it, CR LF after each record. A field a spreadsheet
// would take for a formula (it begins with =, +, -, @) gets an apostrophe in front, which reading takes off again.
[[nodiscard]] QByteArray historyCsv(const std::vector<HistoryEntry>& entries);

// The entries of such a text, in its order. Anything else fails, saying in Czech what is wrong: bytes that are not
// UTF-8 text, another header, a record of another count of fields, a time in another form.
[[nodiscard]] Result<std::vector<HistoryEntry>> parseHistoryCsv(const QByteArray& bytes);

} // namespace zelvio
