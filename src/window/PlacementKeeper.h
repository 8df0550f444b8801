#pragma once

#include "settings/WindowPlacement.h"

namespace zelvio {

// When the main window's placement is read and written: off until start-up switches it on, restored at every
// activation, saved once when the window closes.
class PlacementKeeper
{
public:
    void enable(const QString& settingsPath);

    struct Activation
    {
        PlacementToRestore placement;
        // The stored show state counts only at the first activation of a run: applied every time, a stored
        // "minimized" would minimize the program again each time the user brings it back.
        bool applyShowState = false;
    };

    // What to apply on an activation; nothing before start-up switched the store on or when nothing is stored.
    [[nodiscard]] std::optional<Activation> onActivated(int screenPixelsPerInch);

    // Does nothing when already saved or never enabled.
    [[nodiscard]] Result<> saveOnce(const WindowPlacement& placement);

private:
    QString m_settingsPath;
    bool m_enabled = false;
    bool m_showStateApplied = false;
    bool m_saved = false;
};

} // namespace zelvio
