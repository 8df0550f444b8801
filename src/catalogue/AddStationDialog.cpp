/*
 * Builds the add dialog's widgets and carries texts between them and AddStationLogic, which holds
 * the mode, the fields and the result. run() starts a showing, fills the widgets and blocks until
 * the dialog closes. The add button and the mode buttons first copy the typed texts into the logic
 * and then call it; after a change of mode, showFields() copies the outcome back. The logic lives
 * as long as the dialog, so a later run() can take up the mode of the last one.
 */
#include "catalogue/AddStationDialog.h"

#include "common/widgets/DialogLook.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zelvio {
namespace {

// Returns the pointer with its concrete type, so that a widget can be created, named and assigned
// in one expression.
template <typename Field>
Field* named(Field* field, const QString& name)
{
    field->setObjectName(name);
    return field;
}

// The label is created without a parent; the grid it is added to gives it one.
QLabel* requiredMark()
{
    auto* mark = new QLabel(QStringLiteral("*"));
    QFont bold = mark->font();
    bold.setBold(true);
    mark->setFont(bold);
    QPalette red = mark->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    mark->setPalette(red);
    return mark;
}

} // namespace

AddStationDialog::AddStationDialog(QWidget* parent, QString cataloguePath, MessageBoxes& boxes)
    : QDialog(parent, Qt::Tool)
    , m_logic(std::move(cataloguePath), boxes)
{
    setObjectName(QStringLiteral("AddRadioForm"));
    setWindowTitle(QStringLiteral("Přidat rádio nebo kvalitu"));
    setFixedSize(380, 397);
    keepCentredOnOwner(*this);

    // The bands touch each other and the dialog's edges, and bring their own margins. The stretch
    // of 1 gives the spare height to the middle band.
    auto* bands = new QVBoxLayout(this);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);
    bands->addWidget(makeHeaderBand(QStringLiteral("Přidat rádio nebo kvalitu"),
                                    {QStringLiteral("Vyplňte potřebné údaje a stiskněte tlačítko \"Přidat\"")},
                                    {style()->standardIcon(QStyle::SP_MediaVolume).pixmap(32, 32)}));
    bands->addWidget(createMiddleBand(), 1);
    bands->addWidget(createBottomBand());
}

QWidget* AddStationDialog::createMiddleBand()
{
    auto* band = new QWidget;
    // Both buttons end up as children of the same band, which makes them exclude each other
    // without a button group.
    m_newStationButton = named(new QRadioButton(QStringLiteral("&Nové rádio")), QStringLiteral("RBNew"));
    m_newQualityButton = named(new QRadioButton(QStringLiteral("Nová k&valita")), QStringLiteral("RBQuality"));
    m_newStationButton->setChecked(true);
    m_nameEdit = named(new QLineEdit, QStringLiteral("NewRadioEdit"));
    m_qualityBox = named(new QComboBox, QStringLiteral("CBQuality"));
    m_qualityBox->setEditable(true);
    // The user may type a bit rate that is not in the list; NoInsert keeps Enter from adding it to
    // the entries.
    m_qualityBox->setInsertPolicy(QComboBox::NoInsert);
    m_qualityBox->addItems(AddStationLogic::kQualityEntries);
    m_urlEdit = named(new QLineEdit, QStringLiteral("URLEdit"));
    m_ownerEdit = named(new QLineEdit, QStringLiteral("OwnerEdit"));
    m_techEdit = named(new QLineEdit, QStringLiteral("TechEdit"));
    m_typeEdit = named(new QLineEdit, QStringLiteral("TypeEdit"));
    m_locationEdit = named(new QLineEdit, QStringLiteral("LocationEdit"));
    m_descMemo = named(new QPlainTextEdit, QStringLiteral("DescMemo"));
    // Tab moves on to the next widget here instead of typing a tab character into the description.
    m_descMemo->setTabChangesFocus(true);

    auto* modes = new QHBoxLayout;
    modes->addWidget(m_newStationButton);
    modes->addWidget(m_newQualityButton);
    modes->addStretch(1);

    auto* grid = new QGridLayout(band);
    grid->setContentsMargins(12, 8, 12, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    grid->addLayout(modes, 0, 0, 1, 3);
    // Row 0 holds the mode buttons. addRow uses up one row per call, so the calls below set the
    // order on screen.
    int row = 1;
    const auto addRow = [&](const QString& caption, QWidget* field, bool required) {
        // The description is several lines high, so its caption sits at the top edge rather than
        // in the middle.
        const Qt::Alignment beside = field == m_descMemo ? Qt::AlignTop : Qt::AlignVCenter;
        grid->addWidget(fieldCaption(caption, field), row, 0, Qt::AlignLeft | beside);
        grid->addWidget(field, row, 1);
        if (required)
            grid->addWidget(requiredMark(), row, 2, beside);
        ++row;
    };
    addRow(QStringLiteral("Název &rádia:"), m_nameEdit, true);
    addRow(QStringLiteral("&Kvalita:"), m_qualityBox, true);
    addRow(QStringLiteral("&URL:"), m_urlEdit, true);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, row++, 0, 1, 3);
    addRow(QStringLiteral("V&lastník:"), m_ownerEdit, false);
    addRow(QStringLiteral("&Tech:"), m_techEdit, false);
    addRow(QStringLiteral("T&yp rádia:"), m_typeEdit, true);
    addRow(QStringLiteral("U&místění:"), m_locationEdit, false);
    addRow(QStringLiteral("P&opis:"), m_descMemo, false);
    // row already points past the last field: it is 10 here, so row 9, the description, takes the
    // spare height.
    grid->setRowStretch(row - 1, 1);

    // clicked comes from the user and not from setChecked(), so showFields() can set the buttons
    // without running chooseMode() again. It also comes when the chosen button is clicked once
    // more, which puts the fields in that mode afresh.
    connect(m_newStationButton, &QRadioButton::clicked, this, &AddStationDialog::chooseMode);
    connect(m_newQualityButton, &QRadioButton::clicked, this, &AddStationDialog::chooseMode);
    return band;
}

QWidget* AddStationDialog::createBottomBand()
{
    auto* band = new QWidget;
    m_addButton = named(new QPushButton(QStringLiteral("&Přidat")), QStringLiteral("AddButton"));
    m_addButton->setDefault(true);
    m_stornoButton = named(new QPushButton(QStringLiteral("&Storno")), QStringLiteral("StornoButton"));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(12, 4, 12, 8);
    row->addStretch(1);
    row->addWidget(m_addButton);
    row->addWidget(m_stornoButton);

    // The logic sees the texts only through setFields(), so that has to come before add(). When
    // add() fails, the dialog stays open and the widgets keep what was typed.
    connect(m_addButton, &QPushButton::clicked, this, [this] {
        m_logic.setFields(typedFields());
        if (m_logic.add())
            accept();
    });
    // Esc reaches reject() without cancel(). The result is empty then too: begin() cleared it, and
    // a successful add() closes the dialog.
    connect(m_stornoButton, &QPushButton::clicked, this, [this] {
        m_logic.cancel();
        reject();
    });
    return band;
}

// begin() has to run before showFields(), which displays what it prepared. The focus comes last
// because a disabled name field could not take it; the quality field gets it then. The result is
// read from the logic, not from the return value of exec().
std::optional<QByteArray> AddStationDialog::run(const std::optional<QByteArray>& station)
{
    m_logic.begin(station);
    showFields();
    (m_nameEdit->isEnabled() ? static_cast<QWidget*>(m_nameEdit) : m_qualityBox)->setFocus();
    exec();
    return m_logic.added();
}

// The typed texts go in first, so that the details survive a switch to the new-quality mode;
// showFields() would otherwise overwrite them with older ones.
void AddStationDialog::chooseMode()
{
    m_logic.setFields(typedFields());
    m_logic.chooseMode(m_newStationButton->isChecked() ? AddStationLogic::Mode::NewStation
                                                       : AddStationLogic::Mode::NewQuality);
    showFields();
}

// The values follow the declaration order of AddStationFields. They are all QString, so a swapped
// pair would still compile.
AddStationFields AddStationDialog::typedFields() const
{
    return {m_nameEdit->text(), m_qualityBox->currentText(), m_urlEdit->text(),      m_ownerEdit->text(),
            m_techEdit->text(), m_typeEdit->text(),          m_locationEdit->text(), m_descMemo->toPlainText()};
}

void AddStationDialog::showFields()
{
    const AddStationFields& f = m_logic.fields();
    const bool newStation = m_logic.mode() == AddStationLogic::Mode::NewStation;
    (newStation ? m_newStationButton : m_newQualityButton)->setChecked(true);
    m_nameEdit->setText(f.name);
    // Changes the text in the edit line without choosing a list entry, which also works for an
    // empty text.
    m_qualityBox->setEditText(f.quality);
    m_urlEdit->setText(f.url);
    m_ownerEdit->setText(f.owner);
    m_techEdit->setText(f.tech);
    m_typeEdit->setText(f.type);
    m_locationEdit->setText(f.location);
    m_descMemo->setPlainText(f.desc);

    // The name field stays white even when it is disabled; the details turn to kSilver.
    m_nameEdit->setEnabled(m_logic.nameEnabled());
    setFieldBackground(m_nameEdit, Qt::white);
    setFieldBackground(m_qualityBox, Qt::white);
    setFieldBackground(m_urlEdit, Qt::white);
    for (QWidget* detail :
         std::initializer_list<QWidget*>{m_ownerEdit, m_techEdit, m_typeEdit, m_locationEdit, m_descMemo}) {
        detail->setEnabled(m_logic.detailsEnabled());
        setFieldBackground(detail, m_logic.detailsEnabled() ? QColor(Qt::white) : kSilver);
    }
}

} // namespace zelvio
