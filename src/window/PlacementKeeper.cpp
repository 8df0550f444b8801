/*
 * Answers each window moment with what to change, and gives empty answers until enable() has run.
 * Start reads the stored placement and parks its show state in m_pendingShow for the first
 * Activation. BackFromTray uses up the place that hiddenInTray() left.
 */
#include "window/PlacementKeeper.h"

#include <utility>

namespace zelvio {

void PlacementKeeper::enable(const QString& settingsPath)
{
    m_settingsPath = settingsPath;
    m_enabled = true;
}

PlacementKeeper::Change PlacementKeeper::at(Moment moment, int screenPixelsPerInch)
{
    if (!m_enabled)
        return {};
    switch (moment) {
    case Moment::Start: {
        const auto stored = readPlacement(m_settingsPath, screenPixelsPerInch);
        if (!stored)
            return {};
        m_pendingShow = stored->show;
        return {stored->left, stored->top, std::nullopt};
    }
    case Moment::Activation:
        // The first activation uses up its turn even with no show state pending.
        if (std::exchange(m_activated, true))
            return {};
        return {std::nullopt, std::nullopt, std::exchange(m_pendingShow, std::nullopt)};
    case Moment::BackFromTray: {
        const auto place = std::exchange(m_trayPlace, std::nullopt);
        if (!place)
            return {};
        return {place->x(), place->y(), std::nullopt};
    }
    }
    return {};
}

Result<> PlacementKeeper::saveOnce(const WindowPlacement& placement)
{
    if (!m_enabled || m_saved)
        return {};
    // Set before the write, so a failed write is not tried again.
    m_saved = true;
    return writePlacement(m_settingsPath, placement);
}

} // namespace zelvio
