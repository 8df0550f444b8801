/*
 * Builds the add dialog's widgets and carries texts between them and AddRadioLogic, which holds
 * the fields and the mode. Adding and switching modes first copy the typed texts into the logic,
 * then call its method. After a showing or a mode switch, showFields writes the logic's fields
 * back and sets which widgets are enabled. The outcome reaches the caller through accept or reject
 * and through the AddRadioExchange base.
 */
#include "catalogue/AddRadioForm.h"

#include "app/Forms.h"
#include "app/KantovarForm.h"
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

// Returns the pointer with its own type, so a widget can be created, named and assigned in one
// expression.
template <typename Field>
Field* named(Field* field, const QString& name)
{
    field->setObjectName(name);
    return field;
}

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

// Passing *this to m_logic as the exchange works because base classes are constructed before
// members.
TAddRadioForm::TAddRadioForm(Forms& forms)
    : QDialog(&forms.KantovarForm(), Qt::Tool)
    , m_logic(*this, forms.KantovarForm().state(), forms.platform().boxes)
{
    setObjectName(QStringLiteral("AddRadioForm"));
    setWindowTitle(QStringLiteral("Přidat rádio nebo kvalitu"));
    setFixedSize(380, 397);

    auto* bands = new QVBoxLayout(this);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);
    bands->addWidget(makeHeaderBand(QStringLiteral("Přidat rádio nebo kvalitu"),
                                    {QStringLiteral("Vyplňte potřebné údaje a stiskněte tlačítko \"Přidat\"")},
                                    {style()->standardIcon(QStyle::SP_MediaVolume).pixmap(32, 32)}));
    bands->addWidget(createMiddleBand(), 1);
    bands->addWidget(createBottomBand());
}

QWidget* TAddRadioForm::createMiddleBand()
{
    auto* band = new QWidget;
    RBNew = named(new QRadioButton(QStringLiteral("Nové rádio")), QStringLiteral("RBNew"));
    RBQuality = named(new QRadioButton(QStringLiteral("Nová kvalita")), QStringLiteral("RBQuality"));
    RBNew->setChecked(true);
    NewRadioEdit = named(new QLineEdit, QStringLiteral("NewRadioEdit"));
    CBQuality = named(new QComboBox, QStringLiteral("CBQuality"));
    CBQuality->setEditable(true);
    // Keeps a quality typed by the user out of the drop-down list when Enter is pressed.
    CBQuality->setInsertPolicy(QComboBox::NoInsert);
    CBQuality->addItems(AddRadioLogic::kQualityEntries);
    URLEdit = named(new QLineEdit, QStringLiteral("URLEdit"));
    OwnerEdit = named(new QLineEdit, QStringLiteral("OwnerEdit"));
    TechEdit = named(new QLineEdit, QStringLiteral("TechEdit"));
    TypeEdit = named(new QLineEdit, QStringLiteral("TypeEdit"));
    LocationEdit = named(new QLineEdit, QStringLiteral("LocationEdit"));
    DescMemo = named(new QPlainTextEdit, QStringLiteral("DescMemo"));
    // Tab moves on to the next widget instead of putting a tab character into the description.
    DescMemo->setTabChangesFocus(true);

    auto* modes = new QHBoxLayout;
    modes->addWidget(RBNew);
    modes->addWidget(RBQuality);
    modes->addStretch(1);

    auto* grid = new QGridLayout(band);
    grid->setContentsMargins(12, 8, 12, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    // Adding the layout makes both radio buttons children of band, and sharing a parent makes them
    // exclude each other.
    grid->addLayout(modes, 0, 0, 1, 3);
    int row = 1;
    const auto addRow = [&](const QString& caption, QWidget* field, bool required) {
        // The description field is taller than its caption, so the caption sits at its top instead
        // of halfway down.
        const Qt::Alignment beside = field == DescMemo ? Qt::AlignTop : Qt::AlignVCenter;
        grid->addWidget(new QLabel(caption), row, 0, Qt::AlignLeft | beside);
        grid->addWidget(field, row, 1);
        if (required)
            grid->addWidget(requiredMark(), row, 2, beside);
        ++row;
    };
    addRow(QStringLiteral("Název rádia:"), NewRadioEdit, true);
    addRow(QStringLiteral("Kvalita:"), CBQuality, true);
    addRow(QStringLiteral("URL:"), URLEdit, true);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, row++, 0, 1, 3);
    addRow(QStringLiteral("Vlastník:"), OwnerEdit, false);
    addRow(QStringLiteral("Tech:"), TechEdit, false);
    addRow(QStringLiteral("Typ rádia:"), TypeEdit, true);
    addRow(QStringLiteral("Umístění:"), LocationEdit, false);
    addRow(QStringLiteral("Popis:"), DescMemo, false);
    // The last addRow has already moved row on: the description is in row 9 and row is 10, so row
    // - 1 lets the description take the spare height.
    grid->setRowStretch(row - 1, 1);

    // Connected to clicked and not toggled, which would also fire when showFields checks a button.
    // A click on the button already selected comes through as well, so clicking RBNew again resets
    // the fields.
    connect(RBNew, &QRadioButton::clicked, this, &TAddRadioForm::RBNewClick);
    connect(RBQuality, &QRadioButton::clicked, this, &TAddRadioForm::RBNewClick);
    return band;
}

QWidget* TAddRadioForm::createBottomBand()
{
    auto* band = new QWidget;
    AddButton = named(new QPushButton(QStringLiteral("Přidat")), QStringLiteral("AddButton"));
    AddButton->setDefault(true);
    StornoButton = named(new QPushButton(QStringLiteral("Storno")), QStringLiteral("StornoButton"));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(12, 4, 12, 8);
    row->addStretch(1);
    row->addWidget(AddButton);
    row->addWidget(StornoButton);

    // The dialog closes only after a successful add. After a failed check or write it stays open,
    // and the widgets keep what was typed.
    connect(AddButton, &QPushButton::clicked, this, [this] {
        m_logic.setFields(typedFields());
        if (m_logic.AddButtonClick())
            accept();
    });
    // Escape goes to reject() without passing here; Added is then still false from FormShow().
    connect(StornoButton, &QPushButton::clicked, this, [this] {
        m_logic.StornoButtonClick();
        reject();
    });
    return band;
}

void TAddRadioForm::selectNewStationMode()
{
    // Changes only the logic, not the widgets. The mode becomes visible at the next showing, when
    // showEvent runs FormShow() and showFields().
    m_logic.RBNewClick(AddRadioLogic::Mode::NewStation);
}

void TAddRadioForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow() resets fields, so running it for other show events would wipe what the user has
    // typed.
    if (!isNewShowing(event))
        return;
    m_logic.FormShow();
    showFields();
    // Asked after showFields(), which sets the enabled state. A disabled name field cannot take
    // the focus, so typing then starts at the quality.
    if (NewRadioEdit->isEnabled())
        NewRadioEdit->setFocus();
    else
        CBQuality->setFocus();
}

void TAddRadioForm::RBNewClick()
{
    // Has to come before the mode switch: the new-quality mode keeps the details from the logic's
    // fields, and showFields() then overwrites the widgets. Without it, details typed since the
    // last copy would be lost.
    m_logic.setFields(typedFields());
    m_logic.RBNewClick(RBNew->isChecked() ? AddRadioLogic::Mode::NewStation : AddRadioLogic::Mode::NewQuality);
    showFields();
}

AddRadioFields TAddRadioForm::typedFields() const
{
    // The values are matched by position, so their order must follow the members of
    // AddRadioFields. They are all texts, so the compiler would not notice two swapped ones.
    return {NewRadioEdit->text(), CBQuality->currentText(), URLEdit->text(),  OwnerEdit->text(),
            TechEdit->text(),     TypeEdit->text(),         LocationEdit->text(), DescMemo->toPlainText()};
}

void TAddRadioForm::showFields()
{
    const AddRadioFields& f = m_logic.fields();
    const bool newStation = m_logic.mode() == AddRadioLogic::Mode::NewStation;
    (newStation ? RBNew : RBQuality)->setChecked(true);
    NewRadioEdit->setText(f.NewRadio);
    CBQuality->setEditText(f.Quality);
    URLEdit->setText(f.Url);
    OwnerEdit->setText(f.Owner);
    TechEdit->setText(f.Tech);
    TypeEdit->setText(f.Type);
    LocationEdit->setText(f.Location);
    DescMemo->setPlainText(f.Desc);

    NewRadioEdit->setEnabled(m_logic.nameEnabled());
    setFieldBackground(NewRadioEdit, Qt::white);
    setFieldBackground(CBQuality, Qt::white);
    setFieldBackground(URLEdit, Qt::white);
    // The details are enabled and coloured by the same answer, silver marking them as disabled.
    // The three fields above are white in both modes, the name even while it is disabled.
    for (QWidget* detail : std::initializer_list<QWidget*>{OwnerEdit, TechEdit, TypeEdit, LocationEdit, DescMemo}) {
        detail->setEnabled(m_logic.detailsEnabled());
        setFieldBackground(detail, m_logic.detailsEnabled() ? QColor(Qt::white) : kSilver);
    }
}

} // namespace zelvio
