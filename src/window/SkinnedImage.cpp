#include "window/SkinnedImage.h"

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
    resize(image.deviceIndependentSize().toSize());
    update();
}

void SkinnedImage::setDeferredImage(QSize size, std::function<QImage()> draw)
{
    m_image.defer(std::move(draw));
    m_drawn = {};
    resize(size);
    update();
}

void SkinnedImage::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(QPointF(0, 0), m_drawn.isNull() ? image() : m_drawn);
}

} // namespace zelvio
