#pragma once

#include <QLoggingCategory>

namespace zelvio {

// The diagnostics of module player go to category "zelvio.player", so that QT_LOGGING_RULES can pick them out.
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)

} // namespace zelvio
