#pragma once

#include <QBitmap>
#include <QImage>

#include <optional>

namespace zelvio {

// The window's outline for a picture: every pixel whose colour equals the transparent colour exactly is cut out.
// Nothing when every pixel has that colour, so the outline stays as it was.
[[nodiscard]] std::optional<QBitmap> outlineOf(const QImage& picture, qint32 transparentColor);

// The picture as a surface with an alpha channel shows it: the same pixels as outlineOf() cuts are fully
// transparent, every other pixel is opaque.
[[nodiscard]] QImage withTransparentColorCut(const QImage& picture, qint32 transparentColor);

} // namespace zelvio
