#pragma once

#include "window/DeferredImage.h"

#include <QWidget>

#include <optional>

namespace zelvio {

// A picture control that takes the size of its picture; used for the window picture and the volume controls.
class SkinnedImage : public QWidget
{
    Q_OBJECT
public:
    SkinnedImage(const QString& name, QWidget* parent);

    // The control takes the image's size in pixels of the window; it may come with a device pixel ratio of 2.
    void setImage(const QImage& image);
    // The same, but `drawn`, of the same size in pixels of the window, is shown in its place.
    void setImage(const QImage& image, const QImage& drawn);
    // The image shown until one is set, drawn when it is first needed.
    void setDeferredImage(QSize size, std::function<QImage()> draw);
    [[nodiscard]] const QImage& image() const { return m_image.get(); }
    // Drawn with the pixels of this colour left fully transparent, for a window with an alpha channel; image()
    // stays the picture as it was given.
    void setTransparentColor(qint32 color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable DeferredImage m_image;
    QImage m_drawn; // none: the image is drawn
    std::optional<qint32> m_transparentColor;
    QImage m_cut; // what is drawn when a transparent colour is set; made again after a change
};

} // namespace zelvio
