#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>

namespace zelvio {

// What the skin page shows of one skin: its window picture and four lines of details.
struct SkinPreview
{
    QImage picture; // the transparent colour fully transparent; null when the skin cannot be shown
    std::array<QString, 4> lines;
};

// The skins of the skins folder (the entries that isSkinName() takes), in the file system's order; hidden entries
// are left out. A missing folder gives an empty list.
[[nodiscard]] QStringList listSkins(const QString& skinsDir);

// The skin's MainSkin.bmp without its transparent colour and the details from its defskin.osw, shown as written there; a missing or partial
// definition file gives the defaults. Without a loadable picture the preview is unknownSkin().
[[nodiscard]] SkinPreview previewSkin(const QString& skinDir);

// The preview of nothing that could be shown.
[[nodiscard]] SkinPreview unknownSkin();

} // namespace zelvio
