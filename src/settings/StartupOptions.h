#pragma once

#include <QString>

namespace zelvio {

// The two options of the settings dialog that decide what happens at start-up.
struct StartupOptions
{
    bool autoRunRadio = false;    // play the last station at start
    bool checkNewVersion = false; // announce a newer version

    friend bool operator==(const StartupOptions&, const StartupOptions&) = default;
};

// Writes both options into the settings file; false when it could not (what was written stays).
[[nodiscard]] bool saveStartupOptions(const QString& settingsPath, const StartupOptions& options);

} // namespace zelvio
