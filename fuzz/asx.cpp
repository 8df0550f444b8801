// The ASX reader over any bytes: it ends, and an address it finds is one that the document names.
#include "FuzzSupport.h"

#include "player/AsxPlaylist.h"

using namespace zelvio;
using namespace zelvio::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray document = bytesOf(data, size);
    const QString reference = firstAsxReference(document);
    require(reference.isEmpty() || document.toLower().contains("href"), "an address comes from a reference");
    require(reference == reference.trimmed(), "an address comes without blanks around it");
    return 0;
}
