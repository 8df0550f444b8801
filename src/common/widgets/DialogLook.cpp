/*
 * Gives the dialogs their common look and place: header band, drawn logos, palette and font
 * changes, and centring on the owner. keepCentredOnOwner() installs an event filter that passes
 * each new showing to centreOnOwner(), which reads both windows' geometry at that moment. The
 * colour and font setters copy the widget's current palette or font, change one property and set
 * it back, so the rest of it is preserved.
 */
#include "common/widgets/DialogLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace zelvio {
namespace {

// Created as a child of the dialog it watches, so it is deleted with it. It is installed on that
// dialog alone, which is what makes the cast of `watched` to QWidget valid.
class CentreOnOwner final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && isNewShowing(static_cast<QShowEvent*>(event)))
            centreOnOwner(*static_cast<QWidget*>(watched));
        // False lets the dialog go on to handle its show event as usual.
        return false;
    }
};

QPixmap logo(QSize size, QColor top, QColor bottom, const QString& text, int pixelSize)
{
    QPixmap pixmap(size);
    // A new pixmap has undefined contents, and the corners outside the rounded rectangle are never
    // painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setPen(bottom.darker(130));
    painter.setBrush(gradient);
    // Half a pixel inwards puts the one-pixel outline on pixel centres: at 89 x 33 the rectangle
    // runs from 0.5 to 88.5 across and to 32.5 down.
    painter.drawRoundedRect(QRectF(pixmap.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    QFont font = painter.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return pixmap;
}

} // namespace

QWidget* makeHeaderBand(const QString& title, const QStringList& lines, const QList<QPixmap>& pictures)
{
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("HeaderBand"));
    // A plain child widget does not fill itself with its Window colour unless told to.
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
    // The stretch gives the texts all spare width, which pushes the pictures to the right edge.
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

void centreOnOwner(QWidget& dialog)
{
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : dialog.screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const bool ownerShown = owner && owner->isVisible() && !owner->isMinimized();
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(ownerShown ? owner->frameGeometry().center() : area.center());
    if (area.isValid()) {
        // Right and bottom are limited first, left and top last, so a dialog larger than the
        // screen keeps its top left corner in view. With an area from 0 to 1919 and a centred
        // frame 2000 wide, left becomes -80 here and then 0.
        frame.moveRight(std::min(frame.right(), area.right()));
        frame.moveBottom(std::min(frame.bottom(), area.bottom()));
        frame.moveLeft(std::max(frame.left(), area.left()));
        frame.moveTop(std::max(frame.top(), area.top()));
    }
    dialog.move(frame.topLeft()); // a window's position is that of its frame
}

void keepCentredOnOwner(QWidget& dialog)
{
    dialog.installEventFilter(new CentreOnOwner(&dialog));
}

QPixmap programBanner()
{
    return logo({89, 33}, QColor(88, 170, 72), QColor(36, 110, 40), QStringLiteral("Zelvio"), 18);
}

QPixmap makerLogo()
{
    return logo({105, 89}, QColor(88, 170, 72), QColor(36, 110, 40), QStringLiteral("Zelvio\nrádio"), 20);
}

QPixmap portalLogo()
{
    return logo({89, 33}, QColor(70, 130, 200), QColor(20, 60, 130), QStringLiteral("portál"), 16);
}

QLabel* buddyLabel(const QString& caption, QWidget* field)
{
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    return label;
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

void setBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

} // namespace zelvio
