#pragma once

#include "dialogs/AboutLogic.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace zelvio {

class UrlOpener;

// The about dialog: the program's name and version, links to the maker's site and portal, and an information text
// composed afresh at each opening. OK, Enter and Escape close it; it has no close box.
class AboutDialog final : public QDialog
{
    Q_OBJECT
public:
    AboutDialog(QWidget* parent, UrlOpener& urlOpener);

    // Composes the text from `facts`, reads the version from the running executable's file, and shows the dialog
    // modally.
    void run(const AboutFacts& facts);

private:
    QLayout* createTitleArea(UrlOpener& urlOpener);
    QLayout* createPortalArea(UrlOpener& urlOpener);

    QLabel* m_versionLabel = nullptr;
    QPlainTextEdit* m_infoText = nullptr;
};

} // namespace zelvio
