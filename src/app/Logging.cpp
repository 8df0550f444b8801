#include "app/Logging.h"

namespace zelvio {

Q_LOGGING_CATEGORY(lcApp, "zelvio.app")

} // namespace zelvio
