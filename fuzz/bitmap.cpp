// Skin bitmaps: a file that loads is a picture of its stated size; the glyph transparency and the window's outline
// are made from it. Anything else is refused with the loader's reason.
#include "FuzzGui.h"
#include "FuzzSupport.h"

#include "skin/Bitmaps.h"
#include "skin/Outline.h"

using namespace zelvio;
using namespace zelvio::fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = writeScratchFile(QStringLiteral("MainSkin.bmp"), bytesOf(data, size));
    const Result<QImage> image = loadBitmap(path);
    if (!image) {
        require(!image.error().text.isEmpty(), "a refused bitmap says why");
        return 0;
    }
    require(!image->isNull() && image->width() > 0 && image->height() > 0, "a loaded bitmap has pixels");
    const QImage glyph = bottomLeftTransparent(*image);
    require(glyph.size() == image->size() && glyph.pixel(0, glyph.height() - 1) == 0,
            "the bottom-left colour becomes transparent");
    const qint32 transparent = qint32(image->pixel(0, 0) & 0xFFFFFF);
    if (const auto outline = outlineOf(*image, transparent))
        require(outline->size() == image->size(), "the outline covers the picture");
    return 0;
}
