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
    m_image.set(image);
    resize(image.size());
    update();
}

void SkinnedImage::setDeferredImage(QSize size, std::function<QImage()> draw)
{
    m_image.defer(std::move(draw));
    resize(size);
    update();
}

void SkinnedImage::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, image());
}

} // namespace zelvio
