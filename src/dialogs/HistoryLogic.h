#pragma once

#include "common/MessageBoxes.h"
#include "history/HistoryCsv.h"

#include <vector>

namespace zelvio {

// The title history dialog without its widgets: the entries newest first, narrowed by a filter, the selected one
// and the export of what the list shows.
class HistoryLogic
{
public:
    explicit HistoryLogic(MessageBoxes& boxes);

    // Starts a showing with the history's entries (oldest first, as the history keeps them): no filter, nothing
    // selected.
    void load(std::vector<HistoryEntry> entries);
    // Keeps the entries whose station or title holds the text, in any case; the selection is dropped.
    void setFilter(const QString& text);
    // A row of visible(); -1 clears.
    void select(int row);

    // Newest first.
    [[nodiscard]] const std::vector<const HistoryEntry*>& visible() const { return m_visible; }
    [[nodiscard]] bool canCopy() const { return m_selected >= 0; }
    // The selected entry's title, for the clipboard; empty when nothing is selected.
    [[nodiscard]] QString copyText() const;
    // Writes the entries the list shows, in the form of historie.csv, to a file the user named; the file is
    // replaced in one step. False after an error box when it cannot be written.
    bool exportTo(const QString& path);

private:
    MessageBoxes& m_boxes;
    std::vector<HistoryEntry> m_entries;
    std::vector<const HistoryEntry*> m_visible; // into m_entries
    int m_selected = -1;
};

} // namespace zelvio
