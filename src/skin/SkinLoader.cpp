#include "skin/SkinLoader.h"

#include "common/Cp1250.h"
#include "settings/SettingsFile.h"
#include "skin/Bitmaps.h"
#include "skin/SkinFiles.h"

namespace zelvio {
namespace {

Message loaderFailure(const QString& text)
{
    return {QStringLiteral("Zelvio chyba"), QStringLiteral("Zelvio chyba: ") + text, MessageIcon::Error,
            MessageButtons::Ok};
}

} // namespace

SkinLoader::SkinLoader(MainState& state, TComponentForm& component, SkinWindow& window, MessageBoxes& boxes)
    : m_state(state)
    , m_component(component)
    , m_window(window)
    , m_boxes(boxes)
{
}

void SkinLoader::ApplySkin(const QString& name)
{
    m_component.CurrentSkin = name;
    SettingsFile settings(m_state.settingsPath());
    const auto stored = toCp1250(name);
    if (!stored || !settings.writeSkin(*stored)) {
        m_boxes.show(loaderFailure(settings.errorText()));
        m_window.showVolume();
        return;
    }

    const bool slim = m_component.SlimMode;
    const LayoutSize size = slim ? LayoutSize::Slim : LayoutSize::Main;
    m_definitionPath = skinFilePath(m_state.ProgramDir, name, skinfile::kDefinition);
    m_active = size;
    m_window.setMainOnlyControlsVisible(!slim);

    readDefinition(name, m_definitionPath);
    loadBitmaps(name);

    IniFile definition(m_definitionPath);
    restoreLayout(definition, size, m_layout);
    m_restored[int(size)] = true;
    keepAboutButtonInReach();
    m_window.applyLayout(m_layout);
    m_window.renderOutline();
    m_window.refreshLabels();
    m_window.showVolume();
}

void SkinLoader::readDefinition(const QString& name, const QString& definitionPath)
{
    IniFile definition(definitionPath);
    if (definition.unreadable()) {
        m_state.SkinTransparentColor = SkinDefinition{}.transparentColor;
        m_boxes.show(errorMessage(QStringLiteral("Nemohu otevřít definiční soubor skinu defskin.osw u skinu %1!")
                                      .arg(name)));
        return;
    }
    const SkinDefinition d = readSkinDefinition(definition);
    m_state.SkinMainHeight = d.mainHeight;
    m_state.SkinSlimHeight = d.slimHeight;
    m_state.SkinMainWidth = d.mainWidth;
    m_state.SkinSlimWidth = d.slimWidth;
    m_state.SkinAuthor = d.author;
    m_state.SkinTransparentColor = d.transparentColor;
}

std::optional<QImage> SkinLoader::bitmap(const QString& name, const QString& file, QString* error) const
{
    return loadBitmap(skinFilePath(m_state.ProgramDir, name, file), error);
}

// Stops at the first file that cannot be loaded; what loaded before it stays.
void SkinLoader::loadBitmaps(const QString& name)
{
    const bool slim = m_component.SlimMode;
    QString error;
    const auto fail = [&] {
        m_boxes.show(errorMessage(QStringLiteral("Chyba při načítání skinu %1!\n CHYBA: %2").arg(name, error)));
    };
    m_window.setWindowPictureVisible(false);
    m_window.setTransparentColor(m_state.SkinTransparentColor);
    const auto picture = bitmap(name, slim ? skinfile::kSlimPicture : skinfile::kMainPicture, &error);
    if (!picture)
        return fail();
    m_window.setWindowPicture(*picture);
    m_window.setWindowPictureVisible(true);
    if (!slim) {
        const auto track = bitmap(name, skinfile::kVolumeTrack, &error);
        if (!track)
            return fail();
        m_window.setVolumeTrack(bottomLeftTransparent(*track));
        const auto knob = bitmap(name, skinfile::kVolumeKnob, &error);
        if (!knob)
            return fail();
        m_window.setVolumeKnob(bottomLeftTransparent(*knob));
    }
    m_state.VolumeStep = static_cast<float>(m_window.volumeTrackWidth() * 0.01);
    for (const QString& button : glyphButtons()) {
        const auto glyph = bitmap(name, glyphFile(button, slim), &error);
        if (!glyph)
            return fail();
        m_window.setButtonGlyph(button, bottomLeftTransparent(*glyph));
    }
}

void SkinLoader::keepAboutButtonInReach()
{
    ControlLayout& about = m_layout.control(QStringLiteral("SBAbout"));
    if (about.left < 0 || about.left >= m_state.SkinMainWidth)
        about.left = 0;
    if (about.top < 0 || about.top >= m_state.SkinMainHeight)
        about.top = 0;
    about.width = std::max(about.width, 3);
    about.height = std::max(about.height, 3);
}

void SkinLoader::writeBackLayout()
{
    if (!m_active || !m_restored[int(*m_active)])
        return;
    IniFile definition(m_definitionPath);
    if (!saveLayout(definition, *m_active, m_layout))
        m_boxes.show(standardErrorMessage(definition.errorText()));
}

} // namespace zelvio
