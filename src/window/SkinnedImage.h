#pragma once

#include <QImage>
#include <QWidget>

namespace zelvio {

// A picture control that takes the size of its picture; used for the window picture and the volume controls.
class SkinnedImage : public QWidget
{
    Q_OBJECT
public:
    SkinnedImage(const QString& name, QWidget* parent);

    void setImage(const QImage& image);
    [[nodiscard]] const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

} // namespace zelvio
