#include "skin/SkinFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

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
    return !entry.isSymLink() || QFileInfo(entry.canonicalFilePath()).path() == skins.canonicalPath();
}

QString glyphFile(const QString& button, bool slim)
{
    static const QHash<QString, QString> files = {
        {QStringLiteral("SBClose"), QStringLiteral("CloseButton.bmp")},
        {QStringLiteral("SBMinimize"), QStringLiteral("MinimizeButton.bmp")},
        {QStringLiteral("SBSlim"), QStringLiteral("SlimButton.bmp")},
        {QStringLiteral("SBPlay"), QStringLiteral("PlayButton.bmp")},
        {QStringLiteral("SBStop"), QStringLiteral("StopButton.bmp")},
        {QStringLiteral("SBSettings"), QStringLiteral("SettingsButton.bmp")},
        {QStringLiteral("SBAbout"), QStringLiteral("AboutButton.bmp")},
    };
    const QString file = files.value(button);
    const bool hasSlimGlyph = button == u"SBPlay" || button == u"SBStop";
    return slim && hasSlimGlyph ? QStringLiteral("Slim") + file : file;
}

const QStringList& glyphButtons()
{
    static const QStringList buttons{"SBClose", "SBMinimize", "SBSlim", "SBPlay", "SBStop", "SBSettings", "SBAbout"};
    return buttons;
}

SkinDefinition readSkinDefinition(IniFile& file)
{
    SkinDefinition d;
    d.mainHeight = file.readInteger("SKIN", "MainHeigth", d.mainHeight);
    d.slimHeight = file.readInteger("SKIN", "SlimHeigth", d.slimHeight);
    d.mainWidth = file.readInteger("SKIN", "MainWidth", d.mainWidth);
    d.slimWidth = file.readInteger("SKIN", "SlimWidth", d.slimWidth);
    d.author = file.readString("SKIN", "Autor", d.author);
    d.transparentColor = file.readInteger("SKIN", "TransparentColor", d.transparentColor);
    return d;
}

} // namespace zelvio
