// Stream titles and names: valid UTF-8 is kept as it is; any other bytes read as an 8-bit code page, one
// character per byte.
#include "FuzzSupport.h"

#include "player/StreamText.h"

#include <QStringDecoder>

using namespace zelvio;
using namespace zelvio::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const QString text = decodeStreamText(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError())
        require(text == asUtf8, "valid UTF-8 is kept");
    else
        require(text.size() == bytes.size(), "an 8-bit title has one character per byte");
    return 0;
}
