#pragma once

#include <QLabel>

namespace zelvio {

class UrlOpener;

// A host name that opens "http://" + host when clicked: navy and underlined, red while the pointer is over it.
// It holds the mouse while the pointer is over it, so the move that leaves it arrives however fast it is.
class LinkLabel final : public QLabel
{
    Q_OBJECT
public:
    LinkLabel(const QString& host, UrlOpener& opener, QWidget* parent);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    [[nodiscard]] bool isUnder(const QPointF& screenPosition) const;

    UrlOpener& m_opener;
};

} // namespace zelvio
