#include "skin/Logging.h"

namespace zelvio {

Q_LOGGING_CATEGORY(lcSkin, "zelvio.skin")

} // namespace zelvio
