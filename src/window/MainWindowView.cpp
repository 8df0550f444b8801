// How the main window shows what it is told: texts, skin pictures, layout and outline.
#include "common/widgets/PlainText.h"
#include "skin/Outline.h"
#include "skin/SkinBounds.h"
#include "skin/SkinColor.h"
#include "window/LabelRoom.h"
#include "window/MainWindow.h"
#include "window/SkinnedButton.h"
#include "window/SkinnedImage.h"
#include "window/TrayPresence.h"
#include "window/VolumeKnob.h"

#include <QLabel>

namespace zelvio {

void MainWindow::showLabelText(Control control, const QString& text)
{
    QLabel& shown = label(control);
    // The status cycle hands most texts over unchanged at every tick; a label's room changes only with the layout,
    // which fits every label itself.
    if (shown.text() == text)
        return;
    shown.setText(text);
    fitLabel(control);
}

// A label is as wide as its text, but no wider than the room it has on its panel; what does not fit ends with "…".
void MainWindow::fitLabel(Control control)
{
    if (!m_laidOut)
        return; // laying the window out fits every label
    QLabel& shown = label(control);
    shown.adjustSize();
    QList<QRect> others;
    for (int i = 0; i < kControlCount; ++i) {
        const auto c = Control(i);
        if (c != control && c != Control::WindowPicture && c != Control::DragSurface && !this->control(c).isHidden())
            others.append(this->control(c).geometry());
    }
    const QImage& picture = m_picture->isHidden() ? QImage() : m_picture->image();
    shown.resize(std::min(shown.width(), labelRoom(shown.geometry(), picture, others, width())), shown.height());
}

void MainWindow::setTopLabel(const QString& text)
{
    showLabelText(Control::TopLabel, text);
}

void MainWindow::setInfoLabel(const QString& text)
{
    showLabelText(Control::InfoLabel, text);
}

void MainWindow::setStatusLabel(const QString& text)
{
    showLabelText(Control::StatusLabel, text);
}

void MainWindow::setTimeLabel(const QString& text)
{
    showLabelText(Control::TimeLabel, text);
    control(Control::TimeLabel).repaint();
}

void MainWindow::setCaption(const QString& text)
{
    setWindowTitle(plainWindowTitle(text));
}

void MainWindow::setTrayHint(const QString& text)
{
    m_tray->setHint(text);
}

void MainWindow::setMainOnlyControlsVisible(bool visible)
{
    for (const Control c : {Control::SettingsButton, Control::AboutButton, Control::InfoLabel,
                            Control::ProgramNameLabel, Control::StatusLabel})
        control(c).setVisible(visible);
}

void MainWindow::setWindowPictureVisible(bool visible)
{
    m_picture->setVisible(visible);
}

void MainWindow::setWindowPicture(const QImage& picture, const QImage& drawn)
{
    m_picture->setImage(picture, drawn);
    if (picture.width() > 0 && picture.height() > 0)
        setFixedSize(picture.size()); // a top-level window keeps its top-left corner
}

void MainWindow::setTransparentColor(qint32 color)
{
    m_transparentColor = color;
    if (m_surface.translucent)
        m_picture->setTransparentColor(color);
}

void MainWindow::setVolumeTrack(const QImage& picture)
{
    m_track->setImage(picture);
}

void MainWindow::setVolumeKnob(const QImage& picture)
{
    m_knob->setImage(picture);
}

void MainWindow::setButtonGlyph(Control control, const QImage& glyph)
{
    button(control).setGlyph(glyph);
}

void MainWindow::applyLayout(const SkinLayout& layout)
{
    m_laidOut = true;
    for (const Control c : kTextLabels) {
        QLabel& text = label(c);
        const ControlLayout& place = layout.control(c);
        text.move(usableTopLeft(place));
        text.setFont(qtFont(place.font));
        QPalette palette = text.palette();
        palette.setColor(QPalette::WindowText, skinColor(place.font.color));
        text.setPalette(palette);
    }
    // Skin values are strangers' data: the window takes them only within bounds it can hold.
    for (const Control c : kButtons)
        button(c).setGeometry(usableRect(layout.control(c)));
    m_track->move(usableTopLeft(layout.control(Control::VolumeTrack)));
    m_knob->move(m_knob->x(), usablePlace(layout.control(Control::VolumeKnob).top));
    for (const Control c : kTextLabels)
        fitLabel(c); // once everything around them stands where the skin puts it
}

void MainWindow::renderOutline()
{
    m_outlined = true;
    if (const auto outline = outlineOf(m_picture->image(), m_transparentColor))
        setMask(*outline);
}

} // namespace zelvio
