/*
 * Finds the skins in a folder and turns one of them into a picture and four lines of text, falling
 * back to a fixed preview when the picture does not load.
 */
#include "dialogs/SkinPreview.h"

#include "common/Cp1250.h"
#include "settings/IniFile.h"
#include "skin/Bitmaps.h"
#include "skin/Outline.h"
#include "skin/SkinFiles.h"

#include <QDir>

namespace zelvio {

QStringList listSkins(const QString& skinsDir)
{
    QStringList names = QDir(skinsDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
    names.removeIf([&skinsDir](const QString& name) { return !isSkinName(skinsDir, name); });
    return names;
}

SkinPreview previewSkin(const QString& skinDir)
{
    // The picture decides first; without it the definition is not opened at all.
    const QDir dir(skinDir);
    // A picture the loader would refuse is no preview either.
    const Result<QImage> picture = loadBitmap(dir.filePath(skinfile::kMainPicture));
    if (!picture)
        return unknownSkin();

    IniFile definition(dir.filePath(skinfile::kDefinition));
    // Each missing key falls back on its own: MainWidth=300 without MainHeigth shows as "300 x 0".
    // The key counts exactly as spelled here.
    const auto value = [&definition](const char* key, const char* fallback) {
        return fromCp1250(definition.readString("SKIN", key, fallback));
    };
    // The corners show the dialog behind them, as the window's corners show the desktop.
    return {
        withTransparentColorCut(*picture, readSkinDefinition(definition).transparentColor),
        {QStringLiteral("Skin : ") + value("Name", "none"), QStringLiteral("Autor: ") + value("Autor", "none"),
         QStringLiteral("Velký rozměr: ") + value("MainWidth", "0") + QStringLiteral(" x ") + value("MainHeigth", "0"),
         QStringLiteral("Malý rozměr : ") + value("SlimWidth", "0") + QStringLiteral(" x ")
             + value("SlimHeigth", "0")}};
}

SkinPreview unknownSkin()
{
    // The null picture is what callers test for; the lines keep the order that previewSkin() uses.
    return {QImage(),
            {QStringLiteral("Skin : neznámý"), QStringLiteral("Autor: neznámý"), QStringLiteral("Velký rozměr: 0 x 0"),
             QStringLiteral("Malý rozměr : 0 x 0")}};
}

} // namespace zelvio
