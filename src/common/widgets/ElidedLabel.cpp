/*
 * Draws the label's text shortened to the present width. paintEvent() asks shownText() afresh each
 * time, so no shortened copy has to be kept up to date.
 */
#include "common/widgets/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace zelvio {

ElidedLabel::ElidedLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}

} // namespace zelvio
