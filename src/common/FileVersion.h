#pragma once

#include <QString>

namespace zelvio {

// The file version stamped into an executable by the build, as four decimal numbers joined by "."
// (major, minor, release, build); "0.0.0.0" for a file without a readable stamp.
[[nodiscard]] QString fileVersionText(const QString& path);

} // namespace zelvio
