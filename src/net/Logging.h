#pragma once

#include <QLoggingCategory>

namespace zelvio {

// The diagnostics of module net go to category "zelvio.net", so that QT_LOGGING_RULES can pick them out.
Q_DECLARE_LOGGING_CATEGORY(lcNet)

} // namespace zelvio
