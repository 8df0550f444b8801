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
    m_image = image;
    resize(image.size());
    update();
}

void SkinnedImage::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, m_image);
}

} // namespace zelvio
