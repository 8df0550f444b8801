/*
 * Finds the next playable station by walking the sorted catalogue as a ring. ChosenQualities files
 * each chosen address under the case-folded name, and neighbourStation() folds names the same way
 * to find its starting row. For each row it tries, qualityToPlay() matches the remembered address
 * against the station's present qualities.
 */
#include "catalogue/NeighbourStation.h"

#include "catalogue/StationOrder.h"
#include "common/Cp1250.h"

#include <algorithm>

namespace zelvio {
namespace {

// The remembered quality when the station still has it, else its first with an address; empty when none has one.
Station qualityToPlay(Catalogue& catalogue, const QByteArray& name, const QByteArray& chosenAddress)
{
    const qint32 count = std::min(catalogue.count(name), Catalogue::kMaxQualities);
    std::optional<Station> first;
    for (qint32 n = 1; n <= count; ++n) {
        const QByteArray address = catalogue.address(name, n);
        // Once a first quality is held only the chosen address matters, and it may still stand
        // further down.
        if (address.isEmpty() || (first && address != chosenAddress))
            continue;
        Station quality{name, catalogue.qualityName(name, n), catalogue.read(name, "Type"), address};
        if (address == chosenAddress)
            return quality;
        first = std::move(quality);
    }
    return first.value_or(Station());
}

} // namespace

void ChosenQualities::remember(const Station& station)
{
    m_addresses.insert(caseFoldedCp1250(station.name), station.url);
}

QByteArray ChosenQualities::address(const QByteArray& station) const
{
    return m_addresses.value(caseFoldedCp1250(station));
}

std::optional<Station> neighbourStation(Catalogue& catalogue, const Station& from, StationStep step,
                                        const ChosenQualities& chosen)
{
    const QList<QByteArray> stations = sortedByName(catalogue.stations());
    const qsizetype size = stations.size();
    const QByteArray fromName = caseFoldedCp1250(from.name);
    const auto found = std::find_if(stations.begin(), stations.end(),
                                    [&fromName](const QByteArray& name) { return caseFoldedCp1250(name) == fromName; });
    const qsizetype at = found == stations.end() ? -1 : found - stations.begin();
    // A step back is size - 1 steps forward, which keeps the modulo free of negative numbers: of 5
    // stations, row 0 leads to (0 + 4) % 5 = 4.
    const qsizetype stride = step == StationStep::Next ? 1 : size - 1;
    qsizetype row = at < 0 ? 0 : (at + stride) % size;
    // A station found in the list is itself tried last, so a lone playable one is returned again.
    for (qsizetype tried = 0; tried < size; ++tried, row = (row + stride) % size) {
        const Station station = qualityToPlay(catalogue, stations[row], chosen.address(stations[row]));
        if (!station.isEmpty())
            return station;
    }
    return std::nullopt;
}

} // namespace zelvio
