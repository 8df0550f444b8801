// A full disk under the catalogue dialogs: the catalogue stays as it was, byte for byte, and the user is told.
#include "catalogue/AddStationLogic.h"
#include "catalogue/StationImport.h"
#include "catalogue/StationSelectionLogic.h"

#include "catalogue/CatalogueBytes.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeUrlOpener.h"
#include "support/SmallDisk.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

const QByteArray kCatalogue = "[Beta]\r\nType=Rock\r\nCount=1\r\nQuality_1=64\r\nURL_1=" + scrambled("http://b/64")
    + "\r\n[Alfa]\r\nType=Pop\r\nCount=1\r\nQuality_1=32\r\nURL_1=" + scrambled("http://a/32") + "\r\n";

// Adds through the add dialog's logic; true when it says it added.
bool add(const QString& folder, FakeMessageBoxes& boxes, AddStationLogic::Mode mode, const QByteArray& station)
{
    AddStationLogic logic(folder + "kantovar.def", boxes);
    logic.chooseMode(mode);
    logic.begin(station);
    logic.setFields({QString::fromLatin1(station), QStringLiteral("128"), QStringLiteral("http://x/128"),
                     QStringLiteral("Vlastník"), QStringLiteral("MP3"), QStringLiteral("Pop"), QStringLiteral("Brno"),
                     QStringLiteral("Popis")});
    return logic.add();
}

// Imports a playlist with one new station, answering its question with yes; true when the station was added.
bool import(const QString& folder, FakeMessageBoxes& boxes)
{
    const TempDir playlists; // beside the full disk
    playlists.write("radia.m3u", "#EXTINF:-1,Gama (128 kbps)\nhttp://g/128\n");
    boxes.nextAnswer = MessageAnswer::Yes;
    return importStations(playlists.file("radia.m3u"), folder + "kantovar.def", boxes);
}

// Deletes through the selection dialog's logic, answering its question with yes; true when the station is gone.
bool erase(const QString& folder, FakeMessageBoxes& boxes, const QByteArray& station)
{
    FakeUrlOpener opener;
    StationSelectionLogic selection(
        folder, boxes, opener,
        [](const std::optional<QByteArray>&) -> std::optional<QByteArray> { return std::nullopt; });
    selection.load();
    selection.selectStation(int(selection.stations().indexOf(station)));
    boxes.nextAnswer = MessageAnswer::Yes;
    selection.deleteSelected();
    return !selection.stations().contains(station);
}

TEST(CatalogueFullDisk, EachWriteKeepsTheCatalogueAndSaysItCannotWrite)
{
    struct Case
    {
        const char* what;
        std::function<bool(const QString&, FakeMessageBoxes&)> change;
        int questions; // boxes the operation asks before it writes
    };
    const Case cases[] = {
        {"new station", [](auto& f, auto& b) { return add(f, b, AddStationLogic::Mode::NewStation, "Gama"); }, 0},
        {"new quality", [](auto& f, auto& b) { return add(f, b, AddStationLogic::Mode::NewQuality, "Beta"); }, 0},
        {"delete", [](auto& f, auto& b) { return erase(f, b, "Beta"); }, 1},
        {"import", [](auto& f, auto& b) { return import(f, b); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SmallDisk disk;
        if (!disk.mounted())
            GTEST_SKIP() << disk.skipReason();
        disk.dir().write("kantovar.def", kCatalogue);
        ASSERT_TRUE(disk.fill());

        FakeMessageBoxes boxes;
        EXPECT_FALSE(c.change(disk.dir().path(), boxes));
        EXPECT_EQ(disk.dir().read("kantovar.def"), kCatalogue);
        EXPECT_EQ(disk.files(), QStringList{"kantovar.def"}) << "no temporary file is left";
        ASSERT_EQ(boxes.shown.size(), c.questions + 1);
        EXPECT_EQ(boxes.shown.last(), standardErrorMessage("Unable to write to " + disk.dir().file("kantovar.def")));

        disk.release();
        FakeMessageBoxes later;
        EXPECT_TRUE(c.change(disk.dir().path(), later)) << "with room again the same change goes through";
        EXPECT_NE(disk.dir().read("kantovar.def"), kCatalogue);
    }
}

} // namespace
