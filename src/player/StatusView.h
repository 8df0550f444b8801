#pragma once

#include <QString>

namespace zelvio {

// The tray takes only a hint shorter than this; a longer one leaves the hint it had.
inline constexpr qsizetype kTrayHintLimit = 64;

// The texts of the main window that tell what plays.
class StatusView
{
public:
    virtual ~StatusView() = default;
    virtual void setTopLabel(const QString& text) = 0;
    virtual void setInfoLabel(const QString& text) = 0;
    virtual void setStatusLabel(const QString& text) = 0;
    // Repainted at once.
    virtual void setTimeLabel(const QString& text) = 0;
    virtual void setCaption(const QString& text) = 0;
    // The tray keeps its previous hint when this one is too long for it.
    virtual void setTrayHint(const QString& text) = 0;
};

} // namespace zelvio
