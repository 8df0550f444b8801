/*
 * Gives the catalogue dialogs their shared header band and field colours, and tells a fresh
 * showing from a restored one; it keeps no state and works through palettes, so the band's labels
 * inherit its black text.
 */
#include "catalogue/DialogLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zelvio {

// The band comes back without a parent, so the caller has to put it into a layout or own it.
QWidget* makeHeaderBand(const QString& title, const QStringList& lines, const QList<QPixmap>& pictures)
{
    auto* band = new QWidget;
    // A child widget does not fill its own background without this, so the Window colour set below
    // would not show.
    band->setObjectName(QStringLiteral("HeaderBand"));
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, QColor(240, 246, 255));
    palette.setColor(QPalette::WindowText, Qt::black);
    band->setPalette(palette);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* titleLabel = new QLabel(title);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    texts->addWidget(titleLabel);
    texts->addSpacing(4);
    for (const QString& line : lines)
        texts->addWidget(new QLabel(line));

    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(12, 8, 12, 8);
    row->addLayout(texts, 1);
    for (const QPixmap& picture : pictures) {
        auto* image = new QLabel;
        image->setPixmap(picture);
        row->addWidget(image, 0, Qt::AlignVCenter);
    }
    return band;
}

void setFieldBackground(QWidget* field, const QColor& colour)
{
    QPalette palette = field->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    field->setPalette(palette);
}

bool isNewShowing(const QShowEvent* event)
{
    return !event->spontaneous();
}

} // namespace zelvio
