#pragma once

#include <QLabel>

namespace zelvio {

// A web address shown as a link: navy and underlined, red while the pointer is over it.
class LinkLabel final : public QLabel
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
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setColour(const QColor& colour);
};

} // namespace zelvio
