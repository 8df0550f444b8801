/*
 * Hands the stored zoom to Qt through environment variables; a zoom of 2 becomes
 * QT_SCALE_FACTOR=2, while 0 sets nothing.
 */
#include "app/WindowZoom.h"

#include "common/ProgramFiles.h"
#include "settings/SettingsFile.h"

namespace zelvio {

void applyWindowZoom(const QString& programDir)
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR") || qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
        return;
    const int zoom = SettingsFile(settingsPath(programDir)).zoom();
    if (zoom == 0)
        return;
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(zoom));
}

} // namespace zelvio
