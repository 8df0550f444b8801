#pragma once

#include "window/DeferredImage.h"

#include <QAbstractButton>

namespace zelvio {

// A flat button: no face of its own, so the window picture shows around its glyph, which is drawn centred;
// a thin frame appears only while the mouse is over it or it is pressed.
class SkinnedButton final : public QAbstractButton
{
    Q_OBJECT
public:
    SkinnedButton(const QString& name, const QString& hint, QWidget* parent);

    void setGlyph(const QImage& glyph);
    // The glyph shown until one is set, drawn when the button is first painted.
    void setDeferredGlyph(std::function<QImage()> draw);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    DeferredImage m_glyph;
    bool m_hovered = false;
};

} // namespace zelvio
