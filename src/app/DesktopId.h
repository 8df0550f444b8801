#pragma once

namespace zelvio {

// The installed desktop entry's name without ".desktop", which is also the id of the program's AppStream metainfo:
// desktops match the program's windows and media controls to its entry and icon by it.
inline constexpr char DesktopId[] = "io.github.zelvio.zelvio";

} // namespace zelvio
