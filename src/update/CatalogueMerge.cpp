#include "update/CatalogueMerge.h"

#include "settings/IniNumbers.h"

#include <algorithm>

namespace zelvio {
namespace {

// The most qualities the catalogue lists of a station; a delivered Count above it copies no more pairs than that.
constexpr qint32 kMaxQualities = 999;

const char* const kDescriptiveKeys[]
    = {"Type", "Location", "Country", "TechInfo", "Antenna", "Internet", "Owner", "Frequency", "WWWUrl", "Desc"};

// Writes the delivered station over the catalogue's station of that name: a marker line, the descriptive keys
// (empty when not delivered, never the old value), the delivered quality pairs and last the Count as delivered.
// Pairs above the new Count stay in the file, unread. False when a key cannot be stored.
bool mergeStation(const IniDocument& answer, const QByteArray& name, IniFile& catalogue)
{
    const auto delivered = [&](const QByteArray& key, const QByteArray& fallback) {
        return answer.value(name, key).value_or(fallback);
    };
    const auto write = [&](const QByteArray& key, const QByteArray& value) {
        return catalogue.writeString(name, key, IniDocument::storedForm(value));
    };
    const QByteArray stars(20, '*');
    if (!write("Sel", stars + ' ' + name + stars + ' '))
        return false;
    for (const char* key : kDescriptiveKeys) {
        if (!write(key, delivered(key, {})))
            return false;
    }
    const QByteArray count = delivered("Count", "0");
    const qint32 pairs = std::min(parseIniInteger(count).value_or(0), kMaxQualities);
    for (qint32 n = 1; n <= pairs; ++n) {
        const QByteArray quality = "Quality_" + QByteArray::number(n);
        const QByteArray url = "URL_" + QByteArray::number(n); // delivered scrambled, copied as it is
        if (!write(quality, delivered(quality, "0")) || !write(url, delivered(url, {})))
            return false;
    }
    return write("Count", count);
}

} // namespace

std::optional<MergeCounts> mergeUpdate(const IniDocument& answer, IniFile& catalogue,
                                       const std::function<void(const QByteArray& station)>& onStation)
{
    const QList<QByteArray> stations = answer.sectionNames(IniFile::kSectionListBuffer);
    MergeCounts counts;
    if (stations.isEmpty())
        return counts;
    // One parse and one write of the catalogue for the whole merge, not one per key.
    catalogue.beginBatch();
    for (const QByteArray& name : stations) {
        onStation(name);
        ++counts.total;
        // Counted before any key of the station is written; a section without keys is no station.
        ++(catalogue.sectionHasKeys(name) ? counts.updated : counts.added);
        if (!mergeStation(answer, name, catalogue)) {
            catalogue.dropBatch();
            return std::nullopt;
        }
    }
    if (!catalogue.commitBatch())
        return std::nullopt;
    return counts;
}

} // namespace zelvio
