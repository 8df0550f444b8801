#pragma once

#include "common/Result.h"

#include <QString>

namespace zelvio {

// The options of the settings dialog's page "Ostatní nastavení".
struct StartupOptions
{
    bool autoRunRadio = false;    // play the last station at start
    bool checkNewVersion = false; // announce a newer version
    bool inhibitSleep = false;    // keep the computer from sleeping while a station plays
    bool titleNotify = false;     // tell the desktop of each new title
    int zoom = 0;                 // the window's zoom from the next start, 1 to 3 times; 0: the desktop's

    friend bool operator==(const StartupOptions&, const StartupOptions&) = default;
};

// Writes the options into the settings file; false when it could not (what was written stays).
Result<> saveStartupOptions(const QString& settingsPath, const StartupOptions& options);

} // namespace zelvio
