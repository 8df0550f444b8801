// The update service's answer: the update text taken out of the body, kept with CR LF lines, and merged into a
// catalogue. A merge either writes every delivered station as delivered, or leaves the catalogue as it was.
#include "FuzzSupport.h"

#include "common/Cp1250.h"
#include "settings/IniNumbers.h"
#include "update/CatalogueMerge.h"
#include "update/UpdateText.h"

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
        for (const QByteArray key : {"Count", "Type", "Desc", "URL_1"}) {
            const QByteArray delivered = answer.value(station, key).value_or(key == "Count" ? "0" : "");
            if (key == "URL_1" && parseIniInteger(answer.value(station, "Count").value_or("0")).value_or(0) < 1)
                continue; // a quality above the delivered Count is not copied
            require(merged.readString(station, key) == delivered, "a merged station reads back as delivered");
        }
    }
    return 0;
}
