#include "net/Logging.h"

namespace zelvio {

Q_LOGGING_CATEGORY(lcNet, "zelvio.net")

} // namespace zelvio
