#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace zelvio {

// A flat button: no face of its own, so the window picture shows around its glyph, which is drawn centred;
// a thin frame appears only while the mouse is over it or it is pressed.
class SkinnedButton final : public QAbstractButton
{
    Q_OBJECT
public:
    SkinnedButton(const QString& name, const QString& hint, QWidget* parent);

    void setGlyph(const QPixmap& glyph);
    [[nodiscard]] const QPixmap& glyph() const { return m_glyph; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap m_glyph;
    bool m_hovered = false;
};

} // namespace zelvio
