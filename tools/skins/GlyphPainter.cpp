/*
 * Draws the button glyphs from vector shapes at the size asked for. glyphImage() fills the image
 * with the face colour, maps the 16 x 16 unit box onto it and lets draw() paint one glyph with
 * smoothed edges. The painter is new for each image, so no pen or brush carries over from another
 * glyph.
 */
#include "GlyphPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zelvio::skinmaker {
namespace {

// Glyphs are drawn in a box of 16 x 16 units, scaled to the image's shorter side and centred.
constexpr qreal kUnits = 16;

QPen stroke(const QColor& ink, qreal width)
{
    return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPainterPath gear()
{
    const QPointF centre(8, 8);
    QPainterPath shape;
    shape.addEllipse(centre, 4.6, 4.6);
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        tooth.addRoundedRect(QRectF(-1.35, -6.6, 2.7, 3.2), 0.6, 0.6);
        // The tooth is turned about the origin first and then moved to the centre. It spans 3.4 to
        // 6.6 units from there and so overlaps the disc of radius 4.6, which lets united() merge
        // them into one outline.
        shape = shape.united(QTransform().translate(centre.x(), centre.y()).rotate(45.0 * i).map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(centre, 1.9, 1.9);
    return shape.subtracted(hole);
}

void draw(QPainter& p, Glyph glyph, const QColor& ink)
{
    switch (glyph) {
    case Glyph::Play:
        p.setPen(stroke(ink, 1.2));
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({QPointF(5, 3), QPointF(13, 8), QPointF(5, 13)}));
        break;
    case Glyph::Stop:
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(4, 4, 8, 8), 1.3, 1.3);
        break;
    case Glyph::Settings: p.fillPath(gear(), ink); break;
    case Glyph::About:
        p.setPen(stroke(ink, 1.4));
        // No brush is set yet, so the ring stays hollow; the ink brush comes only with the dot.
        p.drawEllipse(QPointF(8, 8), 6, 6);
        p.setPen(stroke(ink, 1.8));
        p.drawLine(QPointF(8, 7.4), QPointF(8, 11.2));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(8, 4.9), 1.1, 1.1);
        break;
    case Glyph::Slim: // a small window with its title bar: the window's size
        p.setPen(stroke(ink, 1.4));
        p.drawRoundedRect(QRectF(2.5, 3.5, 11, 9), 1, 1);
        p.fillRect(QRectF(2.5, 3.5, 11, 3), ink);
        break;
    case Glyph::Minimize:
        p.setPen(stroke(ink, 2));
        p.drawLine(QPointF(3.5, 12), QPointF(12.5, 12));
        break;
    case Glyph::Close:
        p.setPen(stroke(ink, 2));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    }
}

} // namespace

QImage glyphImage(Glyph glyph, QSize size, const QColor& face, const QColor& ink)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(face);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal scale = std::min(size.width(), size.height()) / kUnits;
    // The offset is in pixels, so it must come before scale(). For 40 x 30 the scale is 30 / 16 =
    // 1.875 and the glyph moves 5 right and 0 down.
    p.translate((size.width() - kUnits * scale) / 2, (size.height() - kUnits * scale) / 2);
    p.scale(scale, scale);
    draw(p, glyph, ink);
    return image;
}

} // namespace zelvio::skinmaker
