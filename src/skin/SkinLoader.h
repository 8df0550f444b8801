#pragma once

#include "common/MessageBoxes.h"
#include "common/Result.h"
#include "skin/BitmapPreload.h"
#include "skin/SkinLayout.h"
#include "skin/SkinWindow.h"

#include <optional>

namespace zelvio {

// What the window and the size toggle need to know of the skin in use, from section SKIN of its definition file.
struct SkinMetrics
{
    qint32 mainHeight = 0;
    qint32 slimHeight = 0;
    qint32 mainWidth = 0;
    qint32 slimWidth = 0;
    QByteArray author; // Windows-1250, as the file has it
    qint32 transparentColor = 0;
};

// Puts a skin on the main window in a size. It never falls back to another skin: what a broken skin fails to
// replace stays as it was, and the failure is reported.
class SkinLoader
{
public:
    // `ahead`: bitmaps read ahead, taken where they are still what the files hold.
    SkinLoader(QString programDir, SkinWindow& window, MessageBoxes& boxes, BitmapPreload* ahead = nullptr);

    // How a failure to remember the skin's name in the settings file is handled: reported, or left alone when the
    // user was already told that the settings file cannot be written. The skin is applied either way.
    enum class UnsavedName { Report, AlreadyReported };

    // Remembers the skin's name in the settings file and applies the skin; the metrics of the skin in use after it.
    const SkinMetrics& apply(const QString& name, bool slim, UnsavedName unsaved = UnsavedName::Report);

    // When the window closes: the layout of the present size goes back into the skin's definition file,
    // provided that section was read in this run. A failed write is reported.
    void writeBackLayout();

    [[nodiscard]] const SkinMetrics& metrics() const { return m_metrics; }
    [[nodiscard]] const SkinLayout& layout() const { return m_layout; }

private:
    // `found`: the name is a skin of the skins folder; else it reads as a skin folder that does not exist.
    void readDefinition(const QString& name, bool found);
    void loadBitmaps(const QString& name, bool slim, bool found);
    [[nodiscard]] Result<QImage> bitmap(const QString& name, const QString& file) const;
    // What to draw for a loaded bitmap on this window: its picture of twice the size where the window has two
    // device pixels per pixel or more and the skin has one of exactly that size; else the bitmap itself.
    [[nodiscard]] QImage drawn(const QString& name, const QString& file, const QImage& bitmap) const;
    void keepAboutButtonInReach();

    QString m_programDir;
    SkinWindow& m_window;
    MessageBoxes& m_boxes;
    BitmapPreload* m_ahead;
    SkinMetrics m_metrics;
    SkinLayout m_layout = SkinLayout::builtIn();
    QString m_skin;                      // the skin last applied
    QString m_definitionPath;            // the definition file the layout is read from and written back to
    std::optional<LayoutSize> m_active;  // the size whose section is written back
    bool m_restored[2] = {false, false}; // per size: read in this run
};

} // namespace zelvio
