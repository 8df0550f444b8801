#include "app/KantovarForm.h"

#include "app/Forms.h"
#include "catalogue/SelectForm.h"
#include "dialogs/AboutForm.h"
#include "dialogs/SettingsForm.h"
#include "common/Cp1250.h"
#include "player/ComponentForm.h"
#include "settings/SettingsFile.h"
#include "skin/BuiltInSkin.h"
#include "skin/Outline.h"
#include "skin/SkinColor.h"
#include "window/SkinnedButton.h"
#include "window/SkinnedImage.h"

#include <QCloseEvent>
#include <QScreen>

namespace zelvio {
namespace {

// The value the window's colour is stored with: the system colour of button faces.
constexpr qint32 kWindowColorValue = -16777201;

void setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize(); // labels are as wide as their text
}

} // namespace

TKantovarForm::TKantovarForm(Forms& forms)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("KantovarForm"));
    setWindowTitle(QStringLiteral("Zelvio"));
    createControls();
    Timer.setInterval(500);
    LengthTimer.setInterval(1000);
    Timer.start();
    LengthTimer.start();

    // FormCreate
    m_state.ProgramDir = forms.platform().programDir;
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

TKantovarForm::~TKantovarForm()
{
    savePlacement();
}

void TKantovarForm::createControls()
{
    ZelvioForm = new SkinnedImage(QStringLiteral("ZelvioForm"), this);
    ZelvioForm->setAttribute(Qt::WA_TransparentForMouseEvents);
    ActiveLabel = new QLabel(this);
    ActiveLabel->setObjectName(QStringLiteral("ActiveLabel"));

    const auto makeLabel = [this](const QString& name, const QString& text) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setFont(builtin::labelFont(name));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, skinColor(builtin::labelColor(name)));
        label->setPalette(palette);
        label->move(builtin::place(name).topLeft());
        setLabelText(label, text);
        return label;
    };
    TopLabel = makeLabel(QStringLiteral("TopLabel"), {});
    InfoLabel = makeLabel(QStringLiteral("InfoLabel"), {});
    StatusLabel = makeLabel(QStringLiteral("StatusLabel"), {});
    TimeLabel = makeLabel(QStringLiteral("TimeLabel"), {});
    OSWLabel = makeLabel(QStringLiteral("OSWLabel"), QStringLiteral("Zelvio"));

    const auto makeButton = [this](const QString& name, const QString& hint) {
        auto* button = new SkinnedButton(name, hint, this);
        button->setGeometry(builtin::place(name));
        button->setGlyph(QPixmap::fromImage(builtin::buttonGlyph(name)));
        return button;
    };
    SBPlay = makeButton(QStringLiteral("SBPlay"), QStringLiteral("Vybrat a spustit"));
    SBStop = makeButton(QStringLiteral("SBStop"), QStringLiteral("Zastavit"));
    SBSettings = makeButton(QStringLiteral("SBSettings"), QStringLiteral("Nastavení"));
    SBAbout = makeButton(QStringLiteral("SBAbout"), QStringLiteral("O aplikaci"));
    SBSlim = makeButton(QStringLiteral("SBSlim"), QStringLiteral("Zvětšit / Zmenšit"));
    SBMinimize = makeButton(QStringLiteral("SBMinimize"), QStringLiteral("Minimalizovat"));
    SBClose = makeButton(QStringLiteral("SBClose"), QStringLiteral("Zavřít"));

    IMVolumeBg = new SkinnedImage(QStringLiteral("IMVolumeBg"), this);
    IMVolumeBg->setImage(builtin::volumeTrack());
    IMVolumeBg->move(builtin::place(QStringLiteral("IMVolumeBg")).topLeft());
    IMVolumeBg->setToolTip(QStringLiteral("Hlasitost"));
    IMVolume = new SkinnedImage(QStringLiteral("IMVolume"), this);
    IMVolume->setImage(builtin::volumeKnob());
    IMVolume->move(builtin::place(QStringLiteral("IMVolume")).topLeft());
    IMVolume->setCursor(Qt::PointingHandCursor);

    setWindowPicture(builtin::windowPicture(), builtin::kTransparentColor);
    connect(SBClose, &QAbstractButton::clicked, this, &TKantovarForm::SBCloseClick);
    connect(SBPlay, &QAbstractButton::clicked, this, [this] { playback().SBPlayClick(); });
    connect(SBStop, &QAbstractButton::clicked, this, [this] { playback().SBStopClick(); });
    connect(SBSettings, &QAbstractButton::clicked, this, &TKantovarForm::SBSettingsClick);
    connect(SBAbout, &QAbstractButton::clicked, this, &TKantovarForm::SBAboutClick);
    connect(&Timer, &QTimer::timeout, this, [this] { statusDisplay().TimerTimer(); });
    connect(&LengthTimer, &QTimer::timeout, this, [this] { statusDisplay().LengthTimerTimer(); });
}

void TKantovarForm::setWindowPicture(const QImage& picture, qint32 transparentColor)
{
    ZelvioForm->setImage(picture);
    setFixedSize(picture.size());
    if (const auto outline = outlineOf(picture, transparentColor))
        setMask(*outline);
}

void TKantovarForm::resizeEvent(QResizeEvent* event)
{
    ActiveLabel->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void TKantovarForm::setTopLabel(const QString& text)
{
    setLabelText(TopLabel, text);
}

void TKantovarForm::setInfoLabel(const QString& text)
{
    setLabelText(InfoLabel, text);
}

void TKantovarForm::setStatusLabel(const QString& text)
{
    setLabelText(StatusLabel, text);
}

void TKantovarForm::setTimeLabel(const QString& text)
{
    setLabelText(TimeLabel, text);
    TimeLabel->repaint();
}

void TKantovarForm::setCaption(const QString& text)
{
    setWindowTitle(text);
}

void TKantovarForm::setTrayHint(const QString& text)
{
    if (text.size() < 64) // the tray takes at most 63 characters and otherwise keeps its hint
        m_trayHint = text;
}

void TKantovarForm::clearActiveLabel()
{
    ActiveLabel->clear();
}

void TKantovarForm::hideTrayIcon()
{
}

void TKantovarForm::enablePlacementStore()
{
    m_placement.enable(m_state.settingsPath());
}

void TKantovarForm::applySkin(const QString& name)
{
    TComponentForm& component = m_forms.ComponentForm();
    component.CurrentSkin = name;
    SettingsFile settings(m_state.settingsPath());
    const auto stored = toCp1250(name);
    if (!stored || !settings.writeSkin(*stored)) {
        m_forms.platform().boxes.show({QStringLiteral("Zelvio chyba"),
                                       QStringLiteral("Zelvio chyba: ") + settings.errorText(), MessageIcon::Error,
                                       MessageButtons::Ok});
    }
    showVolume();
}

void TKantovarForm::playUrl(const QByteArray& url)
{
    playback().PlayUrl(url);
}

void TKantovarForm::showVolume()
{
    m_forms.ComponentForm().WindowsMediaPlayer().setVolume(m_state.Volume);
    IMVolume->setToolTip(QString::number(m_state.Volume));
}

Playback& TKantovarForm::playback()
{
    if (!m_playback) {
        Playback::Hooks hooks{[this] { m_forms.SelectForm().exec(); }, {}};
        m_playback = std::make_unique<Playback>(m_state, m_forms.SelectForm(),
                                                m_forms.ComponentForm().WindowsMediaPlayer(), *this,
                                                m_forms.platform().clock, std::move(hooks));
    }
    return *m_playback;
}

StatusDisplay& TKantovarForm::statusDisplay()
{
    if (!m_statusDisplay)
        m_statusDisplay = std::make_unique<StatusDisplay>(m_state, m_forms.ComponentForm().WindowsMediaPlayer(), *this,
                                                          m_forms.platform().clock);
    return *m_statusDisplay;
}

void TKantovarForm::SBCloseClick()
{
    playback().SBStopClick();
    Timer.stop();
    LengthTimer.stop();
    close();
}

void TKantovarForm::SBSettingsClick()
{
    runSettingsDialog(m_forms);
}

void TKantovarForm::SBAboutClick()
{
    runAboutDialog(m_forms);
}

void TKantovarForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TKantovarForm::FormShow()
{
    runStartupSequence({m_state, m_forms.SelectForm(), m_forms.ComponentForm(), *this, *this,
                        m_forms.platform().boxes, m_forms.platform().clock});
}

void TKantovarForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TKantovarForm::FormActivate()
{
    const auto activation = m_placement.onActivated(screenPixelsPerInch());
    if (!activation)
        return;
    const PlacementToRestore& p = activation->placement;
    move(p.left.value_or(x()), p.top.value_or(y()));
    if (!activation->applyShowState)
        return;
    // Changing the show state from inside the activation would fight the window system's own handling of it.
    if (p.show == WindowPlacement::Show::Minimized)
        QMetaObject::invokeMethod(this, &QWidget::showMinimized, Qt::QueuedConnection);
    else if (p.show == WindowPlacement::Show::Maximized)
        QMetaObject::invokeMethod(this, &QWidget::showMaximized, Qt::QueuedConnection);
}

void TKantovarForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    savePlacement();
    event->accept();
    Q_EMIT closed();
}

void TKantovarForm::FormClose()
{
    playback().SBStopClick();
}

void TKantovarForm::savePlacement()
{
    WindowPlacement placement;
    placement.show = isMinimized() ? WindowPlacement::Show::Minimized : WindowPlacement::Show::Normal;
    placement.normalRect = normalGeometry().isValid() ? normalGeometry() : geometry();
    placement.pixelsPerInch = screenPixelsPerInch();
    placement.color = kWindowColorValue;
    QString error;
    if (!m_placement.saveOnce(placement, &error))
        m_forms.platform().boxes.show({QStringLiteral("Zelvio"), error, MessageIcon::Error, MessageButtons::Ok});
}

int TKantovarForm::screenPixelsPerInch() const
{
    const QScreen* s = screen();
    return s ? qRound(s->logicalDotsPerInch()) : 96;
}

} // namespace zelvio
