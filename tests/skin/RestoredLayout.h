#pragma once

#include "settings/IniFile.h"
#include "skin/SkinLayout.h"

#include "support/TempDir.h"

namespace zelvio::testing {

// The built-in layout with a skin's main size section holding `mainSection` read over it.
inline SkinLayout restored(const QByteArray& mainSection)
{
    TempDir dir;
    dir.write("defskin.osw", "[KantovarMainForm]\r\n" + mainSection + "\r\n");
    IniFile file(dir.file("defskin.osw"));
    SkinLayout layout = SkinLayout::builtIn();
    restoreLayout(file, LayoutSize::Main, layout);
    return layout;
}

} // namespace zelvio::testing
