/*
 * Paints one picture from the widget's top left corner. The setters swap the picture or the colour
 * and clear m_cut, and paintEvent() makes m_cut again when it is missing, so repaints between
 * changes reuse it.
 */
#include "window/SkinnedImage.h"

#include "skin/Outline.h"

#include <QPainter>

namespace zelvio {

SkinnedImage::SkinnedImage(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
}

void SkinnedImage::setImage(const QImage& image)
{
    setImage(image, {});
}

void SkinnedImage::setImage(const QImage& image, const QImage& drawn)
{
    m_image.set(image);
    m_drawn = drawn;
    m_cut = {};
    resize(image.deviceIndependentSize().toSize());
    update();
}

void SkinnedImage::setDeferredImage(QSize size, std::function<QImage()> draw)
{
    m_image.defer(std::move(draw));
    // A drawn image left from an earlier setImage() would otherwise be painted in place of the
    // deferred one.
    m_drawn = {};
    m_cut = {};
    resize(size);
    update();
}

void SkinnedImage::setTransparentColor(qint32 color)
{
    m_transparentColor = color;
    m_cut = {};
    update();
}

void SkinnedImage::paintEvent(QPaintEvent*)
{
    const QImage& shown = m_drawn.isNull() ? image() : m_drawn;
    if (!m_transparentColor) {
        QPainter(this).drawImage(QPointF(0, 0), shown);
        return;
    }
    if (m_cut.isNull())
        m_cut = withTransparentColorCut(shown, *m_transparentColor);
    QPainter(this).drawImage(QPointF(0, 0), m_cut);
}

} // namespace zelvio
