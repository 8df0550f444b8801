#pragma once

#include "common/widgets/ElidedLabel.h"

namespace zelvio {

// A web link: navy and underlined, red while the pointer is over it or it has the keyboard's focus. It holds the
// mouse while the pointer is over it, so the move that leaves it arrives however fast the pointer goes. Tab reaches
// it, and Space or Enter open it as a click does.
class LinkLabel final : public ElidedLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

    [[nodiscard]] QColor colour() const { return palette().color(QPalette::WindowText); }

Q_SIGNALS:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setColour(const QColor& colour);
    [[nodiscard]] bool isUnder(const QPointF& screenPosition) const;
};

} // namespace zelvio
