#pragma once

#include "settings/IniFile.h"
#include "skin/Control.h"

#include <QString>

namespace zelvio {

// The files of a skin folder, ProgramDir + "skins/" + the skin's name.
namespace skinfile {
inline const QString kDefinition = QStringLiteral("defskin.osw");
inline const QString kMainPicture = QStringLiteral("MainSkin.bmp");
inline const QString kSlimPicture = QStringLiteral("SlimSkin.bmp");
inline const QString kVolumeTrack = QStringLiteral("MainVolumeBackground.bmp");
inline const QString kVolumeKnob = QStringLiteral("MainVolumeButton.bmp");
} // namespace skinfile

[[nodiscard]] inline QString skinsFolder(const QString& programDir)
{
    return programDir + QStringLiteral("skins/");
}

[[nodiscard]] inline QString skinFilePath(const QString& programDir, const QString& skin, const QString& file)
{
    return skinsFolder(programDir) + skin + QLatin1Char('/') + file;
}

// Whether `name` is a skin of the skins folder: one entry of it that is a folder, never a path. A symbolic link counts
// only when it leads to another folder directly in the skins folder, so nothing read or written through a skin name
// can be outside that folder.
[[nodiscard]] bool isSkinName(const QString& skinsDir, const QString& name);

// The glyph file of a button in a size: only play and stop have slim glyphs of their own.
[[nodiscard]] QString glyphFile(Control button, bool slim);

// The buttons in the order their glyphs are loaded.
inline constexpr std::array kGlyphButtons{Control::CloseButton, Control::MinimizeButton, Control::SizeButton,
                                          Control::PlayButton,  Control::StopButton,     Control::SettingsButton,
                                          Control::AboutButton};

// The bitmaps a skin shows in a size, in the order they are loaded: the window picture, in main size the volume
// track and knob, then the glyphs.
[[nodiscard]] QStringList bitmapFiles(bool slim);

// What section SKIN of a definition file tells the skin loader.
struct SkinDefinition
{
    qint32 mainHeight = 0;
    qint32 slimHeight = 0;
    qint32 mainWidth = 0;
    qint32 slimWidth = 0;
    QByteArray author = "????";
    qint32 transparentColor = 16777215;
};

// Reads section SKIN in one pass; a missing file or key gives the defaults.
[[nodiscard]] SkinDefinition readSkinDefinition(IniFile& file);

} // namespace zelvio
