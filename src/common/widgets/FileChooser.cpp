/*
 * Opens a file dialog without blocking and passes the picked path to a callback. The dialog
 * deletes itself on closing, so the caller has nothing to clean up.
 */
#include "common/widgets/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace zelvio {

void askForFile(QWidget& parent, FileChoice choice, const QString& objectName, const QString& caption,
                const QString& filter, const QString& suggestedName, std::function<void(const QString& path)> chosen)
{
    auto* chooser = new QFileDialog(&parent, caption, QDir::homePath(), filter);
    chooser->setObjectName(objectName);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    if (choice == FileChoice::Save) {
        chooser->setAcceptMode(QFileDialog::AcceptSave);
        chooser->setDefaultSuffix(QFileInfo(suggestedName).suffix());
        chooser->selectFile(suggestedName);
    } else {
        chooser->setFileMode(QFileDialog::ExistingFile);
    }
    // With `parent` as the context object the connection ends when `parent` is destroyed, so
    // `chosen` cannot run after that.
    QObject::connect(chooser, &QFileDialog::fileSelected, &parent, std::move(chosen));
    chooser->open();
}

} // namespace zelvio
