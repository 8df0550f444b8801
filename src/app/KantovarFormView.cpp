// How the main window shows what the rest of the program tells it: texts, skin pictures, layout and the knob.
#include "app/Forms.h"
#include "app/KantovarForm.h"
#include "skin/Outline.h"
#include "skin/SkinBounds.h"
#include "skin/SkinColor.h"
#include "window/PlainText.h"
#include "window/SkinnedButton.h"
#include "window/SkinnedImage.h"

namespace zelvio {
namespace {

void setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize(); // labels are as wide as their text
}

} // namespace

void TKantovarForm::setTopLabel(const QString& text)
{
    setLabelText(TopLabel, text);
}

void TKantovarForm::setInfoLabel(const QString& text)
{
    setLabelText(InfoLabel, text);
}

void TKantovarForm::setStatusLabel(const QString& text)
{
    setLabelText(StatusLabel, text);
}

void TKantovarForm::setTimeLabel(const QString& text)
{
    setLabelText(TimeLabel, text);
    // Paints at once instead of waiting for the event loop, so the time shows even if the caller
    // keeps working.
    TimeLabel->repaint();
}

void TKantovarForm::setCaption(const QString& text)
{
    setWindowTitle(plainWindowTitle(text));
}

void TKantovarForm::setTrayHint(const QString& text)
{
    m_tray->setHint(text);
}

void TKantovarForm::clearActiveLabel()
{
    // No adjustSize() here: this label must keep filling the window, or dragging by the body would
    // stop working.
    ActiveLabel->clear();
}

void TKantovarForm::hideTrayIcon()
{
    m_tray->hideIcon();
}

void TKantovarForm::enablePlacementStore()
{
    // Gives m_placement the settings file, whose path comes from the shared state.
    m_placement.enable(m_state.settingsPath());
}

void TKantovarForm::applySkin(const QString& name)
{
    parts().skin.ApplySkin(name);
}

void TKantovarForm::playUrl(const QByteArray& url)
{
    parts().playback.PlayUrl(url);
}

void TKantovarForm::showVolume()
{
    parts().volume.showVolume();
}

// Switches the controls that only the full-size window has. The top and time labels, the volume
// pictures and the other five buttons are not touched.
void TKantovarForm::setMainOnlyControlsVisible(bool visible)
{
    for (QWidget* control : {static_cast<QWidget*>(SBSettings), static_cast<QWidget*>(SBAbout),
                             static_cast<QWidget*>(InfoLabel), static_cast<QWidget*>(OSWLabel),
                             static_cast<QWidget*>(StatusLabel)})
        control->setVisible(visible);
}

void TKantovarForm::setWindowPictureVisible(bool visible)
{
    ZelvioForm->setVisible(visible);
}

void TKantovarForm::setWindowPicture(const QImage& picture)
{
    ZelvioForm->setImage(picture);
    // A picture without width or height must not shrink the window to nothing, so the old size
    // stays.
    if (picture.width() > 0 && picture.height() > 0)
        setFixedSize(picture.size()); // a top-level window keeps its top-left corner
}

void TKantovarForm::setTransparentColor(qint32 color)
{
    // Only stored; the window's shape changes at the next renderOutline().
    m_transparentColor = color;
}

void TKantovarForm::setVolumeTrack(const QImage& picture)
{
    IMVolumeBg->setImage(picture);
}

void TKantovarForm::setVolumeKnob(const QImage& picture)
{
    IMVolume->setImage(picture);
}

int TKantovarForm::volumeTrackWidth() const
{
    return IMVolumeBg->width();
}

// Searches the window's direct children by object name and returns null if none matches.
SkinnedButton* TKantovarForm::button(const QString& name) const
{
    return findChild<SkinnedButton*>(name, Qt::FindDirectChildrenOnly);
}

QList<QLabel*> TKantovarForm::labels() const
{
    // ActiveLabel is left out because applyLayout() would move and shrink it, while it has to span
    // the window.
    return {TopLabel, InfoLabel, StatusLabel, TimeLabel, OSWLabel};
}

void TKantovarForm::setButtonGlyph(const QString& name, const QImage& glyph)
{
    // The result is used unchecked, so the name must be that of one of the window's seven buttons.
    button(name)->setGlyph(QPixmap::fromImage(glyph));
}

// Looks up each control in the layout by its object name. Labels take position, font and colour
// and size themselves to their text; buttons take a whole rectangle.
void TKantovarForm::applyLayout(const SkinLayout& layout)
{
    for (QLabel* label : labels()) {
        const ControlLayout c = layout.control(label->objectName());
        label->move(usableTopLeft(c));
        label->setFont(qtFont(c.font));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, skinColor(c.font.color));
        label->setPalette(palette);
        // Comes after the font, since the text's size depends on it.
        label->adjustSize();
    }
    for (const QString name : {"SBClose", "SBMinimize", "SBSlim", "SBAbout", "SBPlay", "SBSettings", "SBStop"})
        button(name)->setGeometry(usableRect(layout.control(name)));
    IMVolumeBg->move(usableTopLeft(layout.control(QStringLiteral("IMVolumeBg"))));
    // Only the height comes from the skin. The horizontal position stands for the volume and must
    // survive a change of layout.
    IMVolume->move(IMVolume->x(), usablePlace(layout.control(QStringLiteral("IMVolume")).top));
}

void TKantovarForm::renderOutline()
{
    // Without an outline the previous mask stays in force.
    if (const auto outline = outlineOf(ZelvioForm->image(), m_transparentColor))
        setMask(*outline);
}

void TKantovarForm::refreshLabels()
{
    // Setting a label's own text again is done for the adjustSize() that goes with it, which fits
    // the label to its current font. The time label is only repainted and keeps its size.
    for (QLabel* label : {TopLabel, InfoLabel, StatusLabel})
        setLabelText(label, label->text());
    TimeLabel->repaint();
}

int TKantovarForm::trackLeft() const
{
    return IMVolumeBg->x();
}

int TKantovarForm::trackWidth() const
{
    return IMVolumeBg->width();
}

int TKantovarForm::knobLeft() const
{
    return IMVolume->x();
}

int TKantovarForm::knobWidth() const
{
    return IMVolume->width();
}

void TKantovarForm::setKnobLeft(int left)
{
    // Moves sideways only; the top belongs to the layout. The repaint lets the knob follow the
    // mouse without delay.
    IMVolume->move(left, IMVolume->y());
    IMVolume->repaint();
}

void TKantovarForm::setKnobHint(const QString& hint)
{
    IMVolume->setToolTip(hint);
}

void TKantovarForm::resizeEvent(QResizeEvent* event)
{
    // Keeps ActiveLabel as large as the window, for instance 300x120 after a change to that size,
    // so that the body can be dragged wherever no other control lies above it.
    ActiveLabel->setGeometry(rect());
    QWidget::resizeEvent(event);
}

} // namespace zelvio
