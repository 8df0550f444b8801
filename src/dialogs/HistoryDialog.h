#pragma once

#include "dialogs/HistoryLogic.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace zelvio {

// "Historie skladeb": the titles that played, newest first, with a filter, copying a title and saving the list.
// What it does lives in HistoryLogic; the widgets pass the user's actions on and show the outcome.
class HistoryDialog final : public QDialog
{
    Q_OBJECT
public:
    HistoryDialog(QWidget* parent, MessageBoxes& boxes);

    // Shows the entries (oldest first, as the history keeps them) modally, the filter empty.
    void run(std::vector<HistoryEntry> entries);

private:
    void showEntries();
    void askExportPath();

    HistoryLogic m_logic;
    QLineEdit* m_filterEdit = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_copyButton = nullptr;
    QPushButton* m_saveButton = nullptr;
};

} // namespace zelvio
