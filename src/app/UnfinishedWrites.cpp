/*
 * Clears leftovers of interrupted writes in two passes: the program folder once, with the names of
 * four files, then each skin's folder with the one file written there.
 */
#include "app/UnfinishedWrites.h"

#include "common/ProgramFiles.h"
#include "settings/AtomicFile.h"
#include "skin/SkinFiles.h"

#include <QDir>
#include <QFileInfo>

namespace zelvio {

void removeUnfinishedWrites(const QString& programDir)
{
    QStringList programFiles;
    for (const QString& path :
         {settingsPath(programDir), cataloguePath(programDir), updatePath(programDir), historyPath(programDir)})
        programFiles << QFileInfo(path).fileName();
    removeUnfinishedReplacements(programDir, programFiles);
    const QString skins = skinsFolder(programDir);
    for (const QString& skin : QDir(skins).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        // A folder that isSkinName() turns down is left untouched, even though it lies among the
        // skins.
        if (isSkinName(skins, skin))
            removeUnfinishedReplacements(skins + skin, {skinfile::kDefinition});
    }
}

} // namespace zelvio
