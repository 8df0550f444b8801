#pragma once

#include <Qt>

namespace zelvio {

// What a key pressed on the main window asks for. The window only passes the request on: whether Space plays or
// stops, for instance, is decided by what plays.
enum class KeyRequest {
    None,
    PlayOrStop,
    ChooseStation,
    VolumeUp,
    VolumeDown,
    ToggleSize,
    History,
    HideToTray,
};

// The volume changes by this much for each press of a volume key.
inline constexpr int kVolumeKeyStep = 5;

// The main window's keys. Left and Right move the volume only while the volume has the focus; elsewhere they are
// left to the buttons, which move the focus with them. Keys held with Ctrl, Alt or Meta belong to others.
class WindowKeys
{
public:
    [[nodiscard]] static KeyRequest request(int key, Qt::KeyboardModifiers modifiers, bool volumeFocused);
};

} // namespace zelvio
