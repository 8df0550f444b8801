#pragma once

#include <QString>

#include <optional>

namespace zelvio {

// Only network stream addresses reach the player: mpv's own protocols (file://, av://, edl://, memory://, ...)
// would read local files or generate media, and they bypass FFmpeg's protocol checks. Gives the address trimmed
// and with its scheme in lower case, or nothing when the address is refused.
[[nodiscard]] std::optional<QString> networkStreamAddress(const QString& address);

// A Windows Media metafile (.asx and its twins .wax and .wvx), which mpv cannot read, so the player resolves it.
[[nodiscard]] bool isAsxAddress(const QString& address);

// The last part of the address's path, decoded; the host when the path has none.
[[nodiscard]] QString lastPathPart(const QString& address);

} // namespace zelvio
