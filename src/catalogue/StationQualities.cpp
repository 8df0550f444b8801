/*
 * Works out the fallback order for a station: its catalogue qualities are listed, rotated to start
 * behind the chosen one, and appended to it unless their address is empty or already taken.
 */
#include "catalogue/StationQualities.h"

#include <algorithm>

namespace zelvio {

std::vector<Station> qualitiesToTry(Catalogue& catalogue, const Station& chosen)
{
    const QByteArray& name = chosen.name;
    const qint32 count = std::min(catalogue.count(name), Catalogue::kMaxQualities);
    std::vector<Station> listed;
    qint32 chosenAt = 0; // its number in the catalogue, 0 when it is not there
    for (qint32 n = 1; n <= count; ++n) {
        listed.push_back({name, catalogue.qualityName(name, n), chosen.type, catalogue.address(name, n)});
        if (chosenAt == 0 && listed.back().url == chosen.url)
            chosenAt = n;
    }
    // With qualities 1 to 4 and 2 chosen, the list becomes 3, 4, 1, 2, and the loop below drops 2
    // as taken. A chosenAt of 0 rotates nothing.
    std::rotate(listed.begin(), listed.begin() + chosenAt, listed.end()); // the one after the chosen one first

    std::vector<Station> qualities{chosen};
    for (Station& quality : listed) {
        const bool known = std::any_of(qualities.begin(), qualities.end(),
                                       [&](const Station& taken) { return taken.url == quality.url; });
        if (!quality.url.isEmpty() && !known)
            qualities.push_back(std::move(quality));
    }
    return qualities;
}

} // namespace zelvio
