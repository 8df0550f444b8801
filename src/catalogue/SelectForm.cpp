/*
 * Builds the station selection dialog and keeps its widgets in step with SelectionLogic. The
 * constructor stacks a header, a middle and a bottom band, then wires the signals. A user's action
 * goes to m_logic first, and the show methods then repaint from the state it holds, with the
 * station list and the quality box blocked so that filling them does not count as a new choice.
 * The dialog is itself the ChosenStation the logic writes to, and done() settles that choice
 * before the dialog closes.
 */
#include "catalogue/SelectForm.h"

#include "app/Forms.h"
#include "app/KantovarForm.h"
#include "catalogue/AddRadioForm.h"
#include "catalogue/DialogLook.h"
#include "common/Cp1250.h"
#include "window/LinkLabel.h"
#include "window/PlainText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace zelvio {
namespace {

// Starts from the widget's own font, so only the weight changes and the family and size stay.
QFont boldFont(const QWidget* widget)
{
    QFont bold = widget->font();
    bold.setBold(true);
    return bold;
}

// The vertical bar is always there, so the wrap width does not jump with the length of the text.
// Lines wrap at the widget's width because there is no horizontal bar to reach the rest of a long
// one.
QPlainTextEdit* makeMemo(const QString& name)
{
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFieldBackground(memo, kSilver);
    return memo;
}

// Shows the add dialog for the station selected in the list, or in its new-station mode when the list is empty.
SelectionLogic::ShowAddDialog addDialogOf(Forms& forms)
{
    // The returned function keeps a reference to `forms`, which must therefore outlive the logic
    // that holds it. It reads Added only after exec() has returned, and that answer decides
    // whether the logic loads the list again.
    return [&forms](const std::optional<QByteArray>& station) {
        TAddRadioForm& add = forms.AddRadioForm();
        add.CurrentStation = station.value_or(QByteArray());
        if (!station)
            add.selectNewStationMode();
        add.exec();
        return add.Added;
    };
}

} // namespace

// The logic gets *this as its ChosenStation. That base is constructed before the member m_logic,
// so the reference is already valid here. Every choice the logic makes is thus written straight
// into the dialog's own chosen fields, where callers find it.
TSelectForm::TSelectForm(Forms& forms)
    : QDialog(&forms.KantovarForm(), Qt::Tool)
    , m_logic(*this, forms.KantovarForm().state(), forms.platform().boxes, forms.platform().urlOpener,
              addDialogOf(forms))
{
    setObjectName(QStringLiteral("SelectForm"));
    setWindowTitle(QStringLiteral("Výběr rádia"));
    setFixedSize(473, 480);

    const QList<QPixmap> pictures{style()->standardIcon(QStyle::SP_MediaVolume).pixmap(32, 32),
                                  style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32)};
    auto* bands = new QVBoxLayout(this);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);
    bands->addWidget(makeHeaderBand(QStringLiteral("Výběr rádia"),
                                    {QStringLiteral("Pro přehrání rádia vyberte požadované rádio ze seznamu rádií,"),
                                     QStringLiteral("pak zvolte kvalitu přehrávání a stiskněte tlačítko"),
                                     QStringLiteral("\"Spustit\".")},
                                    pictures));
    // The stretch gives the middle band all the height that the header and the buttons leave over.
    bands->addWidget(createMiddleBand(), 1);
    bands->addWidget(createBottomBand());
    connectControls();
}

QWidget* TSelectForm::createMiddleBand()
{
    auto* band = new QWidget;
    AddButton = new QPushButton(QStringLiteral("Přidat nové / kvalitu"));
    DeleteButton = new QPushButton(QStringLiteral("Smazat označené"));
    LBRadios = new QListWidget;
    LBRadios->setObjectName(QStringLiteral("LBRadios"));
    LBRadios->setFont(boldFont(LBRadios));
    CBQuality = new QComboBox;
    CBQuality->setObjectName(QStringLiteral("CBQuality"));
    // The dialog watches the box's key presses in eventFilter(), which opens the list on typing.
    CBQuality->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(AddButton);
    buttons->addWidget(DeleteButton);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addLayout(buttons);
    left->addSpacing(4);
    left->addWidget(new QLabel(QStringLiteral("Seznam rádií:")));
    left->addWidget(LBRadios, 1);
    left->addWidget(new QLabel(QStringLiteral("Vyberte kvalitu:")));
    left->addWidget(CBQuality);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(new QLabel(QStringLiteral("Informace:")));
    right->addWidget(createInfoPanel(), 1);

    auto* columns = new QHBoxLayout(band);
    columns->setContentsMargins(8, 8, 8, 4);
    columns->setSpacing(8);
    // Equal stretch factors share the spare width evenly between the list and the information.
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    return band;
}

QWidget* TSelectForm::createInfoPanel()
{
    InfoPanel = new QFrame;
    InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    InfoPanel->setFrameShape(QFrame::StyledPanel);
    // Needed for the silver Window colour set below to be painted at all.
    InfoPanel->setAutoFillBackground(true);
    QPalette silver = InfoPanel->palette();
    silver.setColor(QPalette::Window, kSilver);
    InfoPanel->setPalette(silver);

    auto* rows = new QFormLayout(InfoPanel);
    rows->setContentsMargins(6, 6, 6, 6);
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(2);
    rows->setRowWrapPolicy(QFormLayout::DontWrapRows);
    // Sets up one row of the panel: object name, bold font, size policy and caption. It returns
    // the label, so that a field can be created and assigned in one statement.
    const auto value = [this, rows](const QString& caption, const QString& name, QLabel* label) {
        label->setObjectName(name);
        label->setFont(boldFont(label));
        // Long texts are cut at the panel's edge rather than widening the dialog; the tip shows them whole.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        rows->addRow(caption, label);
        return label;
    };
    RadioNameLabel = value(QStringLiteral("Název:"), QStringLiteral("RadioNameLabel"), plainLabel());
    QualityLabel = value(QStringLiteral("Kvalita:"), QStringLiteral("QualityLabel"), plainLabel());
    TypeLabel = value(QStringLiteral("Typ:"), QStringLiteral("TypeLabel"), plainLabel());
    LocationLabel = value(QStringLiteral("Umístění:"), QStringLiteral("LocationLabel"), plainLabel());
    CountryLabel = value(QStringLiteral("Země:"), QStringLiteral("CountryLabel"), plainLabel());
    AntennaLabel = value(QStringLiteral("Anténa:"), QStringLiteral("AntennaLabel"), plainLabel());
    InternetLabel = value(QStringLiteral("Internet:"), QStringLiteral("InternetLabel"), plainLabel());
    OwnerLabel = value(QStringLiteral("Vlastník:"), QStringLiteral("OwnerLabel"), plainLabel());
    // Assigned on its own, since `value` returns a plain QLabel pointer, which does not convert to
    // LinkLabel.
    WebLabel = new LinkLabel;
    value(QStringLiteral("Web:"), QStringLiteral("WebLabel"), WebLabel);
    // The memos take the panel's whole width under their captions.
    FrequencyMemo = makeMemo(QStringLiteral("FrequencyMemo"));
    DescMemo = makeMemo(QStringLiteral("DescMemo"));
    // With the frequencies held at a fixed height, the description memo gets the height that
    // remains.
    FrequencyMemo->setFixedHeight(44);
    rows->addRow(new QLabel(QStringLiteral("Vysílací frekvence:")));
    rows->addRow(FrequencyMemo);
    rows->addRow(new QLabel(QStringLiteral("Popis:")));
    rows->addRow(DescMemo);
    return InfoPanel;
}

QWidget* TSelectForm::createBottomBand()
{
    auto* band = new QWidget;
    PlayButton = new QPushButton(QStringLiteral("Spustit"));
    PlayButton->setFont(boldFont(PlayButton));
    // Enter presses this button unless another push button has the focus.
    PlayButton->setDefault(true);
    StornoButton = new QPushButton(QStringLiteral("Storno"));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(8, 4, 8, 8);
    row->addStretch(1);
    row->addWidget(PlayButton);
    row->addWidget(StornoButton);
    return band;
}

void TSelectForm::connectControls()
{
    // Also fires when the arrow keys move the selection. A mouse click on another row arrives
    // through both this signal and the next one; the second run only builds the same state again.
    connect(LBRadios, &QListWidget::currentRowChanged, this, &TSelectForm::LBRadiosClick);
    // A click on the station already selected selects it again, back at its first quality.
    connect(LBRadios, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { LBRadiosClick(LBRadios->row(item)); });
    // Only the user's own changes arrive here, because showQualities() blocks the box while it
    // fills it. The logic must run first, as showInfo() reads what it has just loaded.
    connect(CBQuality, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_logic.CBQualityChange(index);
        showInfo();
    });
    connect(WebLabel, &LinkLabel::clicked, this, [this] { m_logic.WebLabelClick(); });
    // Repaints whatever the outcome: if nothing was added, the logic's rows are unchanged and the
    // same selection comes back.
    connect(AddButton, &QPushButton::clicked, this, [this] {
        m_logic.AddButtonClick();
        showStations();
    });
    connect(DeleteButton, &QPushButton::clicked, this, [this] {
        m_logic.DeleteButtonClick();
        showStations();
    });
    // The logic has to hear of the click before accept(), which leads to done() and FormClose().
    // Without the played mark set by then, FormClose() would clear the chosen address.
    connect(PlayButton, &QPushButton::clicked, this, [this] {
        m_logic.PlayButtonClick();
        accept();
    });
    // Storno empties the whole choice before reject(). Escape goes to reject() directly, so there
    // FormClose() clears just the address.
    connect(StornoButton, &QPushButton::clicked, this, [this] {
        m_logic.StornoButtonClick();
        reject();
    });
}

// The logic selects the station and its first quality before the box and the panel are read from
// it. A row of -1, which the list reports when nothing is current, changes nothing in the logic.
void TSelectForm::LBRadiosClick(int row)
{
    m_logic.LBRadiosClick(row);
    showQualities();
    showInfo();
}

void TSelectForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Without this, restoring a minimized dialog would load the catalogue again and throw away the
    // user's selection.
    if (!isNewShowing(event))
        return;
    // Loads the stations and selects the first one, so it must come before showStations() copies
    // them to the widgets.
    m_logic.FormShow();
    showStations();
}

// Every way of closing passes here: Spustit, Storno, Escape and the window's close button.
void TSelectForm::done(int result)
{
    // Runs before the base class ends the dialog, so whoever waits in exec() finds the chosen
    // fields already final.
    m_logic.FormClose();
    QDialog::done(result);
}

bool TSelectForm::eventFilter(QObject* watched, QEvent* event)
{
    // The quality list opens as soon as the user types into it.
    if (watched == CBQuality && event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty()
        && static_cast<QKeyEvent*>(event)->text().at(0).isPrint())
        CBQuality->showPopup();
    // The key press is passed on rather than swallowed, so the box still receives it.
    return QDialog::eventFilter(watched, event);
}

void TSelectForm::showStations()
{
    {
        // Clearing the list and setting its row would otherwise emit currentRowChanged and send
        // the logic back through LBRadiosClick(), although it has already made its selection. The
        // inner scope lifts the block before the rest is painted.
        const QSignalBlocker blocker(LBRadios);
        QStringList names;
        names.reserve(m_logic.stations().size());
        for (const QByteArray& name : m_logic.stations())
            names.append(fromCp1250(name));
        LBRadios->clear();
        LBRadios->addItems(names);
        // The row is -1 for an empty catalogue, which leaves no station current.
        LBRadios->setCurrentRow(m_logic.stationRow());
    }
    showQualities();
    showInfo();
}

void TSelectForm::showQualities()
{
    // Unblocked, clear() would report index -1 and the first addItem() index 0, and each would
    // reach the logic as if the user had picked a quality.
    const QSignalBlocker blocker(CBQuality);
    CBQuality->clear();
    for (const QByteArray& quality : m_logic.qualities())
        CBQuality->addItem(fromCp1250(quality));
    // A station without qualities gives -1 here, and the box stays empty.
    CBQuality->setCurrentIndex(m_logic.qualityRow());
}

void TSelectForm::showInfo()
{
    const StationInfo& info = m_logic.info();
    // The tip is made from the text just set, so it cannot lag behind a label that is cut off.
    const auto show = [](QLabel* label, const QByteArray& text) {
        label->setText(fromCp1250(text));
        label->setToolTip(plainToolTip(label->text()));
    };
    show(RadioNameLabel, info.RadioName);
    show(QualityLabel, info.Quality);
    show(TypeLabel, info.Type);
    show(LocationLabel, info.Location);
    show(CountryLabel, info.Country);
    show(AntennaLabel, info.Antenna);
    show(InternetLabel, info.Internet);
    show(OwnerLabel, info.Owner);
    // Shows the shortened caption, while a click opens the full address kept in the logic.
    show(WebLabel, info.webCaption());
    WebLabel->setEnabled(info.webEnabled());
    // Set as plain text, so markup in a catalogue value appears as typed.
    FrequencyMemo->setPlainText(fromCp1250(info.Frequency));
    DescMemo->setPlainText(fromCp1250(info.Desc));
}

} // namespace zelvio
