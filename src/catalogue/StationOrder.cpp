/*
 * Sorts station names with Qt's Czech collator. Each name is decoded and turned into a sort key
 * once, so comparisons work on ready keys, while the catalogue's own bytes travel alongside and
 * come back unchanged.
 */
#include "catalogue/StationOrder.h"

#include "common/Cp1250.h"

#include <QCollator>

#include <algorithm>

namespace zelvio {

QList<QByteArray> sortedByName(QList<QByteArray> names)
{
    QCollator collator(QLocale(QLocale::Czech, QLocale::Czechia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, QByteArray>> keyed;
    keyed.reserve(names.size());
    // The bytes are moved out only when the pair is built, after the key has been computed from
    // them.
    for (QByteArray& name : names)
        keyed.emplace_back(collator.sortKey(fromCp1250(name)), std::move(name));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QList<QByteArray> sorted;
    sorted.reserve(qsizetype(keyed.size()));
    for (auto& entry : keyed)
        sorted.append(std::move(entry.second));
    return sorted;
}

} // namespace zelvio
