#include "window/PlacementKeeper.h"

namespace zelvio {

void PlacementKeeper::enable(const QString& settingsPath)
{
    m_settingsPath = settingsPath;
    m_enabled = true;
}

std::optional<PlacementKeeper::Activation> PlacementKeeper::onActivated(int screenPixelsPerInch)
{
    if (!m_enabled)
        return std::nullopt;
    const auto placement = readPlacement(m_settingsPath, screenPixelsPerInch);
    if (!placement)
        return std::nullopt;
    const bool first = !m_showStateApplied;
    m_showStateApplied = true;
    return Activation{*placement, first};
}

Result<> PlacementKeeper::saveOnce(const WindowPlacement& placement)
{
    if (!m_enabled || m_saved)
        return {};
    m_saved = true;
    return writePlacement(m_settingsPath, placement);
}

} // namespace zelvio
