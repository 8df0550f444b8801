#pragma once

#include "settings/WindowPlacement.h"

#include <QPoint>

namespace zelvio {

// When the main window's placement is applied and saved. The stored place is applied once, as the window is first
// shown; from then on the window stays wherever the user moves it: coming back from another program or from one of
// its own dialogs never moves it, and it comes back from the tray where it was hidden. The stored show state counts
// at the first activation only. Off until start-up switches it on; saved once when the window closes.
class PlacementKeeper
{
public:
    enum class Moment {
        Start,        // the window is first shown
        Activation,   // it becomes the active window, from another program or from a dialog of its own
        BackFromTray, // it is shown again after hiding in the tray
    };

    // What to apply at a moment: the place to move to (a missing number keeps the current one) and a show state.
    struct Change
    {
        std::optional<int> left;
        std::optional<int> top;
        std::optional<WindowPlacement::Show> show;

        friend bool operator==(const Change&, const Change&) = default;
    };

    void enable(const QString& settingsPath);

    [[nodiscard]] Change at(Moment moment, int screenPixelsPerInch);
    // The window hides in the tray from this place.
    void hiddenInTray(QPoint place) { m_trayPlace = place; }

    // Does nothing when already saved or never enabled.
    [[nodiscard]] Result<> saveOnce(const WindowPlacement& placement);

private:
    QString m_settingsPath;
    bool m_enabled = false;
    // Applied at the first activation: applied every time, a stored "minimized" would minimize the program again
    // each time the user brings it back.
    std::optional<WindowPlacement::Show> m_pendingShow;
    bool m_activated = false;
    std::optional<QPoint> m_trayPlace;
    bool m_saved = false;
};

} // namespace zelvio
