/*
 * Defines the logging category function that the header only declares, once for all includers.
 */
#include "window/Logging.h"

namespace zelvio {

Q_LOGGING_CATEGORY(lcWindow, "zelvio.window")

} // namespace zelvio
