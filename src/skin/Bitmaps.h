#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace zelvio {

// The failure text for a file that cannot be opened.
[[nodiscard]] QString cannotOpenFileText(const QString& path);

// Loads a Windows bitmap; on failure `error` says why, as the skin loader reports it. A picture with a side longer
// than 4096 pixels is not valid.
[[nodiscard]] std::optional<QImage> loadBitmap(const QString& path, QString* error);

// The picture with every pixel of its bottom-left pixel's colour made transparent, as glyphs and the volume
// pictures are drawn.
[[nodiscard]] QImage bottomLeftTransparent(const QImage& bitmap);

} // namespace zelvio
