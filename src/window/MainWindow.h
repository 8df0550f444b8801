#pragma once

#include "common/MessageBoxes.h"
#include "player/StatusView.h"
#include "player/SwitchOffTimer.h"
#include "skin/Control.h"
#include "skin/SkinWindow.h"
#include "window/PlacementKeeper.h"
#include "window/WindowSurface.h"

#include <QMenu>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;

namespace zelvio {

class FocusRing;
class SkinnedButton;
class SkinnedImage;
class TrayPresence;
class VolumeKnob;

// The player's frameless window: the skin's pictures, outline and layout, the texts it is told to show, dragging,
// its placement and its place in the tray. What the user asks of it goes out as signals; what plays and what the
// texts say come from outside.
class MainWindow final : public QWidget, public StatusView, public SkinWindow
{
    Q_OBJECT
public:
    explicit MainWindow(MessageBoxes& boxes, WindowSurface surface = currentWindowSurface());
    ~MainWindow() override;

    // StatusView
    void setTopLabel(const QString& text) override;
    void setInfoLabel(const QString& text) override;
    void setStatusLabel(const QString& text) override;
    void setTimeLabel(const QString& text) override;
    void setCaption(const QString& text) override;
    void setTrayHint(const QString& text) override;

    // SkinWindow
    void setMainOnlyControlsVisible(bool visible) override;
    void setWindowPictureVisible(bool visible) override;
    [[nodiscard]] qreal pictureScale() const override { return devicePixelRatio(); }
    void setWindowPicture(const QImage& picture, const QImage& drawn) override;
    void setTransparentColor(qint32 color) override;
    void setVolumeTrack(const QImage& picture) override;
    void setVolumeKnob(const QImage& picture) override;
    void setButtonGlyph(Control button, const QImage& glyph) override;
    void applyLayout(const SkinLayout& layout) override;
    void renderOutline() override;

    // Start-up: the big label loses its text, the tray icon is hidden, and the placement stored in the settings
    // file is applied as the window is first shown.
    void prepareForStart(const QString& settingsPath);
    // Knob place and hint for a volume.
    void showVolume(int volume);
    // The tray menu's switch-off choices: the running timer's minutes checked (0: none runs), the times offered
    // while a station plays, "Zrušit" while a timer runs.
    void showSwitchOff(int minutes, bool playing);
    // Hides the program in the tray, or in the taskbar where there is no notification area.
    void minimize();
    // Brings the window back from the tray.
    void restore();

    [[nodiscard]] QWidget& control(Control control) const { return *m_controls[std::size_t(control)]; }
    [[nodiscard]] const QMenu& trayMenu() const { return m_trayMenu; }
    [[nodiscard]] bool minimizedToTray() const;
    [[nodiscard]] QString trayHint() const;

Q_SIGNALS:
    void firstShown();
    // The window's first picture is on the screen: what it did not need can follow.
    void firstPainted();
    void playRequested();
    // Space on the window: stop what plays, else play the last station (or choose one when there is none).
    void playOrStopRequested();
    // The next or previous station of the catalogue, from the tray menu.
    void nextRequested();
    void previousRequested();
    void stopRequested();
    void settingsRequested();
    void aboutRequested();
    void historyRequested();
    void sizeToggleRequested();
    void closeRequested();
    void volumeLevelChosen(int volume);
    void volumeDragged(int volume);
    void volumeReleased();
    // A volume key: so much up (or down, when negative) from the present volume.
    void volumeStepRequested(int change);
    // Switch the radio off after so many minutes from now; 0 cancels.
    void switchOffRequested(int minutes);
    // The window is closing: playback is to stop before the placement is stored.
    void closing();
    // The window has closed: the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createTrayMenu();
    [[nodiscard]] QLabel& label(Control control) const;
    [[nodiscard]] SkinnedButton& button(Control control) const;
    void showLabelText(Control control, const QString& text);
    void fitLabel(Control control);
    bool handleBodyMouse(QWidget* control, QEvent* event);
    void restorePlacement(PlacementKeeper::Moment moment);
    void savePlacement();
    [[nodiscard]] int screenPixelsPerInch() const;
    [[nodiscard]] bool placesItself();

    MessageBoxes& m_boxes;
    const WindowSurface m_surface;
    std::array<QWidget*, kControlCount> m_controls{};
    SkinnedImage* m_picture = nullptr;
    SkinnedImage* m_track = nullptr;
    VolumeKnob* m_knob = nullptr;
    FocusRing* m_focusRing = nullptr;
    QMenu m_trayMenu;
    std::array<QAction*, SwitchOffTimer::kChoices.size()> m_switchOffChoices{};
    QAction* m_switchOffCancel = nullptr;
    std::unique_ptr<TrayPresence> m_tray;
    PlacementKeeper m_placement;
    qint32 m_transparentColor = 0;
    QPoint m_dragStart;
    bool m_systemMove = false; // the window system moves the window for the drag under way
    bool m_shown = false;
    bool m_painted = false;
    bool m_laidOut = false;
    bool m_outlined = false;
    bool m_placeNotUsedSaid = false;
};

} // namespace zelvio
