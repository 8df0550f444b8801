#pragma once

#include "common/RuntimeLibrary.h"

#include <mpv/client.h>

namespace zelvio {

// The functions of libmpv's C API that the player calls, looked up when the first station starts. Linked at build
// time, libmpv would load some 190 further shared libraries into every start of the program, also when nothing
// is ever played.
struct MpvLibrary
{
    decltype(&::mpv_create) create;
    decltype(&::mpv_initialize) initialize;
    decltype(&::mpv_terminate_destroy) terminateDestroy;
    decltype(&::mpv_set_option_string) setOptionString;
    decltype(&::mpv_observe_property) observeProperty;
    decltype(&::mpv_request_log_messages) requestLogMessages;
    decltype(&::mpv_set_wakeup_callback) setWakeupCallback;
    decltype(&::mpv_set_property_async) setPropertyAsync;
    decltype(&::mpv_command_async) commandAsync;
    decltype(&::mpv_wait_event) waitEvent;
};

using MpvLoad = LibraryLoad<MpvLibrary>;

// Loads the library file with every function above. A library that loaded is never unloaded: mpv's threads may
// outlive a player.
[[nodiscard]] MpvLoad loadMpvLibrary(const char* file);

} // namespace zelvio
