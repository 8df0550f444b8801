/*
 * Builds the settings dialog with its pages for skins, updating and options, and passes what the
 * user does in the widgets on to m_logic. run hands the logic the current options, copies the
 * logic's state into the widgets, and returns the logic's outcome once the modal loop ends. Both
 * directions use the same widgets, so the show methods that would set off their own handlers block
 * signals first. During an update the logic writes its progress through m_updatePage, while
 * holdInput keeps the user on that page.
 */
#include "dialogs/SettingsDialog.h"

#include "common/widgets/DialogLook.h"
#include "common/widgets/PlainText.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace zelvio {
namespace {

// Shared by the picture and the "NO SKIN" label, which lie over each other.
constexpr QSize kPreviewSize(225, 100);

QLabel* boldLabel(const QString& text, const QString& name, QWidget* parent)
{
    QLabel* label = plainLabel(text, parent);
    label->setObjectName(name);
    setBold(label);
    return label;
}

} // namespace

// The logic is given m_updatePage and the callback before any widget exists: the labels, the
// update button and the tabs come only in the body, so neither may be used until the pages are
// built.
SettingsDialog::SettingsDialog(QWidget* parent, QString programDir, StartUpdate startUpdate)
    : QDialog(parent)
    , m_logic(std::move(programDir), m_updatePage, std::move(startUpdate), [this] { holdInput(false); })
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(QStringLiteral("Nastavení"));
    setFixedSize(435, 379);
    keepCentredOnOwner(*this);

    auto* middle = new QWidget(this);
    m_pages = new QTabWidget(middle);
    m_pages->setObjectName(QStringLiteral("TN"));
    // Added in the order of SettingsPage, so that a tab's index is its page.
    m_pages->addTab(createSkinsPage(), settingsPageCaption(SettingsPage::Skins));
    m_pages->addTab(createUpdatePage(), settingsPageCaption(SettingsPage::Update));
    m_pages->addTab(createOptionsPage(), settingsPageCaption(SettingsPage::Options));
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(4, 4, 4, 0);
    middleLayout->addWidget(m_pages);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(makeHeaderBand(QStringLiteral("Nastavení"),
                                     {QStringLiteral("Vyberte požadovanou volbu a stiskněte tlačítko OK")},
                                     {programBanner()}));
    layout->addWidget(middle, 1);
    layout->addWidget(createButtons());

    // Connected after the tabs were added, because adding the first one already changes the
    // current index and would report a page switch to the logic.
    connect(m_pages, &QTabWidget::currentChanged, this,
            [this](int index) { m_logic.switchPage(static_cast<SettingsPage>(index)); });
    // The logic must take the row first, since showPreview reads the preview it holds.
    connect(m_skinList, &QListWidget::currentRowChanged, this, [this](int row) {
        m_logic.selectSkin(row);
        showPreview();
    });
}

QWidget* SettingsDialog::createSkinsPage()
{
    // Created without a parent; addTab hands the page to the tab widget, which then owns it.
    auto* page = new QWidget;
    m_skinList = new QListWidget(page);
    m_skinList->setObjectName(QStringLiteral("LBSkins"));
    setBold(m_skinList);

    auto* previewArea = new QWidget(page);
    previewArea->setFixedSize(kPreviewSize);
    // Picture and label have no layout and cover the same rectangle; showPreview makes exactly one
    // of them visible.
    m_skinImage = new QLabel(previewArea);
    m_skinImage->setObjectName(QStringLiteral("SkinImage"));
    m_skinImage->setGeometry({{}, kPreviewSize});
    // A picture of another size is stretched to 225 by 100, without regard to its proportions.
    m_skinImage->setScaledContents(true);
    m_skinImage->setAccessibleName(QStringLiteral("Náhled skinu"));
    m_noSkinLabel = new QLabel(QStringLiteral("NO SKIN"), previewArea);
    m_noSkinLabel->setObjectName(QStringLiteral("InfoLabel"));
    m_noSkinLabel->setGeometry({{}, kPreviewSize});
    m_noSkinLabel->setAlignment(Qt::AlignCenter);
    QFont large = m_noSkinLabel->font();
    // In pixels, not points, as the area around it has a fixed size in pixels too.
    large.setPixelSize(32);
    large.setBold(true);
    m_noSkinLabel->setFont(large);
    setTextColor(m_noSkinLabel, Qt::red);
    m_noSkinLabel->hide();

    auto* details = new QVBoxLayout;
    details->addWidget(previewArea);
    details->addSpacing(6);
    // Names count from 1, so index 0 is "InfoLabel1"; the same index picks the preview's line in
    // showPreview.
    for (std::size_t i = 0; i < m_skinDetails.size(); ++i) {
        m_skinDetails[i] = plainLabel({}, page);
        m_skinDetails[i]->setObjectName(QStringLiteral("InfoLabel%1").arg(i + 1));
        details->addWidget(m_skinDetails[i]);
    }
    details->addStretch();

    auto* layout = new QGridLayout(page);
    layout->addWidget(fieldCaption(QStringLiteral("Seznam s&kinů:"), m_skinList, page), 0, 0);
    layout->addWidget(m_skinList, 1, 0);
    layout->addLayout(details, 1, 1);
    layout->setColumnStretch(0, 1);
    return page;
}

QWidget* SettingsDialog::createUpdatePage()
{
    auto* page = new QWidget;
    m_updatePage.status = boldLabel(QStringLiteral("Připraven"), QStringLiteral("UpdateLabel"), page);
    m_updatePage.log = new QPlainTextEdit(page);
    m_updatePage.log->setObjectName(QStringLiteral("UpdateMemo"));
    m_updatePage.log->setFixedHeight(177);
    m_updatePage.log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_updatePage.log->setReadOnly(true);
    // Once the log holds this many lines, each new one pushes out the oldest, so a long update
    // cannot grow it without end.
    m_updatePage.log->setMaximumBlockCount(UpdatePageView::kLogLines);
    m_updatePage.log->setAccessibleName(QStringLiteral("Průběh aktualizace"));
    m_updatePage.totals = boldLabel({}, QStringLiteral("CelkLabel"), page);
    setTextColor(m_updatePage.totals, Qt::darkGreen);
    m_updatePage.details = boldLabel({}, QStringLiteral("DetailLabel"), page);
    setTextColor(m_updatePage.details, kNavy);
    m_updateButton = new QPushButton(QStringLiteral("&Aktualizovat rádia"), page);
    m_updateButton->setObjectName(QStringLiteral("UpdateButton"));
    connect(m_updateButton, &QPushButton::clicked, this, &SettingsDialog::startUpdate);
    auto* names = new QListWidget(page); // the names of an update's stations, never shown
    names->setObjectName(QStringLiteral("LB"));
    names->hide();

    auto* totals = new QVBoxLayout;
    totals->addWidget(m_updatePage.totals);
    totals->addWidget(m_updatePage.details);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(totals, 1);
    bottom->addWidget(m_updateButton, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_updatePage.status);
    layout->addWidget(m_updatePage.log);
    layout->addLayout(bottom);
    layout->addStretch();
    return page;
}

QWidget* SettingsDialog::createOptionsPage()
{
    auto* page = new QWidget;
    m_autoRunBox = new QCheckBox(QStringLiteral("&Při startu spustit naposledy přehrávané rádio "), page);
    m_autoRunBox->setObjectName(QStringLiteral("CBAutorun"));
    m_newVersionBox = new QCheckBox(QStringLiteral("Oznamovat vydání &novější verze programu Zelvio"), page);
    m_newVersionBox->setObjectName(QStringLiteral("CBNewVersion"));
    m_inhibitSleepBox = new QCheckBox(QStringLiteral("Nedovolit &uspání počítače během přehrávání"), page);
    m_inhibitSleepBox->setObjectName(QStringLiteral("CBInhibitSleep"));
    m_titleNotifyBox = new QCheckBox(QStringLiteral("Oznamovat nový &titul"), page);
    m_titleNotifyBox->setObjectName(QStringLiteral("CBTitleNotify"));
    auto* layout = new QVBoxLayout(page);
    for (QCheckBox* box : {m_autoRunBox, m_newVersionBox, m_inhibitSleepBox, m_titleNotifyBox}) {
        // toggled also fires when code changes a box, and takeOptions reads m_zoomBox, created
        // only below; so no box may be changed before this page is complete.
        connect(box, &QCheckBox::toggled, this, &SettingsDialog::takeOptions);
        layout->addWidget(box);
    }
    // The entry's index is the value of the setting Zoom.
    m_zoomBox = new QComboBox(page);
    m_zoomBox->setObjectName(QStringLiteral("CBZoom"));
    m_zoomBox->addItems(
        {QStringLiteral("Automaticky"), QStringLiteral("1×"), QStringLiteral("2×"), QStringLiteral("3×")});
    // Connected after the entries are in: the first of them becomes current at once, which would
    // already call takeOptions.
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, &SettingsDialog::takeOptions);
    auto* zoomLabel = new QLabel(QStringLiteral("Zvětšení okna:"), page);
    zoomLabel->setBuddy(m_zoomBox);
    auto* zoomNote = new QLabel(QStringLiteral("Projeví se při příštím spuštění."), page);
    zoomNote->setObjectName(QStringLiteral("ZoomNote"));
    auto* zoom = new QHBoxLayout;
    zoom->addWidget(zoomLabel);
    zoom->addWidget(m_zoomBox);
    zoom->addStretch();
    layout->addLayout(zoom);
    layout->addWidget(zoomNote);
    layout->addStretch();
    return page;
}

void SettingsDialog::takeOptions()
{
    // Any single change hands over all five values together. They are matched by position, so
    // their order must follow the fields of the options; choosing "2×" passes 2 as the last one.
    m_logic.setOptions({m_autoRunBox->isChecked(), m_newVersionBox->isChecked(), m_inhibitSleepBox->isChecked(),
                        m_titleNotifyBox->isChecked(), m_zoomBox->currentIndex()});
}

QWidget* SettingsDialog::createButtons()
{
    auto* panel = new QWidget(this);
    panel->setFixedHeight(41);
    m_okButton = new QPushButton(QStringLiteral("&OK"), panel);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_cancelButton = new QPushButton(QStringLiteral("&Storno"), panel);
    m_cancelButton->setObjectName(QStringLiteral("StornoButton"));
    for (QPushButton* button : {m_okButton, m_cancelButton})
        button->setAutoDefault(false); // Enter must not close the dialog
    // The logic is told before the dialog closes, because run reads the outcome as soon as exec
    // returns. The Storno button keeps the same order.
    connect(m_okButton, &QPushButton::clicked, this, [this] {
        m_logic.accept();
        accept();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        m_logic.cancel();
        reject();
    });
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addStretch();
    layout->addWidget(m_okButton);
    layout->addWidget(m_cancelButton);
    return panel;
}

SettingsOutcome SettingsDialog::run(const StartupOptions& current)
{
    // Comes first, as the three show methods below only copy what the logic holds.
    m_logic.show(current);
    showOptions();
    showSkinList();
    // Needed here because showSkinList blocks the signal that would otherwise bring the preview up
    // to date.
    showPreview();
    m_skinList->setFocus();
    exec();
    return m_logic.outcome();
}

void SettingsDialog::done(int result)
{
    // accept, reject and closing the window all end in done, so an update is stopped whichever way
    // the dialog goes, and before the base class ends the modal loop.
    m_logic.stopUpdate();
    QDialog::done(result);
}

void SettingsDialog::keyPressEvent(QKeyEvent* event)
{
    // The base class would reject the dialog on this key, so it must not get the event.
    if (event->key() == Qt::Key_Escape) // neither button stands for Escape
        return;
    QDialog::keyPressEvent(event);
}

void SettingsDialog::showOptions()
{
    // Without the blockers the first changed box would call takeOptions, which sends the logic the
    // old state of the others. With a stored zoom of 2 and the box still at 0, the logic would
    // receive 0, and the last line here would then show 0.
    const QSignalBlocker pages(m_pages), autoRun(m_autoRunBox), newVersion(m_newVersionBox),
        inhibitSleep(m_inhibitSleepBox), titleNotify(m_titleNotifyBox), zoom(m_zoomBox);
    m_pages->setCurrentIndex(static_cast<int>(m_logic.activePage()));
    m_autoRunBox->setChecked(m_logic.options().autoRunRadio);
    m_newVersionBox->setChecked(m_logic.options().checkNewVersion);
    m_inhibitSleepBox->setChecked(m_logic.options().inhibitSleep);
    m_titleNotifyBox->setChecked(m_logic.options().titleNotify);
    m_zoomBox->setCurrentIndex(m_logic.options().zoom);
}

void SettingsDialog::showSkinList()
{
    // Clearing the list and refilling it change the current row; unblocked, that would pass -1 to
    // selectSkin before skinRow is asked for the row to restore.
    const QSignalBlocker blocker(m_skinList);
    m_skinList->clear();
    m_skinList->addItems(m_logic.skinNames());
    m_skinList->setCurrentRow(m_logic.skinRow());
}

void SettingsDialog::showPreview()
{
    const SkinPreview& shown = m_logic.preview();
    // A null picture stands for a skin that has none to show. The label then keeps its former
    // pixmap but is hidden, while the text lines are replaced in either case.
    const bool loaded = !shown.picture.isNull();
    if (loaded)
        m_skinImage->setPixmap(QPixmap::fromImage(shown.picture));
    m_skinImage->setVisible(loaded);
    m_noSkinLabel->setVisible(!loaded);
    // Relies on the preview having at least as many lines as there are detail labels.
    for (std::size_t i = 0; i < m_skinDetails.size(); ++i)
        m_skinDetails[i]->setText(shown.lines[i]);
}

void SettingsDialog::startUpdate()
{
    m_logic.update();
    // Asks the logic instead of holding regardless: when no update is running after the call, the
    // input must stay free, as nothing would release it later.
    holdInput(m_logic.updating());
}

// While an update runs, nothing may start a second one or leave its page; closing the dialog cancels it.
void SettingsDialog::holdInput(bool hold)
{
    m_updateButton->setEnabled(!hold);
    // The update page itself stays enabled so that its log can be followed; disabling the current
    // tab would also make the tab widget move to another one.
    for (int page = 0; page < m_pages->count(); ++page) {
        if (page != static_cast<int>(SettingsPage::Update))
            m_pages->setTabEnabled(page, !hold);
    }
}

// These setters are how the logic reaches the page; they write to the widgets that
// createUpdatePage stored, so they need that page to exist.
void SettingsDialog::UpdatePageTexts::setStatus(const QString& text)
{
    status->setText(text);
}

void SettingsDialog::UpdatePageTexts::setTotals(const QString& text)
{
    totals->setText(text);
}

void SettingsDialog::UpdatePageTexts::setDetails(const QString& text)
{
    details->setText(text);
}

// Replaces the whole log, where addLogLine keeps what is there.
void SettingsDialog::UpdatePageTexts::setLog(const QString& text)
{
    log->setPlainText(text);
}

void SettingsDialog::UpdatePageTexts::addLogLine(const QString& line)
{
    // Starts a new paragraph for the line, and the view follows it only if it was scrolled to the
    // end before.
    log->appendPlainText(line);
}

} // namespace zelvio
