#pragma once

#include "SkinStyle.h"

#include <QString>

namespace zelvio::skinmaker {

// Draws one skin and writes it into skinsFolder/<its folder>: the thirteen bitmaps and defskin.osw with section
// SKIN and both layout sections. On failure `error` names what could not be written.
[[nodiscard]] bool writeSkin(const QString& skinsFolder, const SkinStyle& style, QString* error);

} // namespace zelvio::skinmaker
