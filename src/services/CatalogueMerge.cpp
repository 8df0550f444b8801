#include "services/CatalogueMerge.h"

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

// The pairs to write of a station that says it has `count` qualities: up to the last one the answer holds. A Count
// above what was delivered would otherwise fill the catalogue with qualities that do not exist.
qint32 deliveredPairs(const std::vector<std::optional<QByteArrayView>>& pairValues, qint32 count)
{
    for (qint32 n = count; n > 0; --n) {
        if (pairValues[2 * (n - 1)] || pairValues[2 * (n - 1) + 1])
            return n;
    }
    return 0;
}

// Writes the delivered station over the catalogue's station of that name: a marker line, the descriptive keys
// (empty when not delivered, never the old value), the delivered quality pairs and last the Count. Pairs above the
// new Count stay in the file, unread. False when a key cannot be stored.
bool mergeStation(const IniDocument& answer, const QByteArray& name, IniFile& catalogue)
{
    static const QList<QByteArray> descriptiveKeys = {"Type",     "Location", "Country",   "TechInfo", "Antenna",
                                                      "Internet", "Owner",    "Frequency", "WWWUrl",   "Desc"};
    static const QByteArray sel("Sel"), count("Count"), stars(20, '*');
    const QByteArray deliveredCount = answer.value(name, count).value_or("0");
    const qint32 stated = std::clamp(parseIniInteger(deliveredCount).value_or(0), 0, kMaxQualities);

    QList<QByteArray> pairKeys;
    for (qint32 n = 1; n <= stated; ++n)
        pairKeys << pairKey(PairKey::Quality, n) << pairKey(PairKey::Url, n);
    // The answer outlives this merge of the station: its values are written without a copy of their own.
    const std::vector<std::optional<QByteArrayView>> descriptive = answer.valueViews(name, descriptiveKeys);
    const std::vector<std::optional<QByteArrayView>> pairs = answer.valueViews(name, pairKeys);
    const qint32 written = deliveredPairs(pairs, stated);

    IniDocument::KeyValues station;
    station.reserve(descriptiveKeys.size() + 2 * written + 2);
    const auto put = [&station](const QByteArray& key, const std::optional<QByteArrayView>& value,
                                const char* fallback) {
        const QByteArray text = value ? QByteArray::fromRawData(value->data(), value->size()) : QByteArray(fallback);
        station.append({key, IniDocument::storedForm(text)});
    };
    QByteArray marker;
    marker.reserve(2 * (stars.size() + 1) + name.size());
    marker.append(stars).append(' ').append(name).append(stars).append(' ');
    put(sel, marker, "");
    for (qsizetype i = 0; i < descriptiveKeys.size(); ++i)
        put(descriptiveKeys[i], descriptive[i], "");
    // A pair the answer leaves out below its last one keeps its place: quality "0", no address.
    for (qsizetype i = 0; i < 2 * written; ++i)
        put(pairKeys[i], pairs[i], i % 2 == 0 ? "0" : "");
    // The Count as delivered, unless it promised more pairs than came.
    const QByteArray storedCount = written == stated ? deliveredCount : QByteArray::number(written);
    put(count, storedCount, "");
    // One write of all its keys: looked up once, and checked before any of them is written.
    return catalogue.writeStrings(name, station).ok();
}

} // namespace

CatalogueMerge::CatalogueMerge(const IniDocument& answer, IniFile& catalogue)
    : m_answer(answer)
    , m_catalogue(catalogue)
    , m_stations(answer.sectionNames(IniFile::kSectionListBuffer))
{
}

CatalogueMerge::~CatalogueMerge()
{
    if (m_inBatch)
        m_catalogue.dropBatch();
}

Result<void, MergeFailure> CatalogueMerge::mergeNext()
{
    // One parse and one write of the catalogue for the whole merge, not one per key.
    if (!m_inBatch) {
        m_catalogue.beginBatch();
        m_inBatch = true;
    }
    const QByteArray& name = m_stations.at(m_next++);
    ++m_counts.total;
    // Counted before any key of the station is written; a section without keys is no station.
    ++(m_catalogue.sectionHasKeys(name) ? m_counts.updated : m_counts.added);
    if (mergeStation(m_answer, name, m_catalogue))
        return {};
    const MergeFailure failure = m_catalogue.unreadable() ? MergeFailure::Unwritable : MergeFailure::Unstorable;
    m_catalogue.dropBatch();
    m_inBatch = false;
    m_next = m_stations.size();
    return failure;
}

Result<void, MergeFailure> CatalogueMerge::commit()
{
    if (!m_inBatch)
        return {}; // no station: nothing to write
    m_inBatch = false;
    const IniDocument& merged = m_catalogue.batch();
    if (merged.sectionCount() > kMaxCatalogueStations || merged.serializedSize() > kMaxCatalogueBytes) {
        m_catalogue.dropBatch();
        return MergeFailure::TooLarge;
    }
    if (!m_catalogue.commitBatch())
        return MergeFailure::Unwritable;
    return {};
}

Result<MergeCounts, MergeFailure> mergeUpdate(const IniDocument& answer, IniFile& catalogue,
                                              const std::function<void(const QByteArray& station)>& onStation)
{
    CatalogueMerge merge(answer, catalogue);
    while (!merge.atEnd()) {
        onStation(merge.nextStation());
        if (Result<void, MergeFailure> merged = merge.mergeNext(); !merged)
            return merged.error();
    }
    if (Result<void, MergeFailure> committed = merge.commit(); !committed)
        return committed.error();
    return merge.counts();
}

} // namespace zelvio
