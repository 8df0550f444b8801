#pragma once

#include "catalogue/Catalogue.h"
#include "common/Station.h"

#include <QHash>

#include <optional>

namespace zelvio {

enum class StationStep { Next, Previous };

// The quality the listener chose for each station during this run, by its address. Station names are told apart
// as the catalogue tells its sections apart, without regard to case.
class ChosenQualities
{
public:
    void remember(const Station& station);
    [[nodiscard]] QByteArray address(const QByteArray& station) const;

private:
    QHash<QByteArray, QByteArray> m_addresses;
};

// The station after or before `from` in the selection dialog's order, round from the last to the first and back,
// with the quality chosen for it when the catalogue still holds that address, else its first. A station without any
// address to play is passed over. From a station the catalogue does not hold (or none), the first station. Nothing
// when no station has an address.
[[nodiscard]] std::optional<Station> neighbourStation(Catalogue& catalogue, const Station& from, StationStep step,
                                                      const ChosenQualities& chosen);

} // namespace zelvio
