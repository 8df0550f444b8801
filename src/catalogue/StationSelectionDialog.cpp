/*
 * Lets the user pick a station and quality in a modal dialog, laid out as three bands over a
 * StationSelectionLogic that holds the lists, the selection and the information texts. The
 * controls' signals call the logic first, and the show methods then copy its state back into the
 * widgets. Those refills of the list and the quality box run with signals blocked, so they are not
 * taken for choices of the user. A new showing loads the logic, closing goes through done(), and
 * run() returns the station the logic holds afterwards.
 */
#include "catalogue/StationSelectionDialog.h"

#include "common/Cp1250.h"
#include "common/widgets/DialogLook.h"
#include "common/widgets/ElidedLabel.h"
#include "common/widgets/FileChooser.h"
#include "common/widgets/LinkLabel.h"
#include "common/widgets/PlainText.h"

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
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace zelvio {
namespace {

// Starts from the widget's own font, so family and size stay as they are and only the weight
// changes.
QFont boldFont(const QWidget* widget)
{
    QFont bold = widget->font();
    bold.setBold(true);
    return bold;
}

// Text wraps at the widget's width and scrolls only downwards. As the vertical bar is shown even
// for short texts, the width available for wrapping does not change with the content.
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

// Rows tall enough for Czech capitals, whose accents rise above the font's ascent, with two pixels of air.
class StationRow final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetrics metrics(option.font);
        // boundingRect() measures from the baseline with y growing downwards, so its top is
        // negative. A top of -17 with an ascent of 14 gives a rise of 3, and the row becomes at
        // least metrics.height() + 10 high. The max() with 0 covers fonts whose accents stay
        // within the ascent.
        const int rise = std::max(0, -metrics.boundingRect(QStringLiteral("ŤĎŠŽÁÚ")).top() - metrics.ascent());
        size.setHeight(std::max(size.height(), metrics.height() + 2 * (rise + 2)));
        return size;
    }
};

QPushButton* makeButton(const QString& caption, const QString& name)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    // Enter means "Spustit" wherever the focus is, not whichever button last had it.
    button->setAutoDefault(false);
    return button;
}

} // namespace

StationSelectionDialog::StationSelectionDialog(QWidget* parent, QString programDir, MessageBoxes& boxes,
                                               UrlOpener& urlOpener, AddStation addStation)
    : QDialog(parent, Qt::Tool)
    , m_logic(std::move(programDir), boxes, urlOpener, std::move(addStation))
{
    setObjectName(QStringLiteral("SelectForm"));
    setWindowTitle(QStringLiteral("Výběr rádia"));
    setFixedSize(473, 480);
    keepCentredOnOwner(*this);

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
    // The stretch factor gives this band all the height that the header and the buttons leave in
    // the fixed-size window.
    bands->addWidget(createMiddleBand(), 1);
    bands->addWidget(createBottomBand());
    // Has to come last: it connects through member pointers that the two band methods fill in.
    connectControls();
}

// The widgets are created without parents. Once the layouts are installed on the band, Qt makes
// them its children, and the band in turn becomes a child of the dialog, which deletes them all
// with itself.
QWidget* StationSelectionDialog::createMiddleBand()
{
    auto* band = new QWidget;
    m_addButton = makeButton(QStringLiteral("&Přidat nové / kvalitu"), QStringLiteral("AddButton"));
    m_deleteButton = makeButton(QStringLiteral("S&mazat označené"), QStringLiteral("DeleteButton"));
    m_stationList = new QListWidget;
    m_stationList->setObjectName(QStringLiteral("LBRadios"));
    m_stationList->setFont(boldFont(m_stationList));
    // A view does not take ownership of its delegate, so the list is also made the delegate's
    // parent and deletes it.
    m_stationList->setItemDelegate(new StationRow(m_stationList));
    m_qualityBox = new QComboBox;
    m_qualityBox->setObjectName(QStringLiteral("CBQuality"));
    // Routes the box's events through eventFilter(), which opens the list on typing.
    m_qualityBox->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_deleteButton);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addLayout(buttons);
    left->addSpacing(4);
    left->addWidget(fieldCaption(QStringLiteral("Seznam &rádií:"), m_stationList));
    left->addWidget(m_stationList, 1);
    left->addWidget(fieldCaption(QStringLiteral("Vyberte &kvalitu:"), m_qualityBox));
    left->addWidget(m_qualityBox);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    QWidget* info = createInfoPanel();
    right->addWidget(fieldCaption(QStringLiteral("Informace:"), info));
    right->addWidget(info, 1);

    auto* columns = new QHBoxLayout(band);
    columns->setContentsMargins(8, 8, 8, 4);
    columns->setSpacing(8);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    return band;
}

QWidget* StationSelectionDialog::createInfoPanel()
{
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("InfoPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    // A child widget fills its background from its own palette only with this set; otherwise the
    // dialog's colour would show instead of the silver set below.
    panel->setAutoFillBackground(true);
    QPalette silver = panel->palette();
    silver.setColor(QPalette::Window, kSilver);
    panel->setPalette(silver);

    auto* rows = new QFormLayout(panel);
    rows->setContentsMargins(6, 6, 6, 6);
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(2);
    rows->setRowWrapPolicy(QFormLayout::DontWrapRows);
    // Sets up a label and adds its row, then returns the label so that the member can be assigned
    // in the same statement.
    const auto value = [rows](const QString& caption, const QString& name, QLabel* label) {
        label->setObjectName(name);
        label->setFont(boldFont(label));
        // Long texts end with a mark at the panel's edge rather than widening the dialog; the tip shows them whole.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        rows->addRow(caption, label);
        return label;
    };
    m_nameLabel = value(QStringLiteral("Název:"), QStringLiteral("RadioNameLabel"), new ElidedLabel);
    m_qualityLabel = value(QStringLiteral("Kvalita:"), QStringLiteral("QualityLabel"), new ElidedLabel);
    m_typeLabel = value(QStringLiteral("Typ:"), QStringLiteral("TypeLabel"), new ElidedLabel);
    m_locationLabel = value(QStringLiteral("Umístění:"), QStringLiteral("LocationLabel"), new ElidedLabel);
    m_countryLabel = value(QStringLiteral("Země:"), QStringLiteral("CountryLabel"), new ElidedLabel);
    m_antennaLabel = value(QStringLiteral("Anténa:"), QStringLiteral("AntennaLabel"), new ElidedLabel);
    m_internetLabel = value(QStringLiteral("Internet:"), QStringLiteral("InternetLabel"), new ElidedLabel);
    m_ownerLabel = value(QStringLiteral("Vlastník:"), QStringLiteral("OwnerLabel"), new ElidedLabel);
    // Assigned before the call to value(), which returns a plain QLabel pointer and so could not
    // fill this member; connectControls() needs the LinkLabel type for its clicked signal.
    m_webLabel = new LinkLabel;
    value(QStringLiteral("Web:"), QStringLiteral("WebLabel"), m_webLabel);
    // The memos take the panel's whole width under their captions.
    m_frequencyMemo = makeMemo(QStringLiteral("FrequencyMemo"));
    m_descMemo = makeMemo(QStringLiteral("DescMemo"));
    // With this memo held to a fixed height, the room left in the panel goes to the description
    // below it.
    m_frequencyMemo->setFixedHeight(44);
    rows->addRow(fieldCaption(QStringLiteral("Vysílací &frekvence:"), m_frequencyMemo));
    rows->addRow(m_frequencyMemo);
    rows->addRow(fieldCaption(QStringLiteral("P&opis:"), m_descMemo));
    rows->addRow(m_descMemo);
    return panel;
}

// The logic must have the new function before it is asked, because the button's visibility follows
// its answer and not the argument.
void StationSelectionDialog::setSearchDirectory(StationSelectionLogic::SearchDirectory searchDirectory)
{
    m_logic.setSearchDirectory(std::move(searchDirectory));
    m_searchButton->setVisible(m_logic.canSearchDirectory());
}

QWidget* StationSelectionDialog::createBottomBand()
{
    auto* band = new QWidget;
    m_playButton = makeButton(QStringLiteral("&Spustit"), QStringLiteral("PlayButton"));
    m_playButton->setFont(boldFont(m_playButton));
    m_playButton->setDefault(true);
    m_stornoButton = makeButton(QStringLiteral("S&torno"), QStringLiteral("StornoButton"));
    m_importButton = makeButton(QStringLiteral("&Importovat…"), QStringLiteral("ImportButton"));
    m_exportButton = makeButton(QStringLiteral("&Exportovat…"), QStringLiteral("ExportButton"));
    m_searchButton = makeButton(QStringLiteral("&Hledat v adresáři…"), QStringLiteral("SearchDirectoryButton"));
    m_searchButton->hide(); // until there is a directory to search
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(8, 4, 8, 8);
    row->addWidget(m_importButton);
    row->addWidget(m_exportButton);
    row->addWidget(m_searchButton);
    row->addStretch(1);
    row->addWidget(m_playButton);
    row->addWidget(m_stornoButton);
    return band;
}

// What a handler refreshes depends on how much its step may have changed: the whole list after
// adding, searching or deleting, but only the information panel after a choice of quality. The
// refresh does not depend on how the step turned out.
void StationSelectionDialog::connectControls()
{
    // A click on another row raises both this signal and itemClicked, so selectStation() runs
    // twice with the same row and has to bear being repeated.
    connect(m_stationList, &QListWidget::currentRowChanged, this, &StationSelectionDialog::selectStation);
    // A click on the station already selected selects it again, back at its first quality.
    connect(m_stationList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { selectStation(m_stationList->row(item)); });
    // Only a choice by the user arrives here, as showQualities() fills the box with its signals
    // blocked.
    connect(m_qualityBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_logic.chooseQuality(index);
        showInfo();
    });
    connect(m_webLabel, &LinkLabel::clicked, this, [this] { m_logic.openWebAddress(); });
    connect(m_addButton, &QPushButton::clicked, this, [this] {
        m_logic.addStation();
        showStations();
    });
    connect(m_searchButton, &QPushButton::clicked, this, [this] {
        m_logic.searchDirectory();
        showStations();
    });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] {
        m_logic.deleteSelected();
        showStations();
    });
    connect(m_importButton, &QPushButton::clicked, this, &StationSelectionDialog::askAndImport);
    connect(m_exportButton, &QPushButton::clicked, this, &StationSelectionDialog::askAndExport);
    // The logic has to take over the choice before the dialog's accept(), which leads to done()
    // and there closes the logic.
    connect(m_playButton, &QPushButton::clicked, this, [this] {
        m_logic.accept();
        accept();
    });
    // Escape and the window's close button do not pass through cancel(); they reach the logic only
    // by way of close() in done().
    connect(m_stornoButton, &QPushButton::clicked, this, [this] {
        m_logic.cancel();
        reject();
    });
}

// The logic goes first, since both show methods read what it has just worked out for the row.
// QListWidget reports a list without a current item as row -1.
void StationSelectionDialog::selectStation(int row)
{
    m_logic.selectStation(row);
    showQualities();
    showInfo();
}

// The work is done in the callback, which receives the chosen path. The list is refreshed there
// whether or not the import added anything.
void StationSelectionDialog::askAndImport()
{
    askForFile(*this, FileChoice::Open, QStringLiteral("importFileDialog"), QStringLiteral("Importovat rádia"),
               QStringLiteral("Seznamy skladeb (*.m3u *.m3u8 *.pls);;Všechny soubory (*)"), {},
               [this](const QString& path) {
                   m_logic.importFrom(path);
                   showStations();
               });
}

// Nothing is refreshed afterwards, because an export only reads the catalogue.
void StationSelectionDialog::askAndExport()
{
    askForFile(*this, FileChoice::Save, QStringLiteral("exportFileDialog"), QStringLiteral("Exportovat rádia"),
               QStringLiteral("Seznamy skladeb M3U (*.m3u *.m3u8)"), QStringLiteral("radia.m3u"),
               [this](const QString& path) { m_logic.exportTo(path); });
}

// exec() returns only after done() has closed the logic, so the chosen station has to outlive
// close(). The dialog's result code is not looked at: what the logic holds decides.
std::optional<Station> StationSelectionDialog::run()
{
    exec();
    return m_logic.chosenStation();
}

void StationSelectionDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends show events for a restored window as well. When isNewShowing() says no, the loaded
    // stations and the current selection are left alone.
    if (!isNewShowing(event))
        return;
    m_logic.load();
    showStations();
    // Not where the last showing left it: a key pressed at once must not press a button such as the delete one.
    m_stationList->setFocus();
}

// Every way of closing passes here: Spustit, Storno, Escape and the window's close button.
void StationSelectionDialog::done(int result)
{
    // Done before the base call, which hides the dialog and ends exec(), so that run() finds the
    // logic already closed.
    m_logic.close();
    QDialog::done(result);
}

// The key press is not swallowed but goes on to its target after the list has opened. Keys without
// text, such as the arrows, and those with an unprintable one, such as Enter, do not open it.
bool StationSelectionDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The quality list opens as soon as the user types into it.
    if (watched == m_qualityBox && event->type() == QEvent::KeyPress
        && !static_cast<QKeyEvent*>(event)->text().isEmpty() && static_cast<QKeyEvent*>(event)->text().at(0).isPrint())
        m_qualityBox->showPopup();
    return QDialog::eventFilter(watched, event);
}

// Rows of the widget match the positions in stations() one to one, which is why a bare row number
// is enough to tell the logic which station is meant.
void StationSelectionDialog::showStations()
{
    {
        // Unblocked, clear() and setCurrentRow() would report row changes to selectStation(),
        // which would put the logic back at the station's first quality in the middle of the
        // refill. The block ends with this scope.
        const QSignalBlocker blocker(m_stationList);
        QStringList names;
        names.reserve(m_logic.stations().size());
        for (const QByteArray& name : m_logic.stations())
            names.append(fromCp1250(name));
        m_stationList->clear();
        m_stationList->addItems(names);
        m_stationList->setCurrentRow(m_logic.stationRow());
    }
    showQualities();
    showInfo();
}

void StationSelectionDialog::showQualities()
{
    const QSignalBlocker blocker(m_qualityBox);
    m_qualityBox->clear();
    for (const QByteArray& quality : m_logic.qualities())
        m_qualityBox->addItem(fromCp1250(quality));
    // Set after filling, because a QComboBox makes the first item added to it current by itself. A
    // row of -1 leaves no quality selected.
    m_qualityBox->setCurrentIndex(m_logic.qualityRow());
}

// Writes every field, the empty ones too, so that nothing of the station shown before stays
// behind.
void StationSelectionDialog::showInfo()
{
    const StationInfo& info = m_logic.info();
    const auto show = [](QLabel* label, const QByteArray& text) {
        label->setText(fromCp1250(text));
        label->setToolTip(plainToolTip(label->text()));
    };
    show(m_nameLabel, info.name);
    show(m_qualityLabel, info.quality);
    show(m_typeLabel, info.type);
    show(m_locationLabel, info.location);
    show(m_countryLabel, info.country);
    show(m_antennaLabel, info.antenna);
    show(m_internetLabel, info.internet);
    show(m_ownerLabel, info.owner);
    show(m_webLabel, info.webCaption());
    // A disabled widget receives no mouse events, so a station without a web address offers
    // nothing to click.
    m_webLabel->setEnabled(info.webEnabled());
    m_frequencyMemo->setPlainText(fromCp1250(info.frequency));
    m_descMemo->setPlainText(fromCp1250(info.desc));
}

} // namespace zelvio
