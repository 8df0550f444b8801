#include "skin/SkinColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace zelvio {
namespace {

struct SystemColor
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Indices of the Windows system colours and the palette colour that plays the same part on a Linux desktop.
SystemColor systemColor(int index)
{
    constexpr auto A = QPalette::Active;
    constexpr auto I = QPalette::Inactive;
    constexpr auto D = QPalette::Disabled;
    switch (index) {
    case 0: return {A, QPalette::Button};          // scroll bar
    case 1: return {A, QPalette::Dark};            // desktop
    case 2: return {A, QPalette::Highlight};       // active caption
    case 3: return {I, QPalette::Highlight};       // inactive caption
    case 4: return {A, QPalette::Window};          // menu
    case 5: return {A, QPalette::Base};            // window
    case 6: return {A, QPalette::Shadow};          // window frame
    case 7: return {A, QPalette::WindowText};      // menu text
    case 8: return {A, QPalette::Text};            // window text
    case 9: return {A, QPalette::HighlightedText}; // caption text
    case 10: return {A, QPalette::Button};         // active border
    case 11: return {I, QPalette::Button};         // inactive border
    case 12: return {A, QPalette::Dark};           // application workspace
    case 13: return {A, QPalette::Highlight};
    case 14: return {A, QPalette::HighlightedText};
    case 15: return {A, QPalette::Button}; // button face
    case 16: return {A, QPalette::Mid};    // button shadow
    case 17: return {D, QPalette::Text};   // grey text
    case 18: return {A, QPalette::ButtonText};
    case 19: return {I, QPalette::HighlightedText};
    case 20: return {A, QPalette::Light};       // button highlight
    case 21: return {A, QPalette::Shadow};      // 3D dark shadow
    case 22: return {A, QPalette::Midlight};    // 3D light
    case 23: return {A, QPalette::ToolTipText}; // info text
    case 24: return {A, QPalette::ToolTipBase}; // info background
    case 26: return {A, QPalette::Link};        // hot-tracked item
    case 27: return {A, QPalette::Highlight};   // gradient of the active caption
    case 28: return {I, QPalette::Highlight};   // gradient of the inactive caption
    case 29: return {A, QPalette::Highlight};   // menu highlight
    case 30: return {A, QPalette::Window};      // menu bar
    default: return {A, QPalette::WindowText};
    }
}

} // namespace

QColor skinColor(qint32 value)
{
    if (value < 0) {
        const SystemColor system = systemColor(value & 0xFF);
        return QGuiApplication::palette().color(system.group, system.role);
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

qint32 skinColorValue(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace zelvio
