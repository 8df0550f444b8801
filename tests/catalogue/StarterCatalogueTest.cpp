/*
 * Checks the shipped station data in two ways: byte for byte against a fresh run of the generator,
 * and station by station through the Catalogue reader. The first test ties the file to its
 * generator, and the second holds its content to a minimum of filled-in details and web addresses.
 */
#include "StarterCatalogue.h"
#include "catalogue/Catalogue.h"

#include "catalogue/CatalogueBytes.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

const QString kShipped = QStringLiteral(ZELVIO_SOURCE_DIR "/data/kantovar.def");

TEST(StarterCatalogue, ShippedFileIsWhatTheGeneratorWrites)
{
    TempDir dir;
    // The generator writes into a temporary folder, so the shipped file stays as it is and both
    // can be compared.
    const Result<> written = starter::writeCatalogue(dir.file("kantovar.def"));
    ASSERT_TRUE(written) << written.error().text.toStdString();
    QFile shipped(kShipped);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_EQ(dir.read("kantovar.def"), shipped.readAll())
        << "data/kantovar.def is stale: cmake --build build --target starter-catalogue";
}

TEST(StarterCatalogue, EveryStationIsDescribedAndPlayable)
{
    Catalogue catalogue(kShipped);
    const QList<QByteArray> stations = catalogue.stations();
    EXPECT_GE(stations.size(), 15);
    for (const QByteArray& station : stations) {
        SCOPED_TRACE(fromCp1250(station).toStdString());
        for (const char* key : {"Type", "Location", "Country", "Owner", "WWWUrl", "Desc"})
            EXPECT_FALSE(catalogue.read(station, key).isEmpty()) << key;
        const qint32 count = catalogue.count(station);
        EXPECT_GE(count, 1);
        for (qint32 n = 1; n <= count; ++n) {
            EXPECT_GT(catalogue.read(station, Catalogue::qualityKey(n)).toInt(), 0);
            // Addresses are stored scrambled. Applying the scrambling to a stored value gives the
            // plain address back, which the prefix check needs.
            const QByteArray url = scrambled(catalogue.read(station, Catalogue::urlKey(n)));
            EXPECT_TRUE(url.startsWith("http://") || url.startsWith("https://")) << url.constData();
        }
    }
}

} // namespace
