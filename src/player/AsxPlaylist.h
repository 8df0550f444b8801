#pragma once

#include <QByteArray>
#include <QString>

namespace zelvio {

// The address named by the first <ref href="..."> of a Windows Media metafile (ASX), element and attribute names
// in any case; empty when the document is no ASX or names no address. Hand-written ASX files often carry a bare
// "&" in their addresses, which is read as the "&amp;" it was meant to be.
[[nodiscard]] QString firstAsxReference(const QByteArray& document);

} // namespace zelvio
