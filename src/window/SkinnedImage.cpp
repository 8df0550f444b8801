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
    m_image.set(image);
    m_cut = {};
    resize(image.size());
    update();
}

void SkinnedImage::setDeferredImage(QSize size, std::function<QImage()> draw)
{
    m_image.defer(std::move(draw));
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
    if (!m_transparentColor) {
        QPainter(this).drawImage(0, 0, image());
        return;
    }
    if (m_cut.isNull())
        m_cut = withTransparentColorCut(image(), *m_transparentColor);
    QPainter(this).drawImage(0, 0, m_cut);
}

} // namespace zelvio
