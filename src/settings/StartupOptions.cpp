#include "settings/StartupOptions.h"

#include "settings/SettingsFile.h"

namespace zelvio {

bool saveStartupOptions(const QString& settingsPath, const StartupOptions& options)
{
    SettingsFile settings(settingsPath);
    return settings.writeAutoRunRadio(options.autoRunRadio) && settings.writeCheckNewVersion(options.checkNewVersion)
        && settings.writeInhibitSleep(options.inhibitSleep);
}

} // namespace zelvio
