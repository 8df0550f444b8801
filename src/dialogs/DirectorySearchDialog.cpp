/*
 * Connects the widgets of the station search to DirectorySearchLogic, which holds the query, the
 * results and the status. User actions go to the logic through the connections made in the
 * constructor and createFields; its signals come back to clear the list, append rows and refresh
 * the status. Rows are appended in the order of the logic's results, so a row number is also the
 * index of a result, and playing and adding rely on that. run() resets both sides before each
 * opening and reports whether anything was added.
 */
#include "dialogs/DirectorySearchDialog.h"

#include "common/Cp1250.h"
#include "common/widgets/DialogLook.h"
#include "common/widgets/PlainText.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include <map>

namespace zelvio {
namespace {

// Push buttons in a QDialog are auto-default unless told otherwise, so a new button of this dialog
// should be made here too.
QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false); // Enter in a field searches and closes nothing
    return b;
}

// "Všechny", then every country the locale data knows, by its code.
void fillCountries(QComboBox& box)
{
    box.addItem(QStringLiteral("Všechny"), QString());
    // The map sorts the countries by code, not by name, and keeps one entry for each code.
    std::map<QString, QString> countries; // code -> name
    for (int t = QLocale::AnyTerritory + 1; t <= QLocale::LastTerritory; ++t) {
        const auto territory = QLocale::Territory(t);
        const QString code = QLocale::territoryToCode(territory);
        // A territory is listed only if the logic gives the same code for it as Qt does, so each
        // code offered is one that defaultCountry can return.
        if (DirectorySearchLogic::defaultCountry(territory) == code)
            countries.emplace(code, QLocale::territoryToString(territory));
    }
    for (const auto& [code, name] : countries)
        box.addItem(code + QStringLiteral(" – ") + name, code);
}

} // namespace

DirectorySearchDialog::DirectorySearchDialog(QWidget* parent, DirectorySearch& directory, Clock& clock,
                                             MessageBoxes& boxes, QString cataloguePath,
                                             DirectorySearchLogic::Play play)
    : QDialog(parent)
    , m_logic(directory, clock, boxes, std::move(cataloguePath), std::move(play))
{
    setObjectName(QStringLiteral("DirectorySearchDialog"));
    setWindowTitle(QStringLiteral("Hledat rádio"));
    resize(720, 480);
    keepCentredOnOwner(*this);

    // Items of a tree widget show their texts as plain text: a name is never read as markup.
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("resultsTreeWidget"));
    m_list->setAccessibleName(QStringLiteral("Výsledky hledání"));
    m_list->setHeaderLabels({QStringLiteral("Název"), QStringLiteral("Země"), QStringLiteral("Kodek"),
                             QStringLiteral("Datový tok"), QStringLiteral("Oblíbenost")});
    m_list->setRootIsDecorated(false);
    // Lets the view measure one row and use its height for all, which keeps long lists quick; it
    // requires that no row be taller than the others.
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The name column is to take all the spare width; a stretching last section would claim a
    // share of it.
    m_list->header()->setStretchLastSection(false);

    m_statusLabel = plainLabel({}, this);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    // Its caption names the selected station, so run() sets it at each opening.
    m_asQualityBox = new QCheckBox(this);
    m_asQualityBox->setObjectName(QStringLiteral("asQualityCheckBox"));

    m_playButton = button(QStringLiteral("&Přehrát"), QStringLiteral("playButton"), this);
    m_addButton = button(QStringLiteral("Přidat do &katalogu"), QStringLiteral("addButton"), this);
    QPushButton* closeButton = button(QStringLiteral("&Zavřít"), QStringLiteral("closeButton"), this);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_playButton);
    buttonRow->addWidget(m_addButton);
    buttonRow->addStretch();
    buttonRow->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(createFields());
    layout->addWidget(m_list, 1);
    layout->addWidget(m_statusLabel);
    layout->addWidget(m_asQualityBox);
    layout->addLayout(buttonRow);

    connect(&m_logic, &DirectorySearchLogic::cleared, m_list, &QTreeWidget::clear);
    connect(&m_logic, &DirectorySearchLogic::appended, this, &DirectorySearchDialog::showRows);
    connect(&m_logic, &DirectorySearchLogic::statusChanged, this, &DirectorySearchDialog::showStatus);
    // Covers the wheel, the keys and dragging alike, since all of them move the scroll bar.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &DirectorySearchDialog::fetchMoreAtTheEnd);
    // Enter or a double-click on a result plays it.
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { m_logic.play(currentRow()); });
    connect(m_playButton, &QPushButton::clicked, this, [this] { m_logic.play(currentRow()); });
    connect(m_addButton, &QPushButton::clicked, this, &DirectorySearchDialog::addCurrent);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Creates the search fields, links them to the logic and returns their layout, which belongs to no
// widget until the constructor adds it.
QLayout* DirectorySearchDialog::createFields()
{
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("nameLineEdit"));
    m_countryBox = new QComboBox(this);
    m_countryBox->setObjectName(QStringLiteral("countryComboBox"));
    fillCountries(*m_countryBox);
    m_tagEdit = new QLineEdit(this);
    m_tagEdit->setObjectName(QStringLiteral("tagLineEdit"));
    m_codecBox = new QComboBox(this);
    m_codecBox->setObjectName(QStringLiteral("codecComboBox"));
    // The caption and the value are kept apart: the entry without a codec name reads "Jakýkoli",
    // but its data stays the logic's own value, and the data is what setCodec gets.
    for (const QString& codec : DirectorySearchLogic::codecs())
        m_codecBox->addItem(codec.isEmpty() ? QStringLiteral("Jakýkoli") : codec, codec);
    m_brokenBox = new QCheckBox(QStringLiteral("Zobrazit i nef&unkční"), this);
    m_brokenBox->setObjectName(QStringLiteral("brokenCheckBox"));

    // The form layout makes each caption a label tied to its field, so the letter after "&" moves
    // the focus there: Alt+N goes to the name.
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Název:"), m_nameEdit);
    fields->addRow(QStringLiteral("Ze&mě:"), m_countryBox);
    fields->addRow(QStringLiteral("Žánr (&tag):"), m_tagEdit);
    fields->addRow(QStringLiteral("Ko&dek:"), m_codecBox);
    fields->addRow(QString(), m_brokenBox);

    // textEdited, activated and clicked are emitted for the user's actions only. That lets run()
    // reset the fields without each change reaching the logic as a new query; textChanged or
    // currentIndexChanged would break this.
    connect(m_nameEdit, &QLineEdit::textEdited, &m_logic, &DirectorySearchLogic::setName);
    connect(m_tagEdit, &QLineEdit::textEdited, &m_logic, &DirectorySearchLogic::setTag);
    connect(m_nameEdit, &QLineEdit::returnPressed, &m_logic, &DirectorySearchLogic::searchNow);
    connect(m_tagEdit, &QLineEdit::returnPressed, &m_logic, &DirectorySearchLogic::searchNow);
    connect(m_countryBox, &QComboBox::activated, this,
            [this] { m_logic.setCountry(m_countryBox->currentData().toString()); });
    connect(m_codecBox, &QComboBox::activated, this,
            [this] { m_logic.setCodec(m_codecBox->currentData().toString()); });
    connect(m_brokenBox, &QCheckBox::clicked, &m_logic, &DirectorySearchLogic::setIncludeBroken);
    return fields;
}

// The logic is started first because the country box is then set from its query. The return value
// comes from m_added, not from exec(), so the way the dialog is closed makes no difference.
bool DirectorySearchDialog::run(const std::optional<QByteArray>& selectedStation)
{
    // Kept for addCurrent, which runs while exec() is blocking here.
    m_selectedStation = selectedStation;
    m_added = false;
    m_logic.begin(QLocale());
    m_nameEdit->clear();
    m_tagEdit->clear();
    // findData gives -1 for a code that is not in the box; max turns that into 0, the entry
    // "Všechny".
    m_countryBox->setCurrentIndex(std::max(0, m_countryBox->findData(m_logic.query().countryCode)));
    m_codecBox->setCurrentIndex(0);
    m_brokenBox->setChecked(false);
    // A name is a mnemonic's "&" nowhere: doubled, it shows as it is.
    const QString station = selectedStation ? fromCp1250(*selectedStation) : QString();
    // Only the name has its "&" doubled, so "A&B" shows as "A&B" while the one in "k&valitu" still
    // marks the shortcut. replace changes the string in place, hence the copy of the constant.
    m_asQualityBox->setText(QStringLiteral("Přidat jako další k&valitu rádia „%1“")
                                .arg(QString(station).replace(QLatin1Char('&'), QStringLiteral("&&"))));
    m_asQualityBox->setChecked(false);
    // Hidden when no station is selected; as it has just been unchecked, addCurrent then adds an
    // independent station.
    m_asQualityBox->setVisible(selectedStation.has_value());
    // Brings the label and the buttons in line with the restarted logic before the window appears.
    showStatus();
    m_nameEdit->setFocus();
    exec();
    m_logic.begin(QLocale()); // nothing searched stays on its way
    return m_added;
}

// Appends the results from index first on; the earlier ones are in the list already. With 50 rows
// shown, a call with 50 adds the 51st result and those after it.
void DirectorySearchDialog::showRows(int first)
{
    const auto& results = m_logic.results();
    for (size_t i = size_t(first); i < results.size(); ++i) {
        const DirectoryRow row = DirectorySearchLogic::rowOf(results[i]);
        auto* item = new QTreeWidgetItem(QStringList{row.name, row.country, row.codec, row.bitrate, row.popularity});
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        // The list takes ownership of the item and deletes it when it is cleared.
        m_list->addTopLevelItem(item);
    }
    // The first row becomes current only if none is, so a later batch does not move the user's
    // selection.
    if (!m_list->currentItem())
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

void DirectorySearchDialog::showStatus()
{
    m_statusLabel->setText(m_logic.status());
    // Both buttons act on the current row, so they are enabled only while there are results.
    const bool any = !m_logic.results().empty();
    m_playButton->setEnabled(any);
    m_addButton->setEnabled(any);
}

void DirectorySearchDialog::fetchMoreAtTheEnd()
{
    const QScrollBar* bar = m_list->verticalScrollBar();
    // When all rows fit, maximum and value are both 0 and would look like the end of the list; the
    // first test rules that out.
    if (bar->maximum() > 0 && bar->value() == bar->maximum())
        m_logic.fetchMore();
}

// Gives the index of the current result, or -1 when no row is current; callers pass it to the
// logic unchanged.
int DirectorySearchDialog::currentRow() const
{
    QTreeWidgetItem* item = m_list->currentItem();
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}

void DirectorySearchDialog::addCurrent()
{
    // An empty optional stands for a new station of its own, a filled one for a further quality of
    // the selected station.
    const std::optional<QByteArray> qualityOf =
        m_asQualityBox->isChecked() ? m_selectedStation : std::optional<QByteArray>();
    // The call stands left of "||" on purpose: the other way round, a first success would keep
    // every later addition from being carried out. Once true, m_added stays true until the next
    // run, even if a later addition fails.
    m_added = m_logic.addToCatalogue(currentRow(), qualityOf) || m_added;
}

} // namespace zelvio
