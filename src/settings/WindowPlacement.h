#pragma once

#include "common/Result.h"

#include <QRect>
#include <QString>

#include <optional>

namespace zelvio {

// The main window's placement, kept in section KantovarForm of the settings file.
struct WindowPlacement
{
    enum class Show { Normal, Minimized, Maximized };

    qint32 flags = 0;
    Show show = Show::Normal;
    QRect normalRect;
    int pixelsPerInch = 96;
    qint32 color = 0;
};

// What restoring asks of the window: move to left and top (a missing number keeps the current one), then show so.
struct PlacementToRestore
{
    std::optional<int> left;
    std::optional<int> top;
    WindowPlacement::Show show = WindowPlacement::Show::Normal;

    friend bool operator==(const PlacementToRestore&, const PlacementToRestore&) = default;
};

// Nothing to restore when the stored pixels per inch differ from the screen's or no normal position is stored.
[[nodiscard]] std::optional<PlacementToRestore> readPlacement(const QString& settingsPath, int screenPixelsPerInch);

// Writes Flags, ShowCmd, NormalPos, PixelsPerInch and Color in one go, or none of them.
[[nodiscard]] Result<> writePlacement(const QString& settingsPath, const WindowPlacement& placement);

} // namespace zelvio
