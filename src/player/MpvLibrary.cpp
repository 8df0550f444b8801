#include "player/MpvLibrary.h"

#include <dlfcn.h>

#include <map>
#include <string>

namespace zelvio {
namespace {

// Looks one function up; the first that is missing is named in `missing`.
template<typename Function>
void resolve(void* handle, const char* name, Function& function, QString& missing)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function && missing.isEmpty())
        missing = QString::fromLatin1(name);
}

} // namespace

MpvLoad loadMpvLibrary(const char* file)
{
    static std::map<std::string, MpvLibrary> loaded; // the GUI thread's, like every player call
    if (const auto found = loaded.find(file); found != loaded.end())
        return {&found->second, {}};

    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return {nullptr, QStringLiteral("knihovna %1 chybí").arg(QString::fromLocal8Bit(file))};
    MpvLibrary library{};
    QString missing;
    resolve(handle, "mpv_create", library.create, missing);
    resolve(handle, "mpv_initialize", library.initialize, missing);
    resolve(handle, "mpv_terminate_destroy", library.terminateDestroy, missing);
    resolve(handle, "mpv_set_option_string", library.setOptionString, missing);
    resolve(handle, "mpv_observe_property", library.observeProperty, missing);
    resolve(handle, "mpv_request_log_messages", library.requestLogMessages, missing);
    resolve(handle, "mpv_set_wakeup_callback", library.setWakeupCallback, missing);
    resolve(handle, "mpv_set_property_async", library.setPropertyAsync, missing);
    resolve(handle, "mpv_command_async", library.commandAsync, missing);
    resolve(handle, "mpv_wait_event", library.waitEvent, missing);
    if (!missing.isEmpty()) {
        dlclose(handle);
        return {nullptr, QStringLiteral("knihovně %1 chybí funkce %2").arg(QString::fromLocal8Bit(file), missing)};
    }
    return {&loaded.emplace(file, library).first->second, {}};
}

} // namespace zelvio
