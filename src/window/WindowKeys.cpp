/*
 * Maps a key press to a request by a fixed table and keeps no state. Only Left and Right depend on
 * volumeFocused; a key that is not listed gives None.
 */
#include "window/WindowKeys.h"

namespace zelvio {

KeyRequest WindowKeys::request(int key, Qt::KeyboardModifiers modifiers, bool volumeFocused)
{
    // Shift is part of + on many layouts, and the keypad's keys carry a modifier of their own.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return KeyRequest::None;
    switch (key) {
    case Qt::Key_Space: return KeyRequest::PlayOrStop;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyRequest::ChooseStation;
    case Qt::Key_Up:
    case Qt::Key_Plus:
    // On a US layout this is the + key without Shift.
    case Qt::Key_Equal: return KeyRequest::VolumeUp;
    case Qt::Key_Down:
    case Qt::Key_Minus: return KeyRequest::VolumeDown;
    case Qt::Key_Right: return volumeFocused ? KeyRequest::VolumeUp : KeyRequest::None;
    case Qt::Key_Left: return volumeFocused ? KeyRequest::VolumeDown : KeyRequest::None;
    // Shift is let through above, so Shift+S toggles the size as well.
    case Qt::Key_S: return KeyRequest::ToggleSize;
    case Qt::Key_H: return KeyRequest::History;
    case Qt::Key_Escape: return KeyRequest::HideToTray;
    default: return KeyRequest::None;
    }
}

} // namespace zelvio
