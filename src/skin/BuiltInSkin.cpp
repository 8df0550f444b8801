/*
 * Draws the main window's default look with QPainter and holds the default place and font of its
 * controls, so it reads no picture files. Each picture function makes a new QImage, paints it at
 * fixed coordinates and returns it; nothing is cached between calls. place() is the common table:
 * windowPicture() takes the pads under four buttons from it, and SkinLayout::builtIn() copies it,
 * together with labelFont(), into a layout.
 */
#include "skin/BuiltInSkin.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace zelvio::builtin {
namespace {

const QColor kBodyTop(0x2E, 0x38, 0x46);
// Also what plainBackground() returns, so an area no picture covers continues the shade the body
// ends with.
const QColor kBodyBottom(0x14, 0x19, 0x21);
const QColor kEdge(0x55, 0x63, 0x75);
const QColor kPad(0x35, 0x41, 0x50);
const QColor kScreen(0x08, 0x0D, 0x13);
const QColor kGlyph(0xD8, 0xF6, 0xFF);
const QColor kAccent(0x00, 0xD8, 0xE8);

// A new QImage holds undefined pixels, so the fill must come before any painting.
QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Moves the outline in by half a pixel on each side, as a one-pixel pen is centred on its path: a
// panel from x 16 to 336 gets its path at 16.5 and 335.5, and the edge fills just the outermost
// pixels. The painter keeps this pen and brush afterwards, so a caller sets its own before drawing
// on.
void roundedPanel(QPainter& p, const QRectF& r, qreal radius, const QBrush& fill, const QColor& edge)
{
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace

QImage windowPicture()
{
    // There is no alpha channel here, so colour alone carries the window's shape: the corners left
    // white equal kTransparentColor. Nothing painted inside the body may be pure white, or it
    // would become a hole.
    QImage image(kWindowSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);

    // The outline is cut where the picture stays pure white, so its edge is drawn without smoothing.
    QPainterPath body;
    body.addRoundedRect(QRectF(0, 0, 400, 100), 14, 14);
    QLinearGradient shade(0, 0, 0, 100);
    shade.setColorAt(0, kBodyTop);
    shade.setColorAt(1, kBodyBottom);
    p.fillPath(body, shade);
    p.setClipPath(body); // smoothed details below must not tint the white around the body
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1.5, the one-pixel line covers the second row or column of pixels along each
    // straight side and stays inside the clip.
    p.setPen(QPen(kEdge, 1));
    p.drawRoundedRect(QRectF(1.5, 1.5, 397, 97), 13, 13);

    // Title strip, display and the pads under the flat buttons.
    roundedPanel(p, QRectF(16, 5, 320, 20), 6, QColor(0x10, 0x15, 0x1C), QColor(0x3A, 0x47, 0x57));
    // The gradient is given in picture coordinates, so it has to match the panel below: top 35,
    // height 37, bottom 72.
    QLinearGradient glass(0, 35, 0, 72);
    glass.setColorAt(0, QColor(0x10, 0x1A, 0x24));
    glass.setColorAt(1, kScreen);
    roundedPanel(p, QRectF(86, 35, 306, 37), 6, glass, QColor(0x2F, 0x3C, 0x4C));
    // The pads come from place(), so they follow a change of the default button positions there.
    for (const Control button :
         {Control::PlayButton, Control::StopButton, Control::SettingsButton, Control::AboutButton})
        roundedPanel(p, place(button), 5, kPad, QColor(0x4A, 0x58, 0x6A));
    // At y 36.5 the one-pixel pen fills row 36 exactly, just under the panel's own edge in row 35;
    // a whole number would spread it over two rows.
    p.setPen(QPen(kAccent, 1));
    p.drawLine(QPointF(90, 36.5), QPointF(150, 36.5));
    return image;
}

QColor plainBackground()
{
    return kBodyBottom;
}

QImage volumeTrack()
{
    QImage image = transparentImage(62, 8);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The panel is 6 high from y 1, which leaves the first and last of the 8 rows transparent.
    roundedPanel(p, QRectF(0, 1, 62, 6), 3, QColor(0x0A, 0x10, 0x16), QColor(0x4A, 0x58, 0x6A));
    p.setPen(QPen(QColor(0x00, 0x9A, 0xA8), 1));
    p.drawLine(QPointF(3, 4), QPointF(59, 4));
    return image;
}

QImage volumeKnob()
{
    // Four pixels taller than the track: by place() the knob spans y 72 to 84 over the track's 74
    // to 82, so it stands out by 2 above and below.
    QImage image = transparentImage(8, 12);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    roundedPanel(p, QRectF(0, 0, 8, 12), 2.5, QColor(0xC8, 0xEE, 0xF5), QColor(0x1E, 0x28, 0x33));
    p.setPen(QPen(kAccent, 1));
    p.drawLine(QPointF(4, 3), QPointF(4, 9));
    return image;
}

// A control that is not a button matches no branch and gives an empty, transparent picture of 18 x
// 16.
QImage buttonGlyph(Control button)
{
    const bool small =
        button == Control::SizeButton || button == Control::MinimizeButton || button == Control::CloseButton;
    QImage image = small ? transparentImage(12, 12) : transparentImage(18, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Round caps reach one pixel beyond the ends of a line drawn with this two-pixel pen, so
    // shapes must keep at least that distance from the picture's edge.
    p.setPen(QPen(kGlyph, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kGlyph);
    if (button == Control::PlayButton) {
        p.drawPolygon(QPolygonF({QPointF(5, 2), QPointF(15, 8), QPointF(5, 14)}));
    } else if (button == Control::StopButton) {
        p.drawRoundedRect(QRectF(4, 3, 10, 10), 1.5, 1.5);
    } else if (button == Control::SettingsButton) {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(9, 8), 3.2, 3.2);
        // Each tooth is drawn upwards from the centre and turned by 45 degrees times i: at i = 2
        // the stroke from (0, -5) to (0, -6.5) lands on (14, 8) to (15.5, 8). Without save() and
        // restore() the moves and turns would add up.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(9, 8);
            p.rotate(45 * i);
            p.drawLine(QPointF(0, -5), QPointF(0, -6.5));
            p.restore();
        }
    } else if (button == Control::AboutButton) {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(3, 1, 12, 12));
        p.drawLine(QPointF(9, 6.5), QPointF(9, 10));
        // With the round cap a single point comes out as a dot two pixels wide.
        p.drawPoint(QPointF(9, 4));
    } else if (button == Control::SizeButton) {
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2, 3, 8, 6));
    } else if (button == Control::MinimizeButton) {
        p.drawLine(QPointF(2.5, 9), QPointF(9.5, 9));
    } else if (button == Control::CloseButton) {
        p.drawLine(QPointF(3, 3), QPointF(9, 9));
        p.drawLine(QPointF(9, 3), QPointF(3, 9));
    }
    return image;
}

QImage programIcon(int size)
{
    QImage image = transparentImage(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is laid out on a grid of 64 units: at size 16 the factor is 0.25 and the
    // pen of 3 units becomes 0.75 pixels. The divisor is 64.0 because whole-number division would
    // give 0 for sizes under 64.
    p.scale(size / 64.0, size / 64.0);
    QRadialGradient shell(QPointF(26, 22), 40);
    shell.setColorAt(0, QColor(0x1F, 0x6F, 0x7A));
    shell.setColorAt(1, QColor(0x0B, 0x2A, 0x33));
    p.setPen(QPen(kAccent, 3));
    p.setBrush(shell);
    p.drawEllipse(QRectF(4, 4, 56, 56));
    p.setPen(Qt::NoPen);
    p.setBrush(kGlyph);
    p.drawPolygon(QPolygonF({QPointF(25, 18), QPointF(46, 32), QPointF(25, 46)}));
    return image;
}

QRect place(Control control)
{
    switch (control) {
    // The three buttons are 16 wide and start 16 apart, so they touch without overlapping.
    case Control::SizeButton: return {345, 8, 16, 16};
    case Control::MinimizeButton: return {361, 8, 16, 16};
    case Control::CloseButton: return {377, 8, 16, 16};
    case Control::PlayButton: return {8, 32, 31, 25};
    case Control::StopButton: return {40, 32, 31, 25};
    case Control::SettingsButton: return {8, 64, 31, 25};
    case Control::AboutButton: return {40, 64, 31, 25};
    case Control::TopLabel: return {24, 8, 0, 0};
    case Control::TimeLabel: return {288, 8, 0, 0};
    case Control::InfoLabel: return {96, 42, 0, 0};
    case Control::StatusLabel: return {96, 58, 0, 0};
    case Control::ProgramNameLabel: return {168, 72, 0, 0};
    case Control::VolumeTrack: return {120, 74, 62, 8};
    case Control::VolumeKnob: return {152, 72, 8, 12};
    // These two have no default place of their own and get an empty rectangle at 0, 0.
    case Control::WindowPicture:
    case Control::DragSurface: break;
    }
    return {};
}

SkinFont labelFont(Control label)
{
    SkinFont font;
    // In the byte order skinColor() reads, 16776960 is 0xFFFF00: red 0 in the lowest byte, then
    // green 255 and blue 255.
    font.color = 16776960; // aqua
    // The other labels keep the name, height and charset SkinFont starts with. The negative height
    // asks for characters of 9 pixels.
    if (label == Control::ProgramNameLabel) {
        font.name = "Arial";
        font.height = -9;
        font.charset = 238;
    }
    return font;
}

} // namespace zelvio::builtin
