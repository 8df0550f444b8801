/*
 * Fills a table of libmpv functions by looking each one up by name in the library file at run
 * time.
 */
#include "player/MpvLibrary.h"

#include "common/RuntimeLibrary.h"

namespace zelvio {

MpvLoad loadMpvLibrary(const char* file)
{
    // The names are plain strings the compiler cannot check; a new MpvLibrary member needs its own
    // resolve() line here.
    return loadLibrary<MpvLibrary>(file, [](RuntimeLibrary& lib, MpvLibrary& f) {
        lib.resolve("mpv_create", f.create);
        lib.resolve("mpv_initialize", f.initialize);
        lib.resolve("mpv_terminate_destroy", f.terminateDestroy);
        lib.resolve("mpv_set_option_string", f.setOptionString);
        lib.resolve("mpv_observe_property", f.observeProperty);
        lib.resolve("mpv_request_log_messages", f.requestLogMessages);
        lib.resolve("mpv_set_wakeup_callback", f.setWakeupCallback);
        lib.resolve("mpv_set_property_async", f.setPropertyAsync);
        lib.resolve("mpv_command_async", f.commandAsync);
        lib.resolve("mpv_wait_event", f.waitEvent);
    });
}

} // namespace zelvio
