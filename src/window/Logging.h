#pragma once

#include <QLoggingCategory>

namespace zelvio {

// The diagnostics of module window go to category "zelvio.window", so that QT_LOGGING_RULES can pick them out.
Q_DECLARE_LOGGING_CATEGORY(lcWindow)

} // namespace zelvio
