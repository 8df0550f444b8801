/*
 * Builds the main window and turns its mouse, menu, timer and window events into calls on the
 * playback, status, skin and volume parts. The constructor creates controls, tray menu and timers,
 * but the parts are made by the first call of parts(), because they need forms that are created
 * after this one. The first show runs the startup sequence, and later activations ask m_placement
 * whether a stored position is to be applied. Closing stops playback, saves the placement, lets
 * the skin part write back its layout and then emits closed().
 */
#include "app/KantovarForm.h"

#include "app/Forms.h"
#include "catalogue/SelectForm.h"
#include "dialogs/AboutForm.h"
#include "dialogs/SettingsForm.h"
#include "player/ComponentForm.h"
#include "settings/SettingsFile.h"
#include "skin/BuiltInSkin.h"
#include "window/PlainText.h"
#include "window/SkinnedButton.h"
#include "window/SkinnedImage.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QScreen>

namespace zelvio {
namespace {

// The value the window's colour is stored with: the system colour of button faces.
constexpr qint32 kWindowColorValue = -16777201;

} // namespace

// Works with built-in pictures only and must not call parts(), since the select and component
// forms do not exist yet.
TKantovarForm::TKantovarForm(Forms& forms)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("KantovarForm"));
    setWindowTitle(QStringLiteral("Zelvio"));
    setWindowIcon(QIcon(QPixmap::fromImage(builtin::programIcon(64))));
    setAutoFillBackground(true); // the plain colour shows while no window picture could be loaded
    createControls();
    createTrayMenu();
    // The tray gets the finished menu, so createTrayMenu() comes first.
    m_tray = std::make_unique<TrayPresence>(*this, PMTray);
    Timer.setInterval(500);
    LengthTimer.setInterval(1000);
    // Timeouts are delivered only by a running event loop, so starting the timers here does not
    // yet reach parts().
    Timer.start();
    LengthTimer.start();

    // FormCreate
    m_state.ProgramDir = forms.platform().programDir;
    // Centres the window in the area left free by panels. A 400x200 window on a free area of
    // 1920x1080 at the origin goes to (959 - 199, 539 - 99) = (760, 440).
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

// Saves the placement also for a window that is destroyed without a closeEvent(). Forms destroys
// the main window last, so the other forms are gone by now and must not be used here; the platform
// is still alive.
TKantovarForm::~TKantovarForm()
{
    savePlacement();
}

// Creation order is stacking order: the window picture lies at the bottom, ActiveLabel above it,
// and the other labels, the buttons and the knob on top, where they get the mouse first.
void TKantovarForm::createControls()
{
    ZelvioForm = new SkinnedImage(QStringLiteral("ZelvioForm"), this);
    // The picture lets the mouse through, so that it never swallows a press meant for dragging the
    // window.
    ZelvioForm->setAttribute(Qt::WA_TransparentForMouseEvents);
    const auto makeLabel = [this](const QString& name) {
        QLabel* label = plainLabel({}, this);
        label->setObjectName(name);
        return label;
    };
    ActiveLabel = makeLabel(QStringLiteral("ActiveLabel"));
    TopLabel = makeLabel(QStringLiteral("TopLabel"));
    InfoLabel = makeLabel(QStringLiteral("InfoLabel"));
    StatusLabel = makeLabel(QStringLiteral("StatusLabel"));
    TimeLabel = makeLabel(QStringLiteral("TimeLabel"));
    OSWLabel = makeLabel(QStringLiteral("OSWLabel"));
    OSWLabel->setText(QStringLiteral("Zelvio"));

    const auto makeButton = [this](const QString& name, const QString& hint) {
        auto* b = new SkinnedButton(name, hint, this);
        // The glyph is looked up by the same name that identifies the button in skins and layouts.
        b->setGlyph(QPixmap::fromImage(builtin::buttonGlyph(name)));
        return b;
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
    IMVolumeBg->setToolTip(QStringLiteral("Hlasitost"));
    IMVolume = new SkinnedImage(QStringLiteral("IMVolume"), this);
    IMVolume->setImage(builtin::volumeKnob());
    IMVolume->setCursor(Qt::PointingHandCursor);
    // applyLayout() changes only the knob's top, so its first horizontal position has to be set
    // here.
    IMVolume->move(builtin::place(QStringLiteral("IMVolume")).topLeft());

    // The order matters: renderOutline() cuts the window's shape from the picture and the
    // transparent colour set just before it.
    setWindowPicture(builtin::windowPicture());
    setTransparentColor(builtin::kTransparentColor);
    renderOutline();
    applyLayout(SkinLayout::builtIn());

    // These surfaces have no mouse handling of their own here; eventFilter() receives their
    // events. The buttons are left out and keep their normal clicks.
    for (QWidget* surface : {static_cast<QWidget*>(ActiveLabel), static_cast<QWidget*>(TopLabel),
                             static_cast<QWidget*>(InfoLabel), static_cast<QWidget*>(StatusLabel),
                             static_cast<QWidget*>(TimeLabel), static_cast<QWidget*>(OSWLabel),
                             static_cast<QWidget*>(IMVolume)})
        surface->installEventFilter(this);

    connect(SBClose, &QAbstractButton::clicked, this, &TKantovarForm::SBCloseClick);
    connect(SBMinimize, &QAbstractButton::clicked, this, &TKantovarForm::SBMinimizeClick);
    connect(SBSlim, &QAbstractButton::clicked, this, &TKantovarForm::SBSlimClick);
    // The lambda puts off parts() until the click; naming the part here would build it too early.
    connect(SBPlay, &QAbstractButton::clicked, this, [this] { parts().playback.SBPlayClick(); });
    connect(SBStop, &QAbstractButton::clicked, this, [this] { parts().playback.SBStopClick(); });
    connect(SBSettings, &QAbstractButton::clicked, this, &TKantovarForm::SBSettingsClick);
    connect(SBAbout, &QAbstractButton::clicked, this, &TKantovarForm::SBAboutClick);
    connect(&Timer, &QTimer::timeout, this, [this] { parts().status.TimerTimer(); });
    connect(&LengthTimer, &QTimer::timeout, this, [this] { parts().status.LengthTimerTimer(); });
}

// Fills the menu that the tray uses and that the window itself offers where the desktop has no
// tray. The entries call the same handlers as the window's buttons, so both ways behave alike.
void TKantovarForm::createTrayMenu()
{
    PMTray.setObjectName(QStringLiteral("PMTray"));
    const auto item = [this](QMenu& menu, const QString& name, const QString& caption, auto handler) {
        QAction* action = menu.addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
    };
    item(PMTray, QStringLiteral("Obnovit1"), QStringLiteral("Obnovit"), [this] { Obnovit1Click(); });
    PMTray.addSeparator()->setObjectName(QStringLiteral("N2"));
    item(PMTray, QStringLiteral("Vybrataspustit1"), QStringLiteral("Vybrat a spustit ..."),
         [this] { parts().playback.SBPlayClick(); });
    item(PMTray, QStringLiteral("Zastavit1"), QStringLiteral("Zastavit"), [this] { parts().playback.SBStopClick(); });
    QMenu* volume = PMTray.addMenu(QStringLiteral("Hlasitost"));
    volume->setObjectName(QStringLiteral("Hlasitost"));
    // Eleven entries from 0 to 100. The object name is N, the level and a 1, so level 0 gives N01,
    // level 10 gives N101 and level 100 gives N1001; none of them equals the separators' names N1
    // and N2.
    for (int level = 0; level <= 100; level += 10) {
        const QString caption = level == 0 ? QStringLiteral("Min - 0")
            : level == 100                 ? QStringLiteral("Max - 100")
                                           : QString::number(level);
        item(*volume, QStringLiteral("N") + QString::number(level) + QStringLiteral("1"), caption,
             [this, level] { parts().volume.SetVolume(level); });
    }
    item(PMTray, QStringLiteral("Nastaven1"), QStringLiteral("Nastavení ..."), [this] { SBSettingsClick(); });
    item(PMTray, QStringLiteral("Oaplikaci1"), QStringLiteral("O aplikaci Zelvio"), [this] { SBAboutClick(); });
    PMTray.addSeparator()->setObjectName(QStringLiteral("N1"));
    item(PMTray, QStringLiteral("Zavrit"), QStringLiteral("Zavřít"), [this] { SBCloseClick(); });
}

// Makes the four parts together at the first call and returns the same ones afterwards. The select
// and component forms must exist by then. The parts share m_state and reach the window through the
// interfaces it implements.
TKantovarForm::Parts& TKantovarForm::parts()
{
    if (!m_parts) {
        MediaPlayer& player = m_forms.ComponentForm().WindowsMediaPlayer();
        const Clock& clock = m_forms.platform().clock;
        // Playback opens the station choice through this hook; exec() returns only when that
        // dialog has closed. The second hook stays empty.
        Playback::Hooks hooks{[this] { m_forms.SelectForm().exec(); }, {}};
        // The values follow the declaration order of the members of Parts, so a new part has to be
        // added at the same position in both places.
        m_parts.reset(new Parts{
            Playback(m_state, m_forms.SelectForm(), player, *this, clock, std::move(hooks)),
            StatusDisplay(m_state, player, *this, clock),
            SkinLoader(m_state, m_forms.ComponentForm(), *this, m_forms.platform().boxes),
            VolumeControl(m_state, player, *this),
        });
    }
    return *m_parts;
}

void TKantovarForm::SBSlimClick()
{
    TComponentForm& component = m_forms.ComponentForm();
    // The present height decides the new mode. With a slim height of 40, a window 150 high becomes
    // slim and one 40 high becomes full. It is set before ApplySkin(), which is given only the
    // skin's name.
    component.SlimMode = height() != m_state.SkinSlimHeight;
    parts().skin.ApplySkin(component.CurrentSkin);
    SettingsFile settings(m_state.settingsPath());
    // If writing fails the user gets a message, but the window keeps its new size for this run.
    if (!settings.writeIsSlim(component.SlimMode))
        m_forms.platform().boxes.show(standardErrorMessage(settings.errorText()));
}

void TKantovarForm::SBMinimizeClick()
{
    m_tray->Minimize();
}

void TKantovarForm::Obnovit1Click()
{
    m_tray->Restore();
}

// The timers stop before close(), so that no tick updates the display of a closing window. close()
// leads to closeEvent(), which stops playback again because a close by the window manager does not
// pass through here.
void TKantovarForm::SBCloseClick()
{
    parts().playback.SBStopClick();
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

// Returning true ends the event here; false lets the watched widget handle it as usual.
bool TKantovarForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == IMVolume)
        return handleKnobMouse(event);
    if (auto* control = qobject_cast<QWidget*>(watched))
        return handleBodyMouse(control, event);
    return false;
}

// The window is dragged by its body and labels; a double-click on the body, the top or the time label toggles
// the size.
bool TKantovarForm::handleBodyMouse(QWidget* control, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // The start is kept relative to the pressed control, not to the screen.
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        DragStartX = p.x();
        DragStartY = p.y();
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Moves without the left button are left to the control.
        if (!(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPoint p = mouse->position().toPoint();
        // Moves the window by the pointer's distance from the start. Pressed at (30, 10) and now
        // at (35, 12), it moves by (5, 2), which puts the pointer back at (30, 10) within the
        // control; that is why the start is not updated.
        move(x() + (p.x() - DragStartX), y() + (p.y() - DragStartY));
        return true;
    }
    // The other watched labels leave a double-click unhandled.
    case QEvent::MouseButtonDblClick:
        if (control == ActiveLabel || control == TopLabel || control == TimeLabel) {
            SBSlimClick();
            return true;
        }
        return false;
    case QEvent::ContextMenu:
        // Without a notification area the tray's menu is offered on the window itself.
        if (TrayPresence::desktopHasTray())
            return false;
        PMTray.popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        return false;
    }
}

bool TKantovarForm::handleKnobMouse(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false; // the knob's other events (polish, paint, tips) are no mouse events
    // This cast is valid only after the type check above. The position is relative to the knob, so
    // x is 0 at its left edge wherever the knob stands.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int x = mouse->position().toPoint().x();
    if (type == QEvent::MouseButtonPress)
        parts().volume.IMVolumeMouseDown(x);
    else if (type == QEvent::MouseMove)
        parts().volume.IMVolumeMouseMove(x, mouse->buttons() & Qt::LeftButton);
    else
        parts().volume.IMVolumeMouseUp();
    return true;
}

// A window is shown again after being hidden, but the startup sequence may run only once.
void TKantovarForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    // Set before FormShow(), so that another show event during the startup sequence cannot start
    // it a second time.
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
    // The event comes for gaining and for losing the focus; only gaining it counts.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

// Applies what m_placement returns for this activation; without a result the window stays as it
// is.
void TKantovarForm::FormActivate()
{
    const auto activation = m_placement.onActivated(screenPixelsPerInch());
    if (!activation)
        return;
    const PlacementToRestore& p = activation->placement;
    // A missing coordinate keeps its present value: with left 100 and no top, only the horizontal
    // position changes.
    move(p.left.value_or(x()), p.top.value_or(y()));
    if (!activation->applyShowState)
        return;
    // Changing the show state from inside the activation would fight the window system's own handling of it.
    if (p.show == WindowPlacement::Show::Minimized)
        QMetaObject::invokeMethod(this, &QWidget::showMinimized, Qt::QueuedConnection);
    else if (p.show == WindowPlacement::Show::Maximized)
        QMetaObject::invokeMethod(this, &QWidget::showMaximized, Qt::QueuedConnection);
}

// Runs for every close, by button, menu or window manager. The placement is saved before the icon
// is hidden, because savePlacement() asks the tray about its state. closed() comes last, since the
// program ends on it.
void TKantovarForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    savePlacement();
    parts().skin.writeBackLayout();
    m_tray->hideIcon();
    event->accept();
    Q_EMIT closed();
}

void TKantovarForm::FormClose()
{
    parts().playback.SBStopClick();
}

// Records the show state, the unminimised rectangle, the resolution and the colour. Only Minimized
// and Normal are written, and a window put away in the tray counts as minimised.
void TKantovarForm::savePlacement()
{
    WindowPlacement placement;
    const bool minimized = isMinimized() || (m_tray && m_tray->minimizedToTray());
    placement.show = minimized ? WindowPlacement::Show::Minimized : WindowPlacement::Show::Normal;
    // While the window is minimised its normal geometry is the one worth restoring; the current
    // geometry serves when Qt has no valid normal one.
    placement.normalRect = normalGeometry().isValid() ? normalGeometry() : geometry();
    placement.pixelsPerInch = screenPixelsPerInch();
    placement.color = kWindowColorValue;
    QString error;
    if (!m_placement.saveOnce(placement, &error))
        m_forms.platform().boxes.show(standardErrorMessage(error));
}

// Rounds to whole pixels, so 95.6 gives 96, and falls back to 96 when the window has no screen.
int TKantovarForm::screenPixelsPerInch() const
{
    const QScreen* s = screen();
    return s ? qRound(s->logicalDotsPerInch()) : 96;
}

} // namespace zelvio
