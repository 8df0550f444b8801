/*
 * Checks the mapping from a key press to the request it makes of the window, as one table run
 * through a single static function. The outcome depends on the key, the modifiers held and whether
 * the volume control has the focus, and a key left to others yields KeyRequest::None.
 */
#include "window/WindowKeys.h"

#include <gtest/gtest.h>

using namespace zelvio;

namespace {

TEST(WindowKeys, EachKeyAsksForItsRequest)
{
    struct Case
    {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        // Decides the outcome for Left and Right: they change the volume only while it has the
        // focus, and otherwise give None. Up asks for more volume either way.
        bool volumeFocused;
        KeyRequest request;
    };
    // Default construction leaves the flags empty, which means no modifier.
    const Qt::KeyboardModifiers none;
    // Shift and the keypad flag must not block a key: plus may need Shift to be typed, and keypad
    // keys carry their own modifier. Ctrl, Alt and Meta do block it, so S toggles the size but
    // Ctrl+S gives None. Return and the keypad's Enter are different key codes in Qt, hence a row
    // for each.
    const Case cases[] = {
        {"Space", Qt::Key_Space, none, false, KeyRequest::PlayOrStop},
        {"Enter", Qt::Key_Return, none, false, KeyRequest::ChooseStation},
        {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier, false, KeyRequest::ChooseStation},
        {"Up", Qt::Key_Up, none, false, KeyRequest::VolumeUp},
        {"Down", Qt::Key_Down, none, false, KeyRequest::VolumeDown},
        {"+ typed with Shift", Qt::Key_Plus, Qt::ShiftModifier, false, KeyRequest::VolumeUp},
        {"= on the + key", Qt::Key_Equal, none, false, KeyRequest::VolumeUp},
        {"the keypad's +", Qt::Key_Plus, Qt::KeypadModifier, false, KeyRequest::VolumeUp},
        {"-", Qt::Key_Minus, none, false, KeyRequest::VolumeDown},
        {"the keypad's -", Qt::Key_Minus, Qt::KeypadModifier, false, KeyRequest::VolumeDown},
        {"S", Qt::Key_S, none, false, KeyRequest::ToggleSize},
        {"H", Qt::Key_H, none, false, KeyRequest::History},
        {"Escape", Qt::Key_Escape, none, false, KeyRequest::HideToTray},
        {"Right on the volume", Qt::Key_Right, none, true, KeyRequest::VolumeUp},
        {"Left on the volume", Qt::Key_Left, none, true, KeyRequest::VolumeDown},
        {"Up on the volume", Qt::Key_Up, none, true, KeyRequest::VolumeUp},
        {"Right elsewhere is the buttons'", Qt::Key_Right, none, false, KeyRequest::None},
        {"Left elsewhere is the buttons'", Qt::Key_Left, none, false, KeyRequest::None},
        {"Tab moves the focus", Qt::Key_Tab, none, false, KeyRequest::None},
        {"another letter", Qt::Key_G, none, false, KeyRequest::None},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, false, KeyRequest::None},
        {"Alt+Space", Qt::Key_Space, Qt::AltModifier, false, KeyRequest::None},
        {"Meta+Up", Qt::Key_Up, Qt::MetaModifier, false, KeyRequest::None},
    };
    // The label is printed on failure, as the loop would otherwise not tell which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(WindowKeys::request(c.key, c.modifiers, c.volumeFocused), c.request) << c.what;
}

} // namespace
