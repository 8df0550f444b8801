/*
 * Keeps the list of played titles in memory and mirrors it in a CSV file. The file is read once,
 * on the first call of entries() or record(), and each new title then rewrites it whole. A file
 * that cannot be used is renamed out of the way; if it can be neither read nor set aside, writing
 * stays off and the history lives in memory alone. The user is told of each of these cases.
 */
#include "history/TitleHistory.h"

#include "settings/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

namespace zelvio {
namespace {

// How many names beside the file are tried for setting it aside.
constexpr int kSetAsideNames = 100;

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

TitleHistory::TitleHistory(QString path, const Clock& clock, MessageBoxes& boxes)
    : m_path(std::move(path))
    , m_clock(clock)
    , m_boxes(boxes)
{
}

const std::vector<HistoryEntry>& TitleHistory::entries()
{
    load();
    return *m_entries;
}

void TitleHistory::record(const QString& station, const QString& quality, const QString& title)
{
    load();
    // Cut before the comparison, so that a long title matches its stored, equally cut form.
    const HistoryEntry entry{m_clock.now(), station.left(kMaxFieldLength), quality.left(kMaxFieldLength),
                             title.left(kMaxFieldLength)};
    if (playedLately(entry))
        return;
    m_entries->push_back(entry);
    // Drops the oldest entries, which stand at the front.
    if (m_entries->size() > kMaxEntries)
        m_entries->erase(m_entries->begin(), m_entries->end() - kMaxEntries);
    save();
}

// Walks from the newest entry back and stops at the first one outside the window, which relies on
// the entries being in time order. The quality is not compared: the same title on the same station
// in another quality is a repeat.
bool TitleHistory::playedLately(const HistoryEntry& entry) const
{
    const qint64 window = std::chrono::seconds(kRepeatWindow).count();
    for (auto earlier = m_entries->rbegin(); earlier != m_entries->rend(); ++earlier) {
        if (earlier->time.secsTo(entry.time) >= window)
            return false;
        if (earlier->title == entry.title && earlier->station == entry.station)
            return true;
    }
    return false;
}

// The size is asked first: a huge file is set aside unread.
void TitleHistory::load()
{
    if (m_entries)
        return;
    // Filled before the file is touched, so every early return below leaves an empty history and
    // no second attempt at loading.
    m_entries.emplace();
    QFile file(m_path);
    if (!file.exists())
        return;
    if (file.size() > kMaxFileBytes) {
        setAside(QStringLiteral("je větší než %1 MiB").arg(kMaxFileBytes / (1024 * 1024)));
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        // Keeps save() from replacing a file whose content was never seen.
        m_writable = false;
        m_boxes.notify(errorMessage(QStringLiteral("Soubor historie skladeb %1 nelze přečíst (%2). Historie skladeb "
                                                   "se do něj nezapisuje.")
                                        .arg(m_path, file.errorString())));
        return;
    }
    Result<std::vector<HistoryEntry>> read = parseHistoryCsv(file.read(kMaxFileBytes + 1));
    if (!read) {
        setAside(read.error().text);
        return;
    }
    std::vector<HistoryEntry> entries = std::move(read).value();
    if (entries.size() > kMaxEntries)
        entries.erase(entries.begin(), entries.end() - kMaxEntries);
    m_entries = std::move(entries);
}

// Never removed and never overwritten: the file goes under the first free name beside it.
void TitleHistory::setAside(const QString& reason)
{
    // Tries .bad, then .bad.2 and so on up to .bad.100.
    for (int n = 1; n <= kSetAsideNames; ++n) {
        const QString aside = m_path + QStringLiteral(".bad") + (n == 1 ? QString() : QStringLiteral(".%1").arg(n));
        if (QFile::rename(m_path, aside)) {
            m_boxes.notify(errorMessage(QStringLiteral("Soubor historie skladeb %1 nelze použít (%2). Byl odložen "
                                                       "jako %3 a historie skladeb začíná znovu.")
                                            .arg(m_path, reason, fileName(aside))));
            return;
        }
        // QFile::rename() does not overwrite, so a taken name is a reason to try the next. If the
        // name is free, something else stopped the renaming and further names would not help.
        if (!QFile::exists(aside))
            break;
    }
    m_writable = false;
    m_boxes.notify(errorMessage(QStringLiteral("Soubor historie skladeb %1 nelze použít (%2) ani odložit. Historie "
                                               "skladeb se do něj nezapisuje.")
                                    .arg(m_path, reason)));
}

void TitleHistory::save()
{
    // The write comes before the last test on purpose: after a reported failure each save still
    // tries again, and only the message is not repeated.
    if (!m_writable || replaceFileAtomically(m_path, historyCsv(*m_entries)) || m_writeFailureReported)
        return;
    m_writeFailureReported = true;
    m_boxes.notify(errorMessage(QStringLiteral("Historii skladeb nelze zapsat do souboru %1.").arg(m_path)));
}

} // namespace zelvio
