/*
 * Tests the order in which the qualities of a station are tried for playing. Each case writes a
 * small catalogue to a temporary folder, reads it through Catalogue and passes it with the chosen
 * station to qualitiesToTry. The expected result starts with the chosen station as given and goes
 * on round the catalogue without empty or repeated addresses.
 */
#include "catalogue/StationQualities.h"

#include "catalogue/CatalogueBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// A station of the catalogue with the quality pairs given as bit rate and address.
QByteArray station(const QByteArray& name, qint32 count, const QList<std::pair<QByteArray, QByteArray>>& pairs)
{
    // Count is given apart from the pairs, so a case can declare fewer qualities than it writes,
    // or more.
    QByteArray section = "[" + name + "]\r\nType=Rock\r\nCount=" + QByteArray::number(count) + "\r\n";
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        section += "Quality_" + n + "=" + pairs[i].first + "\r\nURL_" + n + "=" + scrambled(pairs[i].second) + "\r\n";
    }
    return section;
}

TEST(StationQualities, TheChosenOneFirstThenTheOthersFromTheOneAfterItRoundTheCatalogue)
{
    const QByteArray threeQualities =
        station("Radio", 3, {{"32", "http://r/32"}, {"64", "http://r/64"}, {"128", "http://r/128"}});
    struct Case
    {
        const char* what;
        QByteArray catalogue;
        Station chosen;
        QList<QByteArray> urls; // of the qualities to try, in order
    };
    const Case cases[] = {
        {"the first chosen",
         threeQualities,
         {"Radio", "32 kbps", "Pop", "http://r/32"},
         {"http://r/32", "http://r/64", "http://r/128"}},
        {"the middle one chosen",
         threeQualities,
         {"Radio", "64 kbps", "Pop", "http://r/64"},
         {"http://r/64", "http://r/128", "http://r/32"}},
        {"the last one chosen",
         threeQualities,
         {"Radio", "128 kbps", "Pop", "http://r/128"},
         {"http://r/128", "http://r/32", "http://r/64"}},
        {"the name in another case",
         threeQualities,
         {"RADIO", "64 kbps", "Pop", "http://r/64"},
         {"http://r/64", "http://r/128", "http://r/32"}},
        {"an address the catalogue no longer holds",
         threeQualities,
         {"Radio", "64 kbps", "Pop", "http://old/64"},
         {"http://old/64", "http://r/32", "http://r/64", "http://r/128"}},
        {"a station the catalogue no longer holds",
         threeQualities,
         {"Jine", "64 kbps", "Pop", "http://j/64"},
         {"http://j/64"}},
        {"one quality",
         station("Radio", 1, {{"64", "http://r/64"}}),
         {"Radio", "64 kbps", "Rock", "http://r/64"},
         {"http://r/64"}},
        {"pairs past the count, empty and repeated addresses left out",
         station(
             "Radio", 4,
             {{"64", "http://r/64"}, {"128", ""}, {"96", "http://r/64"}, {"32", "http://r/32"}, {"16", "http://r/16"}}),
         {"Radio", "32 kbps", "Rock", "http://r/32"},
         {"http://r/32", "http://r/64"}},
    };
    // In the last case the fourth pair is chosen and Count is 4. Going round gives pair 1, then
    // the empty pair 2 and the repeated address of pair 3 drop out, and pair 5 lies past the
    // count, so two addresses are left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("kantovar.def", c.catalogue);
        Catalogue catalogue(dir.file("kantovar.def"));
        const std::vector<Station> qualities = qualitiesToTry(catalogue, c.chosen);
        QList<QByteArray> urls;
        for (const Station& quality : qualities)
            urls << quality.url;
        EXPECT_EQ(urls, c.urls);
        // Stops here on an empty result, because front() below needs at least one element.
        ASSERT_FALSE(qualities.empty());
        // The chosen station comes back unchanged, keeping its own spelling "RADIO" and type "Pop"
        // where the catalogue has "Radio" and "Rock".
        EXPECT_EQ(qualities.front(), c.chosen);
    }
}

TEST(StationQualities, EachIsNamedAsTheCatalogueListsIt)
{
    TempDir dir;
    // The added line falls into the station's section because that is the last one. It gives
    // quality 3 an address but no bit rate, which is to be named "0 kbps".
    dir.write("kantovar.def",
              station(cp1250("Rádio Žďár"), 3, {{"128", "http://r/128"}, {"64", "http://r/64"}})
                  + "URL_3=" + scrambled("http://r/x") + "\r\n");
    Catalogue catalogue(dir.file("kantovar.def"));
    const Station chosen{cp1250("Rádio Žďár"), "128 kbps", "Pop", "http://r/128"};
    // The other qualities take name and type from the chosen station, hence "Pop" although the
    // section says Rock.
    const std::vector<Station> expected{
        chosen, {chosen.name, "64 kbps", "Pop", "http://r/64"}, {chosen.name, "0 kbps", "Pop", "http://r/x"}};
    EXPECT_EQ(qualitiesToTry(catalogue, chosen), expected);
}

} // namespace
