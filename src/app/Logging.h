#pragma once

#include <QLoggingCategory>

namespace zelvio {

// The diagnostics of module app go to category "zelvio.app", so that QT_LOGGING_RULES can pick them out.
Q_DECLARE_LOGGING_CATEGORY(lcApp)

} // namespace zelvio
