#pragma once

#include <QLoggingCategory>

namespace zelvio {

// The diagnostics of module skin go to category "zelvio.skin", so that QT_LOGGING_RULES can pick them out.
Q_DECLARE_LOGGING_CATEGORY(lcSkin)

} // namespace zelvio
