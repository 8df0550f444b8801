#pragma once

#include "common/MainState.h"
#include "common/MessageBoxes.h"
#include "player/ComponentForm.h"
#include "skin/SkinLayout.h"
#include "skin/SkinWindow.h"

#include <optional>

namespace zelvio {

// Puts a skin on the main window in the current size. It never falls back to another skin: what a broken skin
// fails to replace stays as it was, and the failure is reported.
class SkinLoader
{
public:
    SkinLoader(MainState& state, TComponentForm& component, SkinWindow& window, MessageBoxes& boxes);

    void ApplySkin(const QString& name);

    // When the window closes: the layout of the present size goes back into the skin's definition file,
    // provided that section was read in this run. A failed write is reported.
    void writeBackLayout();

    [[nodiscard]] const SkinLayout& layout() const { return m_layout; }

private:
    // `found`: the name is a skin of the skins folder; else it reads as a skin folder that does not exist.
    void readDefinition(const QString& name, bool found);
    void loadBitmaps(const QString& name, bool found);
    [[nodiscard]] std::optional<QImage> bitmap(const QString& name, const QString& file, QString* error) const;
    void keepAboutButtonInReach();

    MainState& m_state;
    TComponentForm& m_component;
    SkinWindow& m_window;
    MessageBoxes& m_boxes;
    SkinLayout m_layout = SkinLayout::builtIn();
    QString m_skin;                       // the skin last applied
    QString m_definitionPath;             // the definition file the layout is read from and written back to
    std::optional<LayoutSize> m_active;   // the size whose section is written back
    bool m_restored[2] = {false, false}; // per size: read in this run
};

} // namespace zelvio
