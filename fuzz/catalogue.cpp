// The catalogue as the station selection reads it: the sorted list, the qualities of a station and its information
// panel, for whatever kantovar.def holds. Reading changes no byte of the file.
#include "FuzzSupport.h"

#include "catalogue/StationSelectionLogic.h"
#include "common/Cp1250.h"
#include "common/ProgramFiles.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeUrlOpener.h"

using namespace zelvio;
using namespace zelvio::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Kept for the whole run of the input, because the last check compares the file on disk with
    // it.
    const QByteArray bytes = bytesOf(data, size);
    const QString path = writeScratchFile(QStringLiteral("kantovar.def"), bytes);
    // Without this check, a changed file name or folder would leave the selection reading some
    // other path, and the fuzzed bytes would go untested.
    require(path == cataloguePath(scratchDir().path() + u'/'), "the catalogue lies where the selection reads it");

    testing::FakeMessageBoxes boxes;
    testing::FakeUrlOpener opener;
    StationSelectionLogic selection(scratchDir().path() + u'/', boxes, opener,
                                    [](const auto&) -> std::optional<QByteArray> { return std::nullopt; });
    selection.load();
    // Comparing the two truths checks both directions: an empty list needs a negative row, a
    // filled one a row of 0 or more.
    require(selection.stations().isEmpty() == (selection.stationRow() < 0), "a station is in view when there is one");
    // Bounds the work per input: of 40 stations only rows 0 to 15 are visited, with up to 8
    // qualities each, so at most 128 choices.
    const int shown = int(std::min<qsizetype>(selection.stations().size(), 16));
    for (int row = 0; row < shown; ++row) {
        selection.selectStation(row);
        require(selection.stationRow() == row, "the selected station is in view");
        require(selection.qualities().size() <= Catalogue::kMaxQualities,
                "a station lists a bounded number of qualities");
        for (int q = 0; q < std::min<qsizetype>(selection.qualities().size(), 8); ++q) {
            selection.chooseQuality(q);
            require(selection.qualityRow() == q, "the chosen quality is in view");
        }
        (void)fromCp1250(selection.info().desc);
        (void)fromCp1250(selection.info().webCaption());
    }
    selection.close();
    // Compared after closing, so that a write made by close() is caught too. An unreadable file
    // reads as empty, which fails unless the input was empty.
    require(readScratchFile(path) == bytes, "reading leaves the catalogue byte for byte");
    return 0;
}
