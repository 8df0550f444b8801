#include "SkinPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <functional>

namespace zelvio::skinmaker {
namespace {

QPainterPath roundedBox(const QRectF& box, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    return path;
}

QColor faded(QColor colour, qreal factor)
{
    colour.setAlphaF(colour.alphaF() * factor);
    return colour;
}

// The picture is filled flat, then `paint` draws smoothed details clipped to the outline. Afterwards exactly the
// pixels outside the outline, as it falls on the 1x grid, carry the cut colour: smoothed drawing may stray a pixel
// past the flat edge, and a pixel inside that happened to take the cut colour would punch a hole into the window.
QImage shapedPicture(QSize size, int scale, const QPainterPath& outline, const QBrush& base,
                     const std::function<void(QPainter&)>& paint)
{
    QImage inside(size, QImage::Format_RGB32);
    inside.fill(Qt::black);
    QPainter(&inside).fillPath(outline, Qt::white);
    inside = inside.scaled(size * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    size *= scale;
    QImage image(size, QImage::Format_RGB32);
    {
        QPainter p(&image);
        p.fillRect(image.rect(), base);
        p.scale(scale, scale);
        p.setClipPath(outline);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p);
    }
    for (int y = 0; y < size.height(); ++y) {
        const auto* mask = reinterpret_cast<const QRgb*>(inside.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            if (qRed(mask[x]) == 0)
                line[x] = 0xFF000000 | kCutColour;
            else if ((line[x] & 0xFFFFFF) == kCutColour)
                line[x] ^= 1; // one step of blue away, so the outline keeps it
        }
    }
    return image;
}

// The body inside a rim of one pixel, a shadow band that fades inwards and a sheen that is strongest along the top.
// The rim is the flat base of the shaped picture, so the stepped pixels of the outline all take its colour.
void paintBody(QPainter& p, const QRectF& box, int radius, const Palette& c)
{
    QLinearGradient body(0, box.top(), 0, box.bottom());
    body.setColorAt(0, c.bodyTop);
    body.setColorAt(1, c.bodyBottom);
    p.fillPath(roundedBox(box.adjusted(1, 1, -1, -1), radius - 1), body);
    constexpr int kBand = 4;
    p.setBrush(Qt::NoBrush);
    for (int i = kBand; i >= 1; --i) {
        p.setPen(QPen(faded(c.shade, qreal(kBand - i + 1) / kBand), 1));
        const qreal r = std::max(radius - i, 0);
        p.drawRoundedRect(box.adjusted(i + 0.5, i + 0.5, -i - 0.5, -i - 0.5), r, r);
    }
    QLinearGradient sheen(0, box.top(), 0, box.bottom());
    sheen.setColorAt(0, c.sheen);
    sheen.setColorAt(0.5, faded(c.sheen, 0.15));
    sheen.setColorAt(1, faded(c.sheen, 0));
    p.setPen(QPen(QBrush(sheen), 1));
    p.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
}

// The program's mark: a ring with a play triangle.
void paintEmblem(QPainter& p, const QRect& r, const QColor& colour)
{
    const QRectF box = QRectF(r).adjusted(0.8, 0.8, -0.8, -0.8);
    p.setPen(QPen(colour, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(box);
    const QPointF c = box.center();
    const qreal s = box.width() / 14.0;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({c + QPointF(-2.2, -3.2) * s, c + QPointF(3.4, 0) * s, c + QPointF(-2.2, 3.2) * s}));
}

// A recessed glass panel: a light line under it, a dark rim and a gloss over its upper half.
void paintDisplay(QPainter& p, const QRect& r, int dividerX, int radius, const Palette& c)
{
    const QRectF box = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.padGloss, 1));
    p.drawRoundedRect(box.translated(0, 1), radius, radius);
    QLinearGradient glass(0, r.top(), 0, r.bottom());
    glass.setColorAt(0, c.displayTop);
    glass.setColorAt(1, c.displayBottom);
    p.setPen(QPen(c.displayRim, 1));
    p.setBrush(glass);
    p.drawRoundedRect(box, radius, radius);

    const qreal glossHeight = r.height() * 0.45;
    QPainterPath upper;
    upper.addRect(QRectF(r.left(), r.top(), r.width(), glossHeight));
    QLinearGradient gloss(0, r.top(), 0, r.top() + glossHeight);
    gloss.setColorAt(0, c.displayGloss);
    gloss.setColorAt(1, faded(c.displayGloss, 0.2));
    p.fillPath(roundedBox(box.adjusted(1, 1, -1, -1), std::max(radius - 1, 0)).intersected(upper), gloss);

    if (dividerX > 0) {
        p.setPen(QPen(c.displayRim, 1));
        p.drawLine(QPointF(dividerX + 0.5, r.top() + 5), QPointF(dividerX + 0.5, r.bottom() - 4));
    }
}

// The face under a flat button: one flat colour where its glyph lies, with a rim and a light top line.
void paintPad(QPainter& p, const QRect& r, int radius, const Palette& c)
{
    p.setPen(QPen(c.padRim, 1));
    p.setBrush(c.pad);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.setPen(QPen(c.padGloss, 1));
    const qreal inset = std::max(radius, 2);
    p.drawLine(QPointF(r.left() + inset, r.top() + 1.5), QPointF(r.right() + 1 - inset, r.top() + 1.5));
}

void paintSpeaker(QPainter& p, const QRect& r, const QColor& colour)
{
    p.save();
    p.translate(r.topLeft());
    p.scale(r.width() / 16.0, r.height() / 16.0);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({{1, 6}, {4, 6}, {8, 2.5}, {8, 13.5}, {4, 10}, {1, 10}}));
    p.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(7, 5, 6, 6), -50 * 16, 100 * 16);
    p.drawArc(QRectF(6, 2, 12, 12), -50 * 16, 100 * 16);
    p.restore();
}

} // namespace

QImage windowPicture(const SizeFrame& frame, const SkinStyle& style, int radius, int scale)
{
    const Palette& c = style.palette;
    const QRectF box(QPointF(0, 0), frame.window);
    return shapedPicture(frame.window, scale, roundedBox(box, radius), c.rim, [&](QPainter& p) {
        paintBody(p, box, radius, c);
        if (!frame.emblem.isEmpty())
            paintEmblem(p, frame.emblem, c.accent);
        paintDisplay(p, frame.display, frame.dividerX, style.shape.display, c);
        for (const ButtonPlace& button : frame.buttons)
            paintPad(p, button.place, style.shape.pad, c);
        if (!frame.speaker.isEmpty())
            paintSpeaker(p, frame.speaker, c.status);
    });
}

QImage volumeTrack(const QImage& picture, const SizeFrame& frame, const Palette& palette, int scale)
{
    QImage track = picture.copy(QRect(frame.track.topLeft() * scale, frame.track.size() * scale));
    QPainter p(&track);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(QPen(palette.grooveRim, 1));
    p.setBrush(palette.groove);
    const qreal middle = frame.track.height() / 2.0;
    p.drawRoundedRect(QRectF(0.5, middle - 2.5, frame.track.width() - 1, 5), 2.5, 2.5);
    return track;
}

QImage volumeKnob(QSize size, const Palette& palette, int scale)
{
    const QRectF box(QPointF(0, 0), size);
    QLinearGradient face(0, 0, 0, size.height());
    face.setColorAt(0, palette.knobTop);
    face.setColorAt(1, palette.knobBottom);
    return shapedPicture(size, scale, roundedBox(box, 3), palette.knobRim, [&](QPainter& p) {
        p.fillPath(roundedBox(box.adjusted(1, 1, -1, -1), 2), face);
        p.setPen(QPen(faded(palette.knobRim, 0.55), 1));
        const qreal middle = size.height() / 2 + 0.5; // on a pixel row's centre, so the lines stay sharp
        for (const qreal dy : {-3.0, 0.0, 3.0})
            p.drawLine(QPointF(3, middle + dy), QPointF(size.width() - 3, middle + dy));
    });
}

} // namespace zelvio::skinmaker
