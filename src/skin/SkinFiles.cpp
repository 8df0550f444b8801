/*
 * Maps a skin's name, buttons and window size to the files of its folder, and reads its definition
 * into a SkinDefinition. Check a name with isSkinName() before it goes into skinFilePath(), which
 * joins its parts as given.
 */
#include "skin/SkinFiles.h"

#include <QDir>
#include <QFileInfo>

namespace zelvio {

bool isSkinName(const QString& skinsDir, const QString& name)
{
    if (name.isEmpty() || name == u"." || name.contains(u"..") || name.contains(u'/') || name.contains(u'\\')
        || name.contains(QChar(0)))
        return false;
    const QDir skins(skinsDir);
    const QFileInfo entry(skins.filePath(name));
    if (!entry.isDir())
        return false;
    // With all links resolved, the target's parent must be the skins folder itself, so a link to a
    // deeper folder is refused too.
    return !entry.isSymLink() || QFileInfo(entry.canonicalFilePath()).path() == skins.canonicalPath();
}

// Dropping the first two letters turns SBPlay into PlayButton.bmp, or SlimPlayButton.bmp in slim
// size, while SBSlim gives SlimButton.bmp in both.
QString glyphFile(Control button, bool slim)
{
    // The file names of the glyphs, named after the buttons.
    const QString file = controlName(button).mid(2) + QStringLiteral("Button.bmp");
    const bool hasSlimGlyph = button == Control::PlayButton || button == Control::StopButton;
    return slim && hasSlimGlyph ? QStringLiteral("Slim") + file : file;
}

QStringList bitmapFiles(bool slim)
{
    QStringList files{slim ? skinfile::kSlimPicture : skinfile::kMainPicture};
    if (!slim)
        files << skinfile::kVolumeTrack << skinfile::kVolumeKnob;
    for (const Control button : kGlyphButtons)
        files << glyphFile(button, slim);
    return files;
}

SkinDefinition readSkinDefinition(IniFile& file)
{
    SkinDefinition d;
    // The key spellings must stay as they are, or values in existing files would no longer be
    // found.
    d.mainHeight = file.readInteger("SKIN", "MainHeigth", d.mainHeight);
    d.slimHeight = file.readInteger("SKIN", "SlimHeigth", d.slimHeight);
    d.mainWidth = file.readInteger("SKIN", "MainWidth", d.mainWidth);
    d.slimWidth = file.readInteger("SKIN", "SlimWidth", d.slimWidth);
    d.author = file.readString("SKIN", "Autor", d.author);
    d.transparentColor = file.readInteger("SKIN", "TransparentColor", d.transparentColor);
    return d;
}

} // namespace zelvio
