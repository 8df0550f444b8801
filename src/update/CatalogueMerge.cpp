#include "update/CatalogueMerge.h"

#include "settings/IniNumbers.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zelvio {
namespace {

// The most qualities the catalogue lists of a station; a delivered Count above it copies no more pairs than that.
constexpr qint32 kMaxQualities = 999;

// "Quality_n" and "URL_n", made once: a merge of thousands of stations asks for the same few names again and again.
enum class PairKey { Quality, Url };

const QByteArray& pairKey(PairKey kind, qint32 n)
{
    static const auto names = [] {
        std::array<std::vector<QByteArray>, 2> made;
        for (qint32 i = 1; i <= kMaxQualities; ++i) {
            made[0].push_back("Quality_" + QByteArray::number(i));
            made[1].push_back("URL_" + QByteArray::number(i));
        }
        return made;
    }();
    return names[kind == PairKey::Quality ? 0 : 1][n - 1];
}

// Writes the delivered station over the catalogue's station of that name: a marker line, the descriptive keys
// (empty when not delivered, never the old value), the delivered quality pairs and last the Count as delivered.
// Pairs above the new Count stay in the file, unread. False when a key cannot be stored.
bool mergeStation(const IniDocument& answer, const QByteArray& name, IniFile& catalogue)
{
    static const QList<QByteArray> descriptiveKeys
        = {"Type", "Location", "Country", "TechInfo", "Antenna", "Internet", "Owner", "Frequency", "WWWUrl", "Desc"};
    static const QByteArray sel("Sel"), count("Count"), stars(20, '*');
    const QByteArray deliveredCount = answer.value(name, count).value_or("0");
    const qint32 pairs = std::clamp(parseIniInteger(deliveredCount).value_or(0), 0, kMaxQualities);

    QList<QByteArray> keys = descriptiveKeys;
    for (qint32 n = 1; n <= pairs; ++n)
        keys << pairKey(PairKey::Quality, n) << pairKey(PairKey::Url, n);
    // The answer outlives this merge of the station: its values are written without a copy of their own.
    const std::vector<std::optional<QByteArrayView>> delivered = answer.valueViews(name, keys);

    IniDocument::KeyValues station;
    station.reserve(keys.size() + 2);
    const auto put = [&station](const QByteArray& key, const QByteArray& value) {
        station.append({key, IniDocument::storedForm(value)});
    };
    QByteArray marker;
    marker.reserve(2 * (stars.size() + 1) + name.size());
    marker.append(stars).append(' ').append(name).append(stars).append(' ');
    put(sel, marker);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // Not delivered: descriptive keys and addresses (delivered scrambled) become empty, qualities "0".
        const bool quality = i >= descriptiveKeys.size() && (i - descriptiveKeys.size()) % 2 == 0;
        const auto& value = delivered[i];
        put(keys[i], value ? QByteArray::fromRawData(value->data(), value->size()) : QByteArray(quality ? "0" : ""));
    }
    put(count, deliveredCount);
    // One write of all its keys: looked up once, and checked before any of them is written.
    return catalogue.writeStrings(name, station);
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
