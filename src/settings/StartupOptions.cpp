/*
 * Stores the options key by key through one SettingsFile; each step runs only while the last
 * result is good, so the caller gets back the first failure.
 */
#include "settings/StartupOptions.h"

#include "settings/SettingsFile.h"

namespace zelvio {

Result<> saveStartupOptions(const QString& settingsPath, const StartupOptions& options)
{
    SettingsFile settings(settingsPath);
    Result<> written = settings.writeAutoRunRadio(options.autoRunRadio);
    if (written)
        written = settings.writeCheckNewVersion(options.checkNewVersion);
    if (written)
        written = settings.writeInhibitSleep(options.inhibitSleep);
    if (written)
        written = settings.writeTitleNotify(options.titleNotify);
    if (written)
        written = settings.writeZoom(options.zoom);
    return written;
}

} // namespace zelvio
