#pragma once

#include "common/Result.h"
#include "skin/Control.h"
#include "skin/SkinFont.h"

#include <QList>

#include <array>

namespace zelvio {

class IniFile;

struct ControlLayout
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    SkinFont font; // labels only

    friend bool operator==(const ControlLayout&, const ControlLayout&) = default;
};

// The place, size and font of every control of the main window that a skin can set.
class SkinLayout
{
public:
    // Where the controls stand before any skin is applied.
    [[nodiscard]] static SkinLayout builtIn();

    [[nodiscard]] ControlLayout& control(Control c) { return m_controls[std::size_t(c)]; }
    [[nodiscard]] const ControlLayout& control(Control c) const { return m_controls[std::size_t(c)]; }

    friend bool operator==(const SkinLayout&, const SkinLayout&) = default;

private:
    std::array<ControlLayout, kControlCount> m_controls{};
};

enum class LayoutSize { Main, Slim };

// "KantovarMainForm" or "KantovarSlimForm".
[[nodiscard]] QByteArray layoutSection(LayoutSize size);
// The keys of a size's section, in the order in which they are applied and written.
[[nodiscard]] QList<QByteArray> layoutKeys(LayoutSize size);

// Reads the size's section into the layout, each key with the control's present value as its default,
// so an absent key leaves its property as it is.
void restoreLayout(IniFile& file, LayoutSize size, SkinLayout& layout);
// Writes every key of the size's section in one go; false when the file could not be written.
Result<> saveLayout(IniFile& file, LayoutSize size, const SkinLayout& layout);

} // namespace zelvio
