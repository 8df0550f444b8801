#pragma once

#include "common/Result.h"
#include "settings/IniDocument.h"
#include "settings/IniFile.h"

#include <functional>

namespace zelvio {

// What one merge did: stations handled, of them already in the catalogue, and new.
struct MergeCounts
{
    int total = 0;
    int updated = 0;
    int added = 0;

    friend bool operator==(const MergeCounts&, const MergeCounts&) = default;
};

// Why a merge did not reach the disk: the update page words each kind its own way.
enum class MergeFailure {
    Unstorable, // a station's name or one of its values holds what the catalogue cannot keep (a NUL byte, a line end)
    TooLarge,   // the catalogue would pass kMaxCatalogueStations or kMaxCatalogueBytes
    Unwritable, // the catalogue could not be read whole or written
};

// A catalogue past these is no longer one a person keeps: an update that would make it so is refused whole.
inline constexpr qsizetype kMaxCatalogueStations = 20'000;
inline constexpr qsizetype kMaxCatalogueBytes = 16 * 1024 * 1024;

// Merges an update into the catalogue a station at a time, so that its caller can let the event loop run between
// stations. Each station of `answer` (as many as the reader lists, in file order) is written over the catalogue's
// station of that name, or added. The catalogue reaches the disk in one replacement at commit(), and not at all
// when the answer holds no station, when the merge fails, or when it is destroyed before: the file then stays as
// it was. Both the answer and the catalogue must outlive the merge.
class CatalogueMerge
{
public:
    CatalogueMerge(const IniDocument& answer, IniFile& catalogue);
    ~CatalogueMerge();
    CatalogueMerge(const CatalogueMerge&) = delete;
    CatalogueMerge& operator=(const CatalogueMerge&) = delete;

    [[nodiscard]] bool atEnd() const { return m_next == m_stations.size(); }
    // The station that mergeNext() writes.
    [[nodiscard]] const QByteArray& nextStation() const { return m_stations.at(m_next); }
    // Writes the next station; a failure (Unstorable or Unwritable) ends the merge with nothing written.
    [[nodiscard]] Result<void, MergeFailure> mergeNext();
    // Once every station is merged: stores the catalogue.
    [[nodiscard]] Result<void, MergeFailure> commit();
    [[nodiscard]] const MergeCounts& counts() const { return m_counts; }

private:
    const IniDocument& m_answer;
    IniFile& m_catalogue;
    QList<QByteArray> m_stations;
    qsizetype m_next = 0;
    MergeCounts m_counts;
    bool m_inBatch = false;
};

// The whole merge at once, calling `onStation` with each name before it is written: the counts, or why it failed
// with the catalogue as it was.
[[nodiscard]] Result<MergeCounts, MergeFailure>
mergeUpdate(const IniDocument& answer, IniFile& catalogue,
            const std::function<void(const QByteArray& station)>& onStation);

} // namespace zelvio
