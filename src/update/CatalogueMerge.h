#pragma once

#include "settings/IniDocument.h"
#include "settings/IniFile.h"

#include <functional>
#include <optional>

namespace zelvio {

// What one merge did: stations handled, of them already in the catalogue, and new.
struct MergeCounts
{
    int total = 0;
    int updated = 0;
    int added = 0;

    friend bool operator==(const MergeCounts&, const MergeCounts&) = default;
};

// Writes every station of `answer` (as many as the reader lists, in file order) over the catalogue's station of
// that name, or adds it, calling `onStation` with the name before each. The catalogue reaches the disk in one
// replacement at the end, and not at all when the answer holds no station. Nullopt when a key cannot be stored or
// the file cannot be written: the catalogue file then stays as it was before the merge.
[[nodiscard]] std::optional<MergeCounts> mergeUpdate(const IniDocument& answer, IniFile& catalogue,
                                                     const std::function<void(const QByteArray& station)>& onStation);

} // namespace zelvio
