/*
 * Builds a fixed-size settings dialog with three tabs and ties its widgets to the SettingsLogic
 * base, which holds the state. A user's action goes from a widget's signal to a method of that
 * base; the results come back when showSkinList() and showPreview() read the base, or through the
 * UpdatePageView setters that write the update page's labels. Each opening passes through
 * showEvent(), which refreshes the widgets from the base while their signals are blocked.
 * runSettingsDialog() wraps one showing and afterwards passes an accepted skin and changed options
 * on to the main window's side.
 */
#include "dialogs/SettingsForm.h"

#include "app/Forms.h"
#include "app/KantovarForm.h"
#include "dialogs/DialogLooks.h"
#include "window/PlainText.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace zelvio {
namespace {

// The preview area, the picture and the "NO SKIN" notice all take this size, so either of the two
// fills the area exactly.
constexpr QSize kPreviewSize(225, 100);

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    QLabel* label = plainLabel(text, parent);
    setBold(label);
    return label;
}

} // namespace

TSettingsForm::TSettingsForm(Forms& forms)
    : QDialog(&forms.KantovarForm(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , SettingsLogic(forms.KantovarForm().state(), *this) // the view base is built before the logic base
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(QStringLiteral("Nastavení"));
    setFixedSize(435, 379);

    auto* middle = new QWidget(this); // Panel2
    TN = new QTabWidget(middle);
    // The tab index goes straight into switchPage(), and activePage() comes back as an index in
    // showEvent(), so the tabs have to be added in the order of the page values.
    TN->addTab(createSkinsPage(), settingsPageCaption(SkinsPage));
    TN->addTab(createUpdatePage(), settingsPageCaption(UpdatePage));
    TN->addTab(createOptionsPage(), settingsPageCaption(OptionsPage));
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(4, 4, 4, 0);
    middleLayout->addWidget(TN);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(createHeader());
    layout->addWidget(middle, 1);
    layout->addWidget(createButtons());

    // Connected only after the tabs exist: adding the first tab already changes the current page,
    // and that must not reach switchPage() as if the user had done it.
    connect(TN, &QTabWidget::currentChanged, this, [this](int page) { switchPage(page); });
    // The row is -1 when no skin is current. The logic hears of the row first, because
    // showPreview() reads the preview back from it.
    connect(LBSkins, &QListWidget::currentRowChanged, this, [this](int row) {
        LBSkinsClick(row);
        showPreview();
    });
    // The logic hears of the click before the dialog hides. exec() returns only after this handler
    // has ended, so runSettingsDialog() reads the flags in their final state.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
    connect(StornoButton, &QPushButton::clicked, this, [this] {
        StornoButtonClick();
        reject();
    });
}

QWidget* TSettingsForm::createHeader()
{
    auto* panel = new QWidget(this); // Panel1
    panel->setFixedHeight(49);
    // A plain child widget does not paint its background by itself; without this the palette
    // colour set below would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(240, 251, 255));
    panel->setPalette(palette);

    Label1 = boldLabel(QStringLiteral("Nastavení"), panel);
    Label3 = new QLabel(QStringLiteral("Vyberte požadovanou volbu a stiskněte tlačítko OK"), panel);
    Image1 = new QLabel(panel);
    Image1->setPixmap(programBanner());
    Image1->setFixedSize(89, 33);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(Label1);
    texts->addWidget(Label3);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(12, 4, 8, 4);
    layout->addLayout(texts, 1);
    layout->addWidget(Image1);
    return panel;
}

QWidget* TSettingsForm::createSkinsPage()
{
    // The page has no parent yet; addTab() in the constructor hands it to the tab widget, which
    // then owns it.
    auto* page = new QWidget;
    Label2 = new QLabel(QStringLiteral("Seznam skinů:"), page);
    LBSkins = new QListWidget(page);
    setBold(LBSkins);

    // The picture and the notice lie on top of each other without a layout, so showPreview() can
    // swap them by visibility alone and nothing around them moves.
    auto* previewArea = new QWidget(page);
    previewArea->setFixedSize(kPreviewSize);
    SkinImage = new QLabel(previewArea);
    SkinImage->setGeometry({{}, kPreviewSize});
    // Stretches a picture of any size to the whole 225 x 100 area, without keeping its
    // proportions.
    SkinImage->setScaledContents(true);
    InfoLabel = new QLabel(QStringLiteral("NO SKIN"), previewArea);
    InfoLabel->setGeometry({{}, kPreviewSize});
    InfoLabel->setAlignment(Qt::AlignCenter);
    QFont large = InfoLabel->font();
    large.setPixelSize(32);
    large.setBold(true);
    InfoLabel->setFont(large);
    setTextColor(InfoLabel, Qt::red);
    InfoLabel->hide();

    auto* details = new QVBoxLayout;
    details->addWidget(previewArea);
    details->addSpacing(6);
    // The loop variable is a reference to the pointer, so the assignment fills the array itself,
    // which showPreview() later walks by index.
    for (QLabel*& label : InfoLabels) {
        label = plainLabel({}, page);
        details->addWidget(label);
    }
    details->addStretch();

    auto* layout = new QGridLayout(page);
    layout->addWidget(Label2, 0, 0);
    layout->addWidget(LBSkins, 1, 0);
    layout->addLayout(details, 1, 1);
    // Spare width goes to the skin list; the details column keeps the width it needs.
    layout->setColumnStretch(0, 1);
    return page;
}

QWidget* TSettingsForm::createUpdatePage()
{
    auto* page = new QWidget;
    UpdateLabel = boldLabel(QStringLiteral("Připraven"), page);
    UpdateMemo = new QPlainTextEdit(page);
    UpdateMemo->setFixedHeight(177);
    UpdateMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    UpdateMemo->setReadOnly(true);
    CelkLabel = boldLabel({}, page);
    setTextColor(CelkLabel, Qt::darkGreen);
    DetailLabel = boldLabel({}, page);
    setTextColor(DetailLabel, Qt::darkBlue); // navy
    UpdateButton = new QPushButton(QStringLiteral("Aktualizovat rádia"), page);
    LB = new QListWidget(page); // a list of names for the update, never shown
    LB->hide();

    auto* totals = new QVBoxLayout;
    totals->addWidget(CelkLabel);
    totals->addWidget(DetailLabel);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(totals, 1);
    bottom->addWidget(UpdateButton, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(UpdateLabel);
    layout->addWidget(UpdateMemo);
    layout->addLayout(bottom);
    layout->addStretch();
    return page;
}

QWidget* TSettingsForm::createOptionsPage()
{
    auto* page = new QWidget;
    CBAutorun = createOptionBox(QStringLiteral("Při startu spustit naposledy přehrávané rádio "), OptionBox::Autorun,
                                page);
    CBNewVersion = createOptionBox(QStringLiteral("Oznamovat vydání novější verze programu Zelvio"),
                                   OptionBox::NewVersion, page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(CBAutorun);
    layout->addWidget(CBNewVersion);
    layout->addStretch();
    return page;
}

// Creates a box that reports its state to the logic under the given OptionBox value. toggled()
// also fires when code changes the box, which is why showEvent() blocks the boxes while it sets
// them.
QCheckBox* TSettingsForm::createOptionBox(const QString& caption, OptionBox box, QWidget* page)
{
    auto* checkBox = new QCheckBox(caption, page);
    connect(checkBox, &QCheckBox::toggled, this, [this, box](bool checked) { setChecked(box, checked); });
    return checkBox;
}

QWidget* TSettingsForm::createButtons()
{
    auto* panel = new QWidget(this); // Panel3
    panel->setFixedHeight(41);
    OKButton = new QPushButton(QStringLiteral("OK"), panel);
    StornoButton = new QPushButton(QStringLiteral("Storno"), panel);
    // Enter must not close the dialog.
    OKButton->setAutoDefault(false);
    // keyPressEvent() still passes Enter to QDialog, which clicks the default button, and a push
    // button in a dialog can become that by itself while auto-default is on.
    StornoButton->setAutoDefault(false);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addStretch();
    layout->addWidget(OKButton);
    layout->addWidget(StornoButton);
    return panel;
}

void TSettingsForm::setUpdateLabel(const QString& text)
{
    UpdateLabel->setText(text);
}

void TSettingsForm::setCelkLabel(const QString& text)
{
    CelkLabel->setText(text);
}

void TSettingsForm::setDetailLabel(const QString& text)
{
    DetailLabel->setText(text);
}

void TSettingsForm::clearUpdateMemo()
{
    UpdateMemo->clear();
}

void TSettingsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) // the window system showing it again, not the dialog being opened
        return;
    // Goes first, since everything below copies the logic's state into the widgets.
    FormShow();
    // Without the blockers the lines below would come back through the connected signals and call
    // switchPage() and setChecked() as if the user had acted. They hold until the method returns.
    const QSignalBlocker tabs(TN), autorun(CBAutorun), newVersion(CBNewVersion);
    TN->setCurrentIndex(activePage());
    CBAutorun->setChecked(isChecked(OptionBox::Autorun));
    CBNewVersion->setChecked(isChecked(OptionBox::NewVersion));
    showSkinList();
    // Needed explicitly: showSkinList() selects its row with the list's signals blocked, so the
    // handler that would refresh the preview does not run.
    showPreview();
    LBSkins->setFocus();
}

void TSettingsForm::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer Escape with reject(), closing the dialog without StornoButtonClick()
    // having run.
    if (event->key() == Qt::Key_Escape) // neither button stands for Escape
        return;
    QDialog::keyPressEvent(event);
}

void TSettingsForm::showSkinList()
{
    // Clearing the list and setting the row both move the current row, and each move would
    // otherwise reach LBSkinsClick() while the list is half filled.
    const QSignalBlocker blocker(LBSkins);
    LBSkins->clear();
    LBSkins->addItems(skinNames());
    LBSkins->setCurrentRow(skinRow());
}

// Shows either the picture or the "NO SKIN" notice, never both. With a null picture the old pixmap
// stays in its label but is hidden; the detail lines are written in both cases.
void TSettingsForm::showPreview()
{
    const SkinPreview& shown = preview();
    const bool loaded = !shown.picture.isNull();
    if (loaded)
        SkinImage->setPixmap(QPixmap::fromImage(shown.picture));
    SkinImage->setVisible(loaded);
    InfoLabel->setVisible(!loaded);
    for (std::size_t i = 0; i < InfoLabels.size(); ++i)
        InfoLabels[i]->setText(shown.lines[i]);
}

void runSettingsDialog(Forms& forms)
{
    TSettingsForm& dialog = forms.SettingsForm();
    // Blocks in an event loop of its own until the dialog closes. Its result is left unused,
    // because the two flags below carry the outcome.
    dialog.exec();
    TKantovarForm& mainWindow = forms.KantovarForm();
    if (dialog.SkinAccepted)
        mainWindow.applySkin(dialog.ChosenSkin);
    if (dialog.OptionsChanged)
        SaveOptions(mainWindow.state(), dialog.isChecked(OptionBox::Autorun), dialog.isChecked(OptionBox::NewVersion));
}

} // namespace zelvio
