/*
 * Puts a named skin on the main window in main or slim size, and later writes the layout back to
 * that skin's definition file. An apply runs in a fixed order: the name goes to the settings file,
 * the definition fills the metrics, the bitmaps go to the window, and the layout is read,
 * corrected and applied before the outline is cut. The metrics come first because the bitmap step
 * needs the transparent colour and the layout correction needs the main size. The write-back
 * relies on the skin, path and size that the last apply recorded.
 */
#include "skin/SkinLoader.h"

#include "common/Cp1250.h"
#include "common/ProgramFiles.h"
#include "settings/SettingsFile.h"
#include "skin/Bitmaps.h"
#include "skin/Logging.h"
#include "skin/SkinFiles.h"

#include <QFileInfo>

namespace zelvio {
namespace {

Message loaderFailure(const QString& text)
{
    return {QStringLiteral("Zelvio chyba"), QStringLiteral("Zelvio chyba: ") + text, MessageIcon::Error,
            MessageButtons::Ok};
}

// The name as the settings file keeps it, or why the file cannot hold it.
Result<QByteArray> storedSkinName(const QString& name)
{
    if (name.contains(QChar(0)))
        return Failure{QStringLiteral("Název skinu obsahuje nulový znak!")};
    if (std::optional<QByteArray> stored = toCp1250(name))
        return *std::move(stored);
    return Failure{
        QStringLiteral("Název skinu %1 obsahuje znak, který nelze zapsat v kódování Windows-1250!").arg(name)};
}

} // namespace

// The window, the message boxes and the preload are borrowed, not owned, so they must outlive the
// loader; the preload may be null.
SkinLoader::SkinLoader(QString programDir, SkinWindow& window, MessageBoxes& boxes, BitmapPreload* ahead)
    : m_programDir(std::move(programDir))
    , m_window(window)
    , m_boxes(boxes)
    , m_ahead(ahead)
{
}

const SkinMetrics& SkinLoader::apply(const QString& name, bool slim, UnsavedName unsaved)
{
    const Result<QByteArray> stored = storedSkinName(name);
    // This return comes before any member or the window is touched, so the skin in use stays
    // complete and can still be written back.
    if (!stored) {
        m_boxes.show(loaderFailure(stored.error().text));
        return m_metrics;
    }
    // A settings file that cannot be written costs only the memory of the name: the skin still goes on.
    SettingsFile settings(settingsPath(m_programDir));
    if (const Result<> written = settings.writeSkin(*stored); !written && unsaved == UnsavedName::Report)
        m_boxes.show(loaderFailure(written.error().text));

    const LayoutSize size = slim ? LayoutSize::Slim : LayoutSize::Main;
    m_skin = name;
    m_definitionPath = skinFilePath(m_programDir, name, skinfile::kDefinition);
    m_active = size;
    m_window.setMainOnlyControlsVisible(!slim);

    // A name that is no skin of the skins folder is a skin that is not there: nothing is read through it.
    const bool found = isSkinName(skinsFolder(m_programDir), name);
    readDefinition(name, found);
    loadBitmaps(name, slim, found);
    // Absent keys keep the value already in m_layout, which comes from the built-in layout or from
    // skins applied earlier, in either size.
    if (found) {
        IniFile definition(m_definitionPath);
        restoreLayout(definition, size, m_layout);
    }
    m_restored[int(size)] = true;
    keepAboutButtonInReach();
    m_window.applyLayout(m_layout);
    // The outline is cut from the present picture and transparent colour, so this has to follow
    // loadBitmaps.
    m_window.renderOutline();
    return m_metrics;
}

void SkinLoader::readDefinition(const QString& name, bool found)
{
    // For a skin that is not found, these defaults become the metrics, replacing those of the
    // previous skin.
    SkinDefinition d;
    if (found) {
        IniFile definition(m_definitionPath);
        if (definition.unreadable()) {
            // Only the colour is reset here: the sizes and the author remain those of the skin
            // before.
            m_metrics.transparentColor = d.transparentColor;
            m_boxes.show(errorMessage(
                QStringLiteral("Nemohu otevřít definiční soubor skinu defskin.osw u skinu %1!").arg(name)));
            return;
        }
        d = readSkinDefinition(definition);
    }
    m_metrics = {d.mainHeight, d.slimHeight, d.mainWidth, d.slimWidth, d.author, d.transparentColor};
}

Result<QImage> SkinLoader::bitmap(const QString& name, const QString& file) const
{
    const QString path = skinFilePath(m_programDir, name, file);
    if (m_ahead)
        if (auto ready = m_ahead->take(path))
            return *std::move(ready);
    return loadBitmap(path);
}

QImage SkinLoader::drawn(const QString& name, const QString& file, const QImage& bitmap) const
{
    constexpr int kTwice = 2;
    // A scale of 1.5 still draws the ordinary bitmap.
    if (m_window.pictureScale() < kTwice)
        return bitmap;
    const QString path = skinFilePath(m_programDir, name, twiceSizeFile(file));
    if (!QFileInfo::exists(path))
        return bitmap; // a skin need not have one
    // A missing picture of twice the size is passed over silently, and an unusable one only leaves
    // a warning in the log, since the ordinary bitmap can be drawn in both cases.
    const Result<QImage> twice = loadBitmap(path);
    if (!twice) {
        qCWarning(lcSkin).noquote() << path << "is not used:" << twice.error().text;
        return bitmap;
    }
    // A 300 x 120 bitmap needs a partner of exactly 600 x 240.
    if (twice->size() != bitmap.size() * kTwice) {
        qCWarning(lcSkin).noquote() << QStringLiteral("%1 is not used: %2 x %3 pixels is not twice the size of %4")
                                           .arg(path)
                                           .arg(twice->width())
                                           .arg(twice->height())
                                           .arg(file);
        return bitmap;
    }
    QImage sharp = *twice;
    // With the ratio of 2, an image 600 pixels wide still covers 300 units of the window, so
    // positions and sizes in the layout hold for both pictures.
    sharp.setDevicePixelRatio(kTwice);
    return sharp;
}

// Stops at the first file that cannot be loaded; what loaded before it stays.
void SkinLoader::loadBitmaps(const QString& name, bool slim, bool found)
{
    const auto fail = [&](const Failure& failure) {
        // Both texts go into one arg() call, so a "%2" inside the skin's name is not taken for a
        // placeholder.
        m_boxes.show(errorMessage(QStringLiteral("Chyba při načítání skinu %1!\n CHYBA: %2").arg(name, failure.text)));
    };
    // Hidden until the new picture is in place: if that picture fails to load, the window picture
    // stays hidden, while a later failure leaves the new one showing.
    m_window.setWindowPictureVisible(false);
    m_window.setTransparentColor(m_metrics.transparentColor);
    const QString pictureFile = slim ? skinfile::kSlimPicture : skinfile::kMainPicture;
    if (!found)
        return fail({cannotOpenFileText(skinFilePath(m_programDir, name, pictureFile))});
    const Result<QImage> picture = bitmap(name, pictureFile);
    if (!picture)
        return fail(picture.error());
    m_window.setWindowPicture(*picture, drawn(name, pictureFile, *picture));
    m_window.setWindowPictureVisible(true);
    // The slim size loads no volume pictures, so the window keeps the ones it was last given.
    if (!slim) {
        const Result<QImage> track = bitmap(name, skinfile::kVolumeTrack);
        if (!track)
            return fail(track.error());
        m_window.setVolumeTrack(bottomLeftTransparent(drawn(name, skinfile::kVolumeTrack, *track)));
        const Result<QImage> knob = bitmap(name, skinfile::kVolumeKnob);
        if (!knob)
            return fail(knob.error());
        m_window.setVolumeKnob(bottomLeftTransparent(drawn(name, skinfile::kVolumeKnob, *knob)));
    }
    for (const Control button : kGlyphButtons) {
        const QString file = glyphFile(button, slim);
        const Result<QImage> glyph = bitmap(name, file);
        if (!glyph)
            return fail(glyph.error());
        m_window.setButtonGlyph(button, bottomLeftTransparent(drawn(name, file, *glyph)));
    }
}

// Works on m_layout itself, so it must run after restoreLayout and before applyLayout, and the
// corrected values are what writeBackLayout hands on. The main size is the limit in slim size too.
void SkinLoader::keepAboutButtonInReach()
{
    ControlLayout& about = m_layout.control(Control::AboutButton);
    // With a main width of 400, a left of 399 stays, while 400 or -1 becomes 0.
    if (about.left < 0 || about.left >= m_metrics.mainWidth)
        about.left = 0;
    if (about.top < 0 || about.top >= m_metrics.mainHeight)
        about.top = 0;
    about.width = std::max(about.width, 3);
    about.height = std::max(about.height, 3);
}

void SkinLoader::writeBackLayout()
{
    // No size is active until an apply has got past the check of the name, so closing before that
    // writes nothing.
    if (!m_active || !m_restored[int(*m_active)])
        return;
    // Asked again now, as the folder may have changed since the skin was applied: the write must stay in the skin's
    // own folder, and the file is replaced through a link, so a linked definition file is not written either.
    if (!isSkinName(skinsFolder(m_programDir), m_skin) || QFileInfo(m_definitionPath).isSymLink()) {
        m_boxes.show(standardErrorMessage(QStringLiteral("Unable to write to %1").arg(m_definitionPath)));
        return;
    }
    IniFile definition(m_definitionPath);
    if (const Result<> saved = saveLayout(definition, *m_active, m_layout); !saved)
        m_boxes.show(standardErrorMessage(saved.error().text));
}

} // namespace zelvio
