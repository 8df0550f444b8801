// The update service's answer: the update text taken out of the body, kept with CR LF lines, and merged into a
// catalogue. A merge either writes every delivered station as delivered, or leaves the catalogue as it was.
#include "FuzzSupport.h"

#include "common/Cp1250.h"
#include "services/CatalogueMerge.h"
#include "services/UpdateText.h"
#include "settings/IniNumbers.h"

#include <algorithm>

using namespace zelvio;
using namespace zelvio::fuzz;

namespace {

const QByteArray kCatalogue = "[Radio Jedna]\r\nSel=x\r\nType=Pop\r\nCount=1\r\nQuality_1=128\r\nURL_1=abc\r\n\r\n"
                              "[Druhé rádio]\r\nCount=0\r\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = updateText(bytesOf(data, size));
    (void)fromCp1250(text); // as the update page shows it
    const QByteArray saved = crLfLines(text);
    require(saved.isEmpty() || saved.endsWith("\r\n"), "the kept text ends its last line");
    require(saved.count('\r') == saved.count("\r\n") && saved.count('\n') == saved.count("\r\n"),
            "the kept text has CR LF line ends only");

    const IniDocument answer = IniDocument::parse(saved);
    const QString path = writeScratchFile(QStringLiteral("kantovar.def"), kCatalogue);
    IniFile catalogue(path);
    int seen = 0;
    const auto counts = mergeUpdate(answer, catalogue, [&seen](const QByteArray&) { ++seen; });
    if (!counts) {
        require(readScratchFile(path) == kCatalogue, "a refused update leaves the catalogue byte for byte");
        return 0;
    }
    const QList<QByteArray> stations = answer.sectionNames(IniFile::kSectionListBuffer);
    require(counts->total == stations.size() && seen == counts->total, "every delivered station is merged once");
    require(counts->updated + counts->added == counts->total, "each station is either updated or new");

    IniFile merged(path);
    for (const QByteArray& station : stations) {
        const QByteArray deliveredCount = answer.value(station, "Count").value_or("0");
        const QByteArray storedCount = merged.readString(station, "Count");
        if (storedCount != deliveredCount) {
            // Fewer pairs came than the Count said: it counts those that came, and none came above it.
            const qint32 stored = parseIniInteger(storedCount).value_or(-1);
            const qint32 listed = std::min(parseIniInteger(deliveredCount).value_or(0), 999);
            require(stored >= 0 && stored < listed, "a lowered Count counts the pairs that came");
            for (qint32 n = stored + 1; n <= listed; ++n) {
                require(!answer.value(station, "Quality_" + QByteArray::number(n))
                            && !answer.value(station, "URL_" + QByteArray::number(n)),
                        "a Count is lowered only past the last pair that came");
            }
        }
        for (const QByteArray key : {"Type", "Desc", "URL_1"}) {
            if (key == "URL_1" && parseIniInteger(storedCount).value_or(0) < 1)
                continue; // a quality above the stored Count is not copied
            const QByteArray delivered = answer.value(station, key).value_or("");
            require(merged.readString(station, key) == delivered, "a merged station reads back as delivered");
        }
    }
    return 0;
}
