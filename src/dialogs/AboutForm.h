#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zelvio {

class Forms;
class LinkLabel;

// The about dialog: the program's name and version, links to the maker's site and portal, and an information text
// that the main window composes each time it opens the dialog. OK, Enter and Escape close it; it has no close box.
class TOAplikaci : public QDialog
{
    Q_OBJECT
public:
    explicit TOAplikaci(Forms& forms);

    // The version comes from the file `exeName` (see FileVersionText).
    void SetAboutInfo(const QString& exeName, const QString& info, const QString& title);

    QLabel* LogoImage = nullptr;
    QLabel* SoftwareNameLabel = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    LinkLabel* LabelOSW = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* PortalImage = nullptr;
    QLabel* PortalLabel = nullptr;
    QLabel* PortalLabel2 = nullptr;
    LinkLabel* LabelPortal = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

private:
    QLayout* createTitleArea(Forms& forms);
    QLayout* createPortalArea(Forms& forms);
};

// Replaces the memo's lines by the lines of the text (see memoLines).
void FillMemoLines(const QString& text, QPlainTextEdit& memo);

// The main window's about button: composes the information text, fills the dialog and shows it.
void runAboutDialog(Forms& forms);

} // namespace zelvio
