#pragma once

#include <QString>

namespace zelvio {

// The name under which the program asks for its own file version; it stands for the running executable.
inline constexpr char kProgramFileName[] = "kantovar.exe";

// The file version stamped into an executable by the build, as four decimal numbers joined by "."
// (major, minor, release, build); "0.0.0.0" for a file without a readable stamp.
[[nodiscard]] QString FileVersionText(const QString& fileName);

} // namespace zelvio
