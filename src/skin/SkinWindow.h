#pragma once

#include "skin/Control.h"
#include "skin/SkinLayout.h"

#include <QImage>

namespace zelvio {

// What the skin loader changes on the main window.
class SkinWindow
{
public:
    virtual ~SkinWindow() = default;
    // The settings and about buttons and the info, status and small labels: shown in main size only.
    virtual void setMainOnlyControlsVisible(bool visible) = 0;
    // Device pixels per pixel of the window: from 2 on, a skin's pictures of twice the size are drawn.
    [[nodiscard]] virtual qreal pictureScale() const = 0;
    virtual void setWindowPictureVisible(bool visible) = 0;
    // The window's client area takes the picture's size and keeps its top-left corner; the picture also gives the
    // outline and the room of the labels. `drawn` is what is shown: the picture, or one of twice its size with a
    // device pixel ratio of 2. The pictures below come with such a ratio where they are of twice the size.
    virtual void setWindowPicture(const QImage& picture, const QImage& drawn) = 0;
    virtual void setTransparentColor(qint32 color) = 0;
    // The knob's step follows the track's width.
    virtual void setVolumeTrack(const QImage& picture) = 0;
    virtual void setVolumeKnob(const QImage& picture) = 0;
    virtual void setButtonGlyph(Control button, const QImage& glyph) = 0;
    // Places, sizes and fonts; the knob's left edge is not part of it.
    virtual void applyLayout(const SkinLayout& layout) = 0;
    // Cuts the outline from the present picture and transparent colour.
    virtual void renderOutline() = 0;
};

} // namespace zelvio
