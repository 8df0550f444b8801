/*
 * Turns one SkinStyle into a folder of bitmaps and a definition file. writeSkin() draws the window
 * pictures, volume parts and button glyphs first, then writes the definition, whose layout
 * sections come from the same frames that placed the drawings. The steps are chained with &&, so
 * the first failure ends the run with its message in `error`. Bitmaps saved before that remain,
 * while the definition is not touched until all of them are written.
 */
#include "SkinWriter.h"

#include "GlyphPainter.h"
#include "SkinFrames.h"
#include "SkinPainter.h"
#include "common/Cp1250.h"
#include "settings/AtomicFile.h"
#include "settings/IniFile.h"
#include "skin/Bitmaps.h"
#include "skin/SkinColor.h"
#include "skin/SkinFiles.h"
#include "skin/SkinLayout.h"

#include <QBuffer>
#include <QDir>

namespace zelvio::skinmaker {
namespace {

// writeDefinition() takes the value of the Cp1250 conversion without testing it, so this text,
// like each style's name, must be expressible in that code page.
const QString kAuthor = QStringLiteral("Tým Zelvio");
// Both come with every Debian desktop.
constexpr char kTextFont[] = "DejaVu Sans";
constexpr char kTimeFont[] = "DejaVu Sans Mono";

// Glyphs leave this much of the face free on every side, clear of the face's rim and light line.
constexpr int kGlyphInset = 3;

// Gives a null rectangle for a button the frame lacks. writeGlyphs() would turn its 0x0 size into
// -6x-6, so each glyph button needs a place in the main frame, and in the slim one too if it has a
// slim glyph.
QRect placeOf(const SizeFrame& frame, Control button)
{
    for (const ButtonPlace& b : frame.buttons) {
        if (b.name == button)
            return b.place;
    }
    return {};
}

// The default stands for the close button but also catches any control without a case: a new
// button shows the Close glyph until it is added here.
Glyph glyphOf(Control button)
{
    switch (button) {
    case Control::PlayButton: return Glyph::Play;
    case Control::StopButton: return Glyph::Stop;
    case Control::SettingsButton: return Glyph::Settings;
    case Control::AboutButton: return Glyph::About;
    case Control::SizeButton: return Glyph::Slim;
    case Control::MinimizeButton: return Glyph::Minimize;
    default: return Glyph::Close;
    }
}

QColor inkOf(Control button, const Palette& c)
{
    if (button == Control::PlayButton)
        return c.accent;
    return button == Control::CloseButton ? c.closeInk : c.ink;
}

QColor textColour(TextRole role, const Palette& c)
{
    // There is no default on purpose of the check it allows: a compiler can warn when a new role
    // is not handled. Time and Brand leave the switch to share the accent colour below.
    switch (role) {
    case TextRole::Title: return c.title;
    case TextRole::Info: return c.info;
    case TextRole::Status: return c.status;
    case TextRole::Time:
    case TextRole::Brand: break;
    }
    return c.accent;
}

SkinLayout layoutOf(const SizeFrame& frame, const Palette& palette)
{
    // Buttons receive a full rectangle, labels only a position and a font. Whatever is not set
    // here keeps the default of SkinLayout.
    SkinLayout layout;
    for (const ButtonPlace& b : frame.buttons) {
        ControlLayout& c = layout.control(b.name);
        c.left = b.place.left();
        c.top = b.place.top();
        c.width = b.place.width();
        c.height = b.place.height();
    }
    for (const LabelPlace& l : frame.labels) {
        ControlLayout& c = layout.control(l.name);
        const bool time = l.role == TextRole::Time;
        c.left = l.at.x();
        c.top = l.at.y();
        c.font.charset = 238; // Central European
        c.font.color = skinColorValue(textColour(l.role, palette));
        // Negative as in Windows fonts, where that means the height of the characters without
        // internal leading: 12 pixels are stored as -12.
        c.font.height = -l.pixels;
        // Digits of equal width keep the time from shifting as it changes. Name and pitch are
        // chosen by the same test and must agree.
        c.font.name = time ? kTimeFont : kTextFont;
        c.font.pitch = time ? FontPitch::Fixed : FontPitch::Variable;
        c.font.style.bold = l.bold;
    }
    // A frame with an empty track gets no volume entries at all. For the knob only the top is set.
    if (!frame.track.isEmpty()) {
        ControlLayout& track = layout.control(Control::VolumeTrack);
        track.left = frame.track.left();
        track.top = frame.track.top();
        layout.control(Control::VolumeKnob).top = frame.knobTop();
    }
    return layout;
}

bool saveBitmap(const QImage& image, const QString& folder, const QString& file, QString* error)
{
    const QString path = folder + QLatin1Char('/') + file;
    // Drawn into memory first: QImage::save() into a file ignores a failed final flush.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // RGB32 carries no alpha, so transparency in the saved file can come only from a key colour.
    // The target is replaced only after the encoding succeeded; a failure there leaves an existing
    // file as it was.
    if (buffer.open(QIODevice::WriteOnly) && image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP")
        && replaceFileAtomically(path, bytes))
        return true;
    *error = QStringLiteral("Cannot write %1").arg(path);
    return false;
}

// The file of a bitmap drawn at a scale: 1x under its own name, 2x as its picture of twice the size.
QString scaledFile(const QString& file, int scale)
{
    // Expects 1 or 2: any other scale would also take the name of the twice-size file.
    return scale == 1 ? file : twiceSizeFile(file);
}

bool writeGlyphs(const QString& folder, const SkinStyle& style, int scale, QString* error)
{
    const auto write = [&](Control button, bool slim) {
        // The inset is taken off before scaling, so it grows with the picture. A face of 26x22
        // gives a glyph of 20x16, and at scale 2 one of 40x32 with 6 pixels free on each side.
        const QSize size =
            placeOf(slim ? slimFrame() : mainFrame(), button).size() - QSize(2 * kGlyphInset, 2 * kGlyphInset);
        const QImage glyph = glyphImage(glyphOf(button), size * scale, style.palette.pad, inkOf(button, style.palette));
        return saveBitmap(glyph, folder, scaledFile(glyphFile(button, slim), scale), error);
    };
    // A shared glyph is drawn once, to the size of the face in the main frame.
    for (const Control button : kGlyphButtons) {
        if (!write(button, false))
            return false;
        // The window buttons stand alike in both sizes and share one glyph; play and stop have slim glyphs.
        if (glyphFile(button, true) != glyphFile(button, false) && !write(button, true))
            return false;
    }
    return true;
}

// The pictures serve only for their width and height, which must be those of scale 1.
bool writeDefinition(const QString& path, const SkinStyle& style, const QImage& main, const QImage& slim,
                     QString* error)
{
    // Written afresh, so that nothing of an earlier run stays behind, and put in place only when complete.
    const bool written = writeFileAfresh(path, [&](const QString& newPath) {
        // Works on the path handed in by writeFileAfresh(), not on the final one. The SKIN values
        // are gathered in a batch and committed before the layouts are saved, and the lambda's
        // result reports whether all of it succeeded.
        IniFile file(newPath);
        file.beginBatch();
        const bool skin = file.writeString("SKIN", "Name", toCp1250(style.name).value())
            && file.writeString("SKIN", "Autor", toCp1250(kAuthor).value())
            && file.writeInteger("SKIN", "MainWidth", main.width())
            && file.writeInteger("SKIN", "MainHeigth", main.height())
            && file.writeInteger("SKIN", "SlimWidth", slim.width())
            && file.writeInteger("SKIN", "SlimHeigth", slim.height())
            && file.writeInteger("SKIN", "TransparentColor", skinColorValue(QColor::fromRgb(kCutColour)));
        return skin && file.commitBatch() && saveLayout(file, LayoutSize::Main, layoutOf(mainFrame(), style.palette))
            && saveLayout(file, LayoutSize::Slim, layoutOf(slimFrame(), style.palette));
    });
    if (!written)
        *error = QStringLiteral("Unable to write to %1").arg(path);
    return written;
}

} // namespace

bool writeSkin(const QString& skinsFolder, const SkinStyle& style, QString* error)
{
    const QString folder = skinsFolder + QLatin1Char('/') + style.folder;
    // mkpath() also creates missing parents and succeeds if the folder exists. Nothing is deleted
    // from it, so @2x files of an earlier run stay after twiceSize is turned off.
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Cannot create %1").arg(folder);
        return false;
    }
    // The track copies pixels out of the main picture, so both must be drawn at the same scale.
    const auto writeBitmaps = [&](int scale) {
        const QImage main = windowPicture(mainFrame(), style, style.shape.body, scale);
        const QImage slim = windowPicture(slimFrame(), style, style.shape.slimBody, scale);
        const Palette& palette = style.palette;
        return saveBitmap(main, folder, scaledFile(skinfile::kMainPicture, scale), error)
            && saveBitmap(slim, folder, scaledFile(skinfile::kSlimPicture, scale), error)
            && saveBitmap(volumeTrack(main, mainFrame(), palette, scale), folder,
                          scaledFile(skinfile::kVolumeTrack, scale), error)
            && saveBitmap(volumeKnob(mainFrame().knob, palette, scale), folder,
                          scaledFile(skinfile::kVolumeKnob, scale), error)
            && writeGlyphs(folder, style, scale, error);
    };
    // The definition gets pictures of scale 1 even for a style with twiceSize: a window 300 pixels
    // wide is recorded as 300, not as the 600 of its doubled bitmap.
    return writeBitmaps(1) && (!style.twiceSize || writeBitmaps(2))
        && writeDefinition(folder + QLatin1Char('/') + skinfile::kDefinition, style,
                           windowPicture(mainFrame(), style, style.shape.body),
                           windowPicture(slimFrame(), style, style.shape.slimBody), error);
}

} // namespace zelvio::skinmaker
