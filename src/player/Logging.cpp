/*
 * Defines the logging category that the player's qCWarning calls write to.
 */
#include "player/Logging.h"

namespace zelvio {

Q_LOGGING_CATEGORY(lcPlayer, "zelvio.player")

} // namespace zelvio
