#pragma once

#include <QByteArray>
#include <QString>

namespace zelvio {

// Replaces the file at `path` with `bytes` in one step: they go to a new file in the same folder, which takes the
// old file's permissions and is renamed over it only once every byte has reached the disk. On false the old file is
// untouched and no temporary file is left behind.
[[nodiscard]] bool replaceFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace zelvio
