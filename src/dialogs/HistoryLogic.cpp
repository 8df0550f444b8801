/*
 * Keeps the entries oldest first and, beside them, pointers to the matching ones newest first;
 * load and setFilter rebuild these and drop the selection, as a row counts only within the list it
 * was chosen from.
 */
#include "dialogs/HistoryLogic.h"

#include "settings/AtomicFile.h"

#include <algorithm>

namespace zelvio {

HistoryLogic::HistoryLogic(MessageBoxes& boxes)
    : m_boxes(boxes)
{
}

void HistoryLogic::load(std::vector<HistoryEntry> entries)
{
    // The pointers in m_visible are stale from here until setFilter rebuilds them.
    m_entries = std::move(entries);
    setFilter({});
}

void HistoryLogic::setFilter(const QString& text)
{
    const QString wanted = text.trimmed();
    m_visible.clear();
    // An empty filter is contained in every text, so it keeps all entries.
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        if (entry->station.contains(wanted, Qt::CaseInsensitive) || entry->title.contains(wanted, Qt::CaseInsensitive))
            m_visible.push_back(&*entry);
    }
    m_selected = -1;
}

void HistoryLogic::select(int row)
{
    m_selected = row >= 0 && row < int(m_visible.size()) ? row : -1;
}

QString HistoryLogic::copyText() const
{
    return canCopy() ? m_visible[std::size_t(m_selected)]->title : QString();
}

bool HistoryLogic::exportTo(const QString& path)
{
    std::vector<HistoryEntry> shown;
    // Reversed again, so the export runs oldest first.
    std::transform(m_visible.rbegin(), m_visible.rend(), std::back_inserter(shown),
                   [](const HistoryEntry* entry) { return *entry; });
    if (replaceFileAtomically(path, historyCsv(shown)))
        return true;
    m_boxes.show(errorMessage(QStringLiteral("Historii skladeb nelze uložit do souboru %1.").arg(path)));
    return false;
}

} // namespace zelvio
