#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace zelvio {

// Replaces the file at `path` with `bytes` in one step: they go to a new file in the same folder, which takes the
// old file's permissions and is renamed over it only once every byte has reached the disk. On false the old file is
// untouched and no temporary file is left behind. A link is followed: the file it names is replaced.
[[nodiscard]] bool replaceFileAtomically(const QString& path, const QByteArray& bytes);

// Removes from `folder` the new files that replacements of the named files left when the program was killed before
// their rename. They are known by a name that only these new files have; nothing else is touched.
void removeUnfinishedReplacements(const QString& folder, const QStringList& fileNames);

// Writes a file afresh, for files built by several writes: `write` fills a new file beside `path` (none is there
// when it starts), which then replaces `path` in one step. When `write` or the replacement fails, the new file is
// removed and `path` stays as it was.
[[nodiscard]] bool writeFileAfresh(const QString& path, const std::function<bool(const QString& newPath)>& write);

} // namespace zelvio
