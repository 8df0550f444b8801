#pragma once

#include "common/Result.h"

#include <QImage>
#include <QString>

namespace zelvio {

// The failure text for a file that cannot be opened.
[[nodiscard]] QString cannotOpenFileText(const QString& path);

// Loads a Windows bitmap, or says why not as the skin loader reports it. A picture with a side longer than 4096
// pixels is not valid.
[[nodiscard]] Result<QImage> loadBitmap(const QString& path);

// The file of a bitmap's optional picture of twice the size, "<name>@2x.bmp" beside "<name>.bmp".
[[nodiscard]] QString twiceSizeFile(const QString& file);

// The picture with every pixel of its bottom-left pixel's colour made transparent, as glyphs and the volume
// pictures are drawn.
[[nodiscard]] QImage bottomLeftTransparent(const QImage& bitmap);

} // namespace zelvio
