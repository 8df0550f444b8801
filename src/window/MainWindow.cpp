#include "window/MainWindow.h"

#include "common/widgets/ElidedLabel.h"
#include "common/widgets/PlainText.h"
#include "skin/BuiltInSkin.h"
#include "window/FocusRing.h"
#include "window/Logging.h"
#include "window/SkinnedButton.h"
#include "window/SkinnedImage.h"
#include "window/TrayPresence.h"
#include "window/VolumeKnob.h"
#include "window/WindowAccessibility.h"
#include "window/WindowKeys.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace zelvio {
namespace {

// The value the window's colour is stored with: the system colour of button faces.
constexpr qint32 kWindowColorValue = -16777201;

QString buttonHint(Control button)
{
    switch (button) {
    case Control::PlayButton: return QStringLiteral("Vybrat a spustit");
    case Control::StopButton: return QStringLiteral("Zastavit");
    case Control::SettingsButton: return QStringLiteral("Nastavení");
    case Control::AboutButton: return QStringLiteral("O aplikaci");
    case Control::SizeButton: return QStringLiteral("Zvětšit / Zmenšit");
    case Control::MinimizeButton: return QStringLiteral("Minimalizovat");
    case Control::CloseButton: return QStringLiteral("Zavřít");
    default: return {};
    }
}

// What a screen reader says a status text is.
QString labelDescription(Control label)
{
    switch (label) {
    case Control::TopLabel: return QStringLiteral("Rádio");
    case Control::InfoLabel: return QStringLiteral("Titul");
    case Control::StatusLabel: return QStringLiteral("Stav");
    case Control::TimeLabel: return QStringLiteral("Čas");
    default: return {};
    }
}

} // namespace

MainWindow::MainWindow(MessageBoxes& boxes, WindowSurface surface)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint)
    , m_boxes(boxes)
    , m_surface(surface)
{
    installWindowAccessibility(); // before a change of a control makes Qt describe it
    setAttribute(Qt::WA_TranslucentBackground, m_surface.translucent);
    setObjectName(QStringLiteral("KantovarForm"));
    setWindowTitle(QStringLiteral("Zelvio"));
    setAccessibleName(QStringLiteral("Zelvio")); // the caption shows the station name at times
    // Drawn once the window is on the screen: the first picture does not show it.
    connect(this, &MainWindow::firstPainted, this,
            [this] { setWindowIcon(QIcon(QPixmap::fromImage(builtin::programIcon(64)))); });
    // The plain colour shows while no window picture could be loaded: dark, as the built-in glyphs and texts are light.
    QPalette plain = palette();
    plain.setColor(QPalette::Window, builtin::plainBackground());
    setPalette(plain);
    setAutoFillBackground(!m_surface.translucent); // a translucent window paints it itself, see paintEvent()
    createControls();
    createTrayMenu();
    // The window itself holds the focus until Tab moves it to a control, and takes it back at a click: its keys
    // (Space, Enter) then act on the program rather than on a button that happens to come first.
    setFocusPolicy(Qt::ClickFocus);
    m_tray = std::make_unique<TrayPresence>(*this, m_trayMenu);
    connect(m_tray.get(), &TrayPresence::hidingInTray, this, [this] { m_placement.hiddenInTray(pos()); });
    connect(m_tray.get(), &TrayPresence::comingBackFromTray, this,
            [this] { restorePlacement(PlacementKeeper::Moment::BackFromTray); });
}

MainWindow::~MainWindow()
{
    savePlacement();
}

void MainWindow::createControls()
{
    const auto keep = [this](Control control, QWidget* widget) {
        widget->setObjectName(controlName(control));
        m_controls[std::size_t(control)] = widget;
    };
    m_picture = new SkinnedImage(controlName(Control::WindowPicture), this);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    keep(Control::WindowPicture, m_picture);
    keep(Control::DragSurface, plainLabel({}, this));
    for (const Control control : kTextLabels) {
        auto* text = new ElidedLabel(this); // what streams and skins say is never markup
        text->resize(0, 0); // sized by the layout: showing the window does not measure it in a font it may not keep
        keep(control, text);
        text->setAccessibleDescription(labelDescription(control)); // once named, which decides its interface
    }
    label(Control::TimeLabel).setAccessibleName(labelDescription(Control::TimeLabel)); // not announced every second
    label(Control::ProgramNameLabel).setText(QStringLiteral("Zelvio"));
    for (const Control control : kButtons) {
        auto* b = new SkinnedButton(controlName(control), buttonHint(control), this);
        b->setDeferredGlyph([control] { return builtin::buttonGlyph(control); });
        keep(control, b);
    }
    m_track = new SkinnedImage(controlName(Control::VolumeTrack), this);
    m_track->setImage(builtin::volumeTrack());
    m_track->setToolTip(QStringLiteral("Hlasitost"));
    keep(Control::VolumeTrack, m_track);
    m_knob = new VolumeKnob(*m_track, this);
    m_knob->setImage(builtin::volumeKnob());
    m_knob->move(builtin::place(Control::VolumeKnob).topLeft());
    keep(Control::VolumeKnob, m_knob);
    // Tab follows the buttons' meaning (play, stop, settings, about, size, minimize, close) and then the volume,
    // whatever places a skin gives them: the same order in every skin and size.
    m_focusRing = new FocusRing(this);
    for (const Control c : kButtons)
        m_focusRing->watch(control(c));
    m_focusRing->watch(*m_knob, m_track);

    // The built-in look costs nothing until it is seen: a skin normally replaces it before the first paint.
    m_picture->setDeferredImage(builtin::kWindowSize, builtin::windowPicture);
    setFixedSize(builtin::kWindowSize);
    setTransparentColor(builtin::kTransparentColor);

    for (const Control surface : {Control::DragSurface, Control::TopLabel, Control::InfoLabel, Control::StatusLabel,
                                  Control::TimeLabel, Control::ProgramNameLabel})
        control(surface).installEventFilter(this);

    connect(&button(Control::CloseButton), &QAbstractButton::clicked, this, &MainWindow::closeRequested);
    connect(&button(Control::MinimizeButton), &QAbstractButton::clicked, this, &MainWindow::minimize);
    connect(&button(Control::SizeButton), &QAbstractButton::clicked, this, &MainWindow::sizeToggleRequested);
    connect(&button(Control::PlayButton), &QAbstractButton::clicked, this, &MainWindow::playRequested);
    connect(&button(Control::StopButton), &QAbstractButton::clicked, this, &MainWindow::stopRequested);
    connect(&button(Control::SettingsButton), &QAbstractButton::clicked, this, &MainWindow::settingsRequested);
    connect(&button(Control::AboutButton), &QAbstractButton::clicked, this, &MainWindow::aboutRequested);
    connect(m_knob, &VolumeKnob::dragged, this, &MainWindow::volumeDragged);
    connect(m_knob, &VolumeKnob::released, this, &MainWindow::volumeReleased);
    connect(m_knob, &VolumeKnob::chosen, this, &MainWindow::volumeLevelChosen);
}

// The menu and its items get fixed object names, as every control of the program does, apart from their captions.
void MainWindow::createTrayMenu()
{
    m_trayMenu.setObjectName(QStringLiteral("PMTray"));
    const auto item = [this](QMenu& menu, const QString& name, const QString& caption, auto handler) {
        QAction* action = menu.addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    item(m_trayMenu, QStringLiteral("Obnovit1"), QStringLiteral("Obnovit"), [this] { restore(); });
    m_trayMenu.addSeparator()->setObjectName(QStringLiteral("N2"));
    item(m_trayMenu, QStringLiteral("Vybrataspustit1"), QStringLiteral("Vybrat a spustit ..."),
         [this] { Q_EMIT playRequested(); });
    item(m_trayMenu, QStringLiteral("Dalsiradio1"), QStringLiteral("Další rádio"), [this] { Q_EMIT nextRequested(); });
    item(m_trayMenu, QStringLiteral("Predchoziradio1"), QStringLiteral("Předchozí rádio"),
         [this] { Q_EMIT previousRequested(); });
    item(m_trayMenu, QStringLiteral("Zastavit1"), QStringLiteral("Zastavit"), [this] { Q_EMIT stopRequested(); });
    QMenu* volume = m_trayMenu.addMenu(QStringLiteral("Hlasitost"));
    volume->setObjectName(QStringLiteral("Hlasitost"));
    for (int level = 0; level <= 100; level += 10) {
        const QString caption = level == 0 ? QStringLiteral("Min - 0")
            : level == 100                 ? QStringLiteral("Max - 100")
                                           : QString::number(level);
        item(*volume, QStringLiteral("N") + QString::number(level) + QStringLiteral("1"), caption,
             [this, level] { Q_EMIT volumeLevelChosen(level); });
    }
    QMenu* switchOff = m_trayMenu.addMenu(QStringLiteral("Vypnout za"));
    switchOff->setObjectName(QStringLiteral("Vypnoutza"));
    for (std::size_t i = 0; i < SwitchOffTimer::kChoices.size(); ++i) {
        const int minutes = SwitchOffTimer::kChoices[i];
        m_switchOffChoices[i] =
            item(*switchOff, QStringLiteral("N%1minut1").arg(minutes), SwitchOffTimer::choiceText(minutes),
                 [this, minutes] { Q_EMIT switchOffRequested(minutes); });
        m_switchOffChoices[i]->setCheckable(true);
    }
    m_switchOffCancel =
        item(*switchOff, QStringLiteral("Zrusit1"), QStringLiteral("Zrušit"), [this] { Q_EMIT switchOffRequested(0); });
    showSwitchOff(0, false);
    item(m_trayMenu, QStringLiteral("Historieskladeb1"), QStringLiteral("Historie skladeb"),
         [this] { Q_EMIT historyRequested(); });
    item(m_trayMenu, QStringLiteral("Nastaven1"), QStringLiteral("Nastavení ..."),
         [this] { Q_EMIT settingsRequested(); });
    item(m_trayMenu, QStringLiteral("Oaplikaci1"), QStringLiteral("O aplikaci Zelvio"),
         [this] { Q_EMIT aboutRequested(); });
    m_trayMenu.addSeparator()->setObjectName(QStringLiteral("N1"));
    item(m_trayMenu, QStringLiteral("Zavrit"), QStringLiteral("Zavřít"), [this] { Q_EMIT closeRequested(); });
}

QLabel& MainWindow::label(Control control) const
{
    return static_cast<QLabel&>(this->control(control)); // the labels are made as QLabel
}

SkinnedButton& MainWindow::button(Control control) const
{
    return static_cast<SkinnedButton&>(this->control(control)); // the buttons are made as SkinnedButton
}

void MainWindow::prepareForStart(const QString& settingsPath)
{
    label(Control::DragSurface).clear();
    m_tray->hideIcon();
    m_placement.enable(settingsPath);
}

void MainWindow::showVolume(int volume)
{
    m_knob->setValue(volume);
}

void MainWindow::showSwitchOff(int minutes, bool playing)
{
    for (std::size_t i = 0; i < SwitchOffTimer::kChoices.size(); ++i) {
        m_switchOffChoices[i]->setEnabled(playing);
        m_switchOffChoices[i]->setChecked(SwitchOffTimer::kChoices[i] == minutes);
    }
    m_switchOffCancel->setEnabled(minutes != 0);
}

void MainWindow::minimize()
{
    m_tray->minimize();
}

void MainWindow::restore()
{
    m_tray->restore();
}

bool MainWindow::minimizedToTray() const
{
    return m_tray->minimizedToTray();
}

QString MainWindow::trayHint() const
{
    return m_tray->hint();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* surface = qobject_cast<QWidget*>(watched))
        return handleBodyMouse(surface, event);
    return false;
}

// The window is dragged by its body and labels: by the window system where it can, else by hand. A double-click
// on the body, the top or the time label toggles the size.
bool MainWindow::handleBodyMouse(QWidget* surface, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_dragStart = static_cast<QMouseEvent*>(event)->position().toPoint();
        m_systemMove = false;
        return true;
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!(mouse->buttons() & Qt::LeftButton))
            return false;
        // Asked at the first move rather than at the press, so that a double-click still reaches the window.
        if (!m_systemMove && windowHandle())
            m_systemMove = windowHandle()->startSystemMove();
        if (!m_systemMove)
            move(pos() + mouse->position().toPoint() - m_dragStart);
        return true;
    }
    case QEvent::MouseButtonRelease: m_systemMove = false; return false;
    case QEvent::MouseButtonDblClick:
        if (surface == &control(Control::DragSurface) || surface == &control(Control::TopLabel)
            || surface == &control(Control::TimeLabel)) {
            Q_EMIT sizeToggleRequested();
            return true;
        }
        return false;
    case QEvent::ContextMenu:
        // Without a notification area the tray's menu is offered on the window itself.
        if (TrayPresence::desktopHasTray())
            return false;
        m_trayMenu.popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default: return false;
    }
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    setFocus(Qt::OtherFocusReason); // before the first activation would hand it to the first button
    Q_EMIT firstShown();
    // What the start-up did not lay out or outline keeps the built-in look.
    if (!m_laidOut)
        applyLayout(SkinLayout::builtIn());
    if (!m_outlined)
        renderOutline();
    // Centred for the picture the start-up has just put on, unless a place is stored.
    if (const QScreen* s = screen(); s && placesItself())
        move(s->availableGeometry().center() - rect().center());
    restorePlacement(PlacementKeeper::Moment::Start);
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // A translucent window fills no background of its own; without a picture the plain colour shows, opaque.
    if (m_surface.translucent && m_picture->isHidden())
        QPainter(this).fillRect(rect(), palette().window());
    if (m_painted)
        return;
    m_painted = true;
    // After this paint has reached the screen.
    QTimer::singleShot(0, this, &MainWindow::firstPainted);
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        restorePlacement(PlacementKeeper::Moment::Activation);
}

void MainWindow::restorePlacement(PlacementKeeper::Moment moment)
{
    const PlacementKeeper::Change change = m_placement.at(moment, screenPixelsPerInch());
    if ((change.left || change.top) && placesItself())
        move(change.left.value_or(x()), change.top.value_or(y()));
    // Changing the show state from inside the activation would fight the window system's own handling of it.
    if (change.show == WindowPlacement::Show::Minimized)
        QMetaObject::invokeMethod(this, &QWidget::showMinimized, Qt::QueuedConnection);
    else if (change.show == WindowPlacement::Show::Maximized)
        QMetaObject::invokeMethod(this, &QWidget::showMaximized, Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    Q_EMIT closing();
    savePlacement();
    m_tray->hideIcon();
    event->accept();
    Q_EMIT closed();
}

void MainWindow::savePlacement()
{
    // Where the compositor places the window, the program never learns where it is: what is stored stays for the
    // next run that can use it.
    if (!m_surface.placesItself)
        return;
    WindowPlacement placement;
    const bool minimized = isMinimized() || (m_tray && m_tray->minimizedToTray());
    placement.show = minimized ? WindowPlacement::Show::Minimized : WindowPlacement::Show::Normal;
    placement.normalRect = normalGeometry().isValid() ? normalGeometry() : geometry();
    placement.pixelsPerInch = screenPixelsPerInch();
    placement.color = kWindowColorValue;
    if (const Result<> saved = m_placement.saveOnce(placement); !saved)
        m_boxes.show(standardErrorMessage(saved.error().text));
}

bool MainWindow::placesItself()
{
    if (!m_surface.placesItself && !std::exchange(m_placeNotUsedSaid, true))
        qCInfo(lcWindow, "Wayland places the window itself: the stored window place is not used");
    return m_surface.placesItself;
}

int MainWindow::screenPixelsPerInch() const
{
    const QScreen* s = screen();
    return s ? qRound(s->logicalDotsPerInch()) : 96;
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    switch (WindowKeys::request(event->key(), event->modifiers(), m_knob->hasFocus())) {
    case KeyRequest::PlayOrStop: Q_EMIT playOrStopRequested(); break;
    case KeyRequest::ChooseStation: Q_EMIT playRequested(); break;
    case KeyRequest::VolumeUp: Q_EMIT volumeStepRequested(kVolumeKeyStep); break;
    case KeyRequest::VolumeDown: Q_EMIT volumeStepRequested(-kVolumeKeyStep); break;
    case KeyRequest::ToggleSize: Q_EMIT sizeToggleRequested(); break;
    case KeyRequest::History: Q_EMIT historyRequested(); break;
    case KeyRequest::HideToTray: minimize(); break;
    case KeyRequest::None: QWidget::keyPressEvent(event); break;
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    control(Control::DragSurface).setGeometry(rect());
    QWidget::resizeEvent(event);
}

} // namespace zelvio
