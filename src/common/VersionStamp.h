#pragma once

#include <QtGlobal>

namespace zelvio::stamp {

// The build stamps the file version into the program as an ELF note in a loadable note segment: owner "Zelvio",
// type kNoteType, and four 16-bit numbers (major, minor, release, build) in the file's byte order.
inline constexpr char kNoteOwner[] = "Zelvio";
inline constexpr quint32 kNoteType = 1;
inline constexpr quint32 kVersionSize = 4 * sizeof(quint16);

} // namespace zelvio::stamp
