#pragma once

#include "common/Clock.h"
#include "common/MessageBoxes.h"
#include "history/HistoryCsv.h"

#include <chrono>
#include <optional>
#include <vector>

namespace zelvio {

// The titles that played, kept in historie.csv: read when first needed, so that the start does not wait for it,
// and written whole, in one step, each time a title is added.
class TitleHistory
{
public:
    // The most titles kept: the oldest go first.
    static constexpr std::size_t kMaxEntries = 1000;
    // A title that comes again this soon on the same station was heard already (a stream repeats it after an
    // advert or a reconnect).
    static constexpr std::chrono::minutes kRepeatWindow{10};
    // A larger file is no history this program wrote: 1,000 entries of clipped fields stay far below it.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
    // Longer texts are clipped when recorded.
    static constexpr qsizetype kMaxFieldLength = 1024;

    TitleHistory(QString path, const Clock& clock, MessageBoxes& boxes);

    // A title began to play on the station in that quality: it is added with the clock's local time and the file
    // written, unless it is a repeat within kRepeatWindow. A file that cannot be written is reported once per run;
    // the entries stay for this run.
    void record(const QString& station, const QString& quality, const QString& title);
    // Oldest first.
    [[nodiscard]] const std::vector<HistoryEntry>& entries();

private:
    void load();
    void setAside(const QString& reason);
    void save();
    [[nodiscard]] bool playedLately(const HistoryEntry& entry) const;

    QString m_path;
    const Clock& m_clock;
    MessageBoxes& m_boxes;
    std::optional<std::vector<HistoryEntry>> m_entries; // read when first needed
    bool m_writable = true; // false while a file that could not be read or set aside stands at m_path
    bool m_writeFailureReported = false;
};

} // namespace zelvio
