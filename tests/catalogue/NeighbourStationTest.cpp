// Stepping to the next or previous station of the catalogue, as media keys and the tray menu do.
#include "catalogue/NeighbourStation.h"

#include "catalogue/CatalogueBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// A station section with the given bit rates, each at http://<name>/<rate>; an empty list leaves Count at 0.
QByteArray section(const QByteArray& name, const QList<QByteArray>& rates)
{
    // The name goes into the type and the addresses as well, so a result that mixes fields of two
    // stations cannot pass. Rates {"64", "128"} give Count=2 and the pairs Quality_1/URL_1 and
    // Quality_2/URL_2, numbered from 1.
    QByteArray text = "[" + name + "]\r\nType=Typ " + name + "\r\nCount=" + QByteArray::number(rates.size()) + "\r\n";
    for (qsizetype i = 0; i < rates.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        text += "Quality_" + n + "=" + rates[i] + "\r\nURL_" + n + "=" + scrambled("http://" + name + "/" + rates[i])
            + "\r\n";
    }
    return text;
}

Station played(const QByteArray& name, const QByteArray& rate)
{
    return {name, rate + " kbps", "Typ " + name, "http://" + name + "/" + rate};
}

// Writes a fresh catalogue for each call, so nothing carries over from one step to the next except
// what the caller passes in `chosen`.
std::optional<Station> neighbour(const QByteArray& catalogueText, const Station& from, StationStep step,
                                 const ChosenQualities& chosen = {})
{
    TempDir dir;
    dir.write("kantovar.def", catalogueText);
    Catalogue catalogue(dir.file("kantovar.def"));
    return neighbourStation(catalogue, from, step, chosen);
}

// The sections stand in the file in another order than the listed one, so stepping in file order
// would fail. In Czech order Ch follows H, which makes Chodov the last station and alfa the first.
TEST(NeighbourStation, StepsThroughTheSelectionDialogsOrderRoundBothEnds)
{
    const QByteArray cas = cp1250("Čas");
    // Listed as: alfa, Beta, Čas, Delta, Echo (nothing to play), Hit, Chodov.
    const QByteArray catalogue = section("Hit", {"64"}) + section(cas, {"96"}) + section("Delta", {"128"})
        + section("Beta", {"64", "128"}) + section("Chodov", {"32"}) + section("Echo", {}) + section("alfa", {"48"});
    ChosenQualities betaAt128;
    betaAt128.remember(played("Beta", "128"));
    // The catalogue has no 256 kbps for Beta, so this remembered choice cannot be met and the step
    // falls back to the first quality, 64.
    ChosenQualities betaGone;
    betaGone.remember({"Beta", "256 kbps", "", "http://Beta/256"});
    const auto next = StationStep::Next;
    const auto previous = StationStep::Previous;
    struct Case
    {
        const char* what;
        Station from;
        StationStep step;
        ChosenQualities chosen;
        Station expected;
    };
    // Echo has no qualities and is passed over both ways: Delta steps on to Hit, and Hit back to
    // Delta. A starting station that is not in the list has no place to step from, so either
    // direction gives the first station, alfa.
    const Case cases[] = {
        {"next, the first quality", played("alfa", "48"), next, {}, played("Beta", "64")},
        {"next in Czech order", played("Beta", "64"), next, {}, played(cas, "96")},
        {"next after the last is the first", played("Chodov", "32"), next, {}, played("alfa", "48")},
        {"previous before the first is the last", played("alfa", "48"), previous, {}, played("Chodov", "32")},
        {"previous", played("Chodov", "32"), previous, {}, played("Hit", "64")},
        {"next passes over a station without address", played("Delta", "128"), next, {}, played("Hit", "64")},
        {"previous passes over it too", played("Hit", "64"), previous, {}, played("Delta", "128")},
        {"the quality chosen in this run", played("alfa", "48"), next, betaAt128, played("Beta", "128")},
        {"a chosen quality the catalogue lost", played("alfa", "48"), next, betaGone, played("Beta", "64")},
        {"the name in another case", {"BETA", "64 kbps", "", "http://Beta/64"}, next, {}, played(cas, "96")},
        {"from a station no longer there", played("Zmizele", "64"), next, {}, played("alfa", "48")},
        {"back from a station no longer there", played("Zmizele", "64"), previous, {}, played("alfa", "48")},
        {"from no station at all", {}, previous, {}, played("alfa", "48")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(neighbour(catalogue, c.from, c.step, c.chosen), c.expected);
    }
}

// With one station both directions come round to it, at the remembered quality if there is one,
// otherwise at the first: 128 with sama128, 64 without.
TEST(NeighbourStation, ASingleStationIsItsOwnNeighbourAndNothingPlayableGivesNothing)
{
    const QByteArray one = section("Sama", {"64", "128"});
    ChosenQualities sama128;
    sama128.remember(played("Sama", "128"));
    for (const StationStep step : {StationStep::Next, StationStep::Previous}) {
        EXPECT_EQ(neighbour(one, played("Sama", "128"), step, sama128), played("Sama", "128"));
        EXPECT_EQ(neighbour(one, {}, step), played("Sama", "64"));
        // Two stations with nothing to play: the search must end after one round instead of
        // circling.
        EXPECT_EQ(neighbour(section("Prazdna", {}) + section("Tichá", {}), played("Prazdna", "64"), step),
                  std::nullopt);
        // Here the file exists but is empty.
        EXPECT_EQ(neighbour("", {}, step), std::nullopt);
    }
}

} // namespace
