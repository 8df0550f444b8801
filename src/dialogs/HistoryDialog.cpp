/*
 * Builds the song history window and keeps its widgets in step with m_logic. A filter edit goes to
 * the logic first, then showEntries rebuilds the list from visible(), one top-level item per entry
 * in the same order, so a row number means the same on both sides. Copying and saving take their
 * data from the logic and not from the widgets.
 */
#include "dialogs/HistoryDialog.h"

#include "common/widgets/DialogLook.h"
#include "common/widgets/FileChooser.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace zelvio {
namespace {

QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false); // Enter in the filter field closes nothing
    return b;
}

} // namespace

HistoryDialog::HistoryDialog(QWidget* parent, MessageBoxes& boxes)
    : QDialog(parent)
    , m_logic(boxes)
{
    setObjectName(QStringLiteral("HistoryDialog"));
    setWindowTitle(QStringLiteral("Historie skladeb"));
    resize(560, 420);
    keepCentredOnOwner(*this);

    m_filterEdit = new QLineEdit(this);
    m_filterEdit->setObjectName(QStringLiteral("filterLineEdit"));
    m_filterEdit->setClearButtonEnabled(true);
    auto* filterLabel = new QLabel(QStringLiteral("&Hledat:"), this);
    filterLabel->setBuddy(m_filterEdit);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_filterEdit, 1);

    // Items of a tree widget show their texts as plain text: a title is never read as markup.
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("historyTreeWidget"));
    m_list->setAccessibleName(QStringLiteral("Přehrané tituly"));
    m_list->setHeaderLabels({QStringLiteral("Čas"), QStringLiteral("Rádio"), QStringLiteral("Titul")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(true);

    m_copyButton = button(QStringLiteral("&Kopírovat"), QStringLiteral("copyButton"), this);
    m_saveButton = button(QStringLiteral("&Uložit jako…"), QStringLiteral("saveButton"), this);
    QPushButton* closeButton = button(QStringLiteral("&Zavřít"), QStringLiteral("closeButton"), this);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_copyButton);
    buttonRow->addWidget(m_saveButton);
    buttonRow->addStretch();
    buttonRow->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttonRow);

    connect(m_filterEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_logic.setFilter(text);
        showEntries();
    });
    // With no current item the row is -1, which clears the selection in the logic and so disables
    // copying.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        m_logic.select(item ? m_list->indexOfTopLevelItem(item) : -1);
        m_copyButton->setEnabled(m_logic.canCopy());
    });
    connect(m_copyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_logic.copyText()); });
    connect(m_saveButton, &QPushButton::clicked, this, &HistoryDialog::askExportPath);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void HistoryDialog::run(std::vector<HistoryEntry> entries)
{
    // Must come before the filter is cleared: clearing a field that held text runs the textChanged
    // handler, which has to work on the new entries.
    m_logic.load(std::move(entries));
    m_filterEdit->clear(); // no signal when it was empty already
    // Fills the list when the field was empty and no signal came; otherwise it just repeats the
    // handler's work.
    showEntries();
    m_filterEdit->setFocus();
    exec();
}

void HistoryDialog::showEntries()
{
    m_list->clear();
    for (const HistoryEntry* entry : m_logic.visible()) {
        // Day, month and hour carry no leading zero, minutes and seconds do: 9:05:07.
        m_list->addTopLevelItem(new QTreeWidgetItem(
            QStringList{entry->time.toString(QStringLiteral("d.M.yyyy H:mm:ss")), entry->station, entry->title}));
    }
    // Setting no current item gives no signal when there was none before, so the logic and the
    // copy button are reset explicitly below.
    m_list->setCurrentItem(nullptr);
    m_logic.select(-1);
    m_copyButton->setEnabled(false);
    // Saving depends on the rows shown, not on a selection; a filter that matches nothing disables
    // it.
    m_saveButton->setEnabled(!m_logic.visible().empty());
}

void HistoryDialog::askExportPath()
{
    // Only the filtered rows are written. The result of exportTo can be ignored here, since it
    // shows the error box itself.
    askForFile(*this, FileChoice::Save, QStringLiteral("saveFileDialog"), QStringLiteral("Uložit historii skladeb"),
               QStringLiteral("CSV (*.csv)"), QStringLiteral("historie.csv"),
               [this](const QString& path) { m_logic.exportTo(path); });
}

} // namespace zelvio
