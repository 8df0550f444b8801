/*
 * Declares the main window, which implements the view interfaces through which playback, status,
 * startup, skin and volume code reach it. That code therefore needs no knowledge of the widgets.
 * Calls go both ways: the window forwards user events to its parts, and the parts answer through
 * the overrides. The interface overrides are implemented apart from the event handling.
 */
#pragma once

#include "app/PlacementKeeper.h"
#include "app/StartupSequence.h"
#include "common/MainState.h"
#include "player/Playback.h"
#include "player/StatusDisplay.h"
#include "player/StatusView.h"
#include "skin/SkinLoader.h"
#include "skin/SkinWindow.h"
#include "window/TrayPresence.h"
#include "window/VolumeControl.h"

#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace zelvio {

class Forms;
class SkinnedButton;
class SkinnedImage;

// The main player window: frameless, shaped and drawn by the skin, holding the state the rest of the program shares.
class TKantovarForm final : public QWidget,
                            public StatusView,
                            public StartupStages,
                            public SkinWindow,
                            public KnobView
{
    Q_OBJECT
public:
    explicit TKantovarForm(Forms& forms);
    ~TKantovarForm() override;

    MainState& state() { return m_state; }

    // StatusView
    void setTopLabel(const QString& text) override;
    void setInfoLabel(const QString& text) override;
    void setStatusLabel(const QString& text) override;
    void setTimeLabel(const QString& text) override;
    void setCaption(const QString& text) override;
    void setTrayHint(const QString& text) override;

    // StartupStages
    void clearActiveLabel() override;
    void hideTrayIcon() override;
    void enablePlacementStore() override;
    void applySkin(const QString& name) override;
    void playUrl(const QByteArray& url) override;
    void showVolume() override;

    // SkinWindow
    void setMainOnlyControlsVisible(bool visible) override;
    void setWindowPictureVisible(bool visible) override;
    // An empty picture is shown as such but leaves the window's size alone.
    void setWindowPicture(const QImage& picture) override;
    void setTransparentColor(qint32 color) override;
    void setVolumeTrack(const QImage& picture) override;
    void setVolumeKnob(const QImage& picture) override;
    [[nodiscard]] int volumeTrackWidth() const override;
    void setButtonGlyph(const QString& button, const QImage& glyph) override;
    void applyLayout(const SkinLayout& layout) override;
    // Uses the picture and transparent colour set last, so call it after changing either.
    void renderOutline() override;
    void refreshLabels() override;

    // KnobView
    [[nodiscard]] int trackLeft() const override;
    [[nodiscard]] int trackWidth() const override;
    [[nodiscard]] int knobLeft() const override;
    [[nodiscard]] int knobWidth() const override;
    void setKnobLeft(int left) override;
    void setKnobHint(const QString& hint) override;

    void SBSlimClick();
    void SBMinimizeClick();
    void Obnovit1Click();
    void SBCloseClick();
    void SBSettingsClick();
    void SBAboutClick();

    // This and volumeControl() build the parts if needed, so neither may be called before the
    // select and component forms exist.
    [[nodiscard]] SkinLoader& skinLoader() { return parts().skin; }
    [[nodiscard]] VolumeControl& volumeControl() { return parts().volume; }
    [[nodiscard]] TrayPresence& trayPresence() { return *m_tray; }

    // The controls are children of the window, which deletes them; these pointers own nothing.
    SkinnedImage* ZelvioForm = nullptr;
    // Covers the whole window beneath the other labels and the buttons, and so catches the mouse
    // for dragging.
    QLabel* ActiveLabel = nullptr;
    QLabel* TopLabel = nullptr;
    QLabel* InfoLabel = nullptr;
    QLabel* StatusLabel = nullptr;
    QLabel* TimeLabel = nullptr;
    QLabel* OSWLabel = nullptr;
    SkinnedButton* SBPlay = nullptr;
    SkinnedButton* SBStop = nullptr;
    SkinnedButton* SBSettings = nullptr;
    SkinnedButton* SBAbout = nullptr;
    SkinnedButton* SBSlim = nullptr;
    SkinnedButton* SBMinimize = nullptr;
    SkinnedButton* SBClose = nullptr;
    SkinnedImage* IMVolumeBg = nullptr;
    SkinnedImage* IMVolume = nullptr;
    QTimer Timer;
    QTimer LengthTimer;
    QMenu PMTray;
    // Where the last press hit, in the coordinates of the pressed control; handleBodyMouse()
    // measures moves from it.
    int DragStartX = 0;
    int DragStartY = 0;

Q_SIGNALS:
    // The main window has closed: the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The parts of the window's behaviour; made at first use, since the player lives on a form created later.
    struct Parts
    {
        // parts() fills the members by position, so their order here is binding.
        Playback playback;
        StatusDisplay status;
        SkinLoader skin;
        VolumeControl volume;
    };

    void createControls();
    void createTrayMenu();
    // Null when no button has that name.
    [[nodiscard]] SkinnedButton* button(const QString& name) const;
    // The labels a skin's layout places; ActiveLabel is not among them.
    [[nodiscard]] QList<QLabel*> labels() const;
    bool handleBodyMouse(QWidget* control, QEvent* event);
    bool handleKnobMouse(QEvent* event);
    void FormShow();
    void FormActivate();
    void FormClose();
    void savePlacement();
    [[nodiscard]] int screenPixelsPerInch() const;
    Parts& parts();

    Forms& m_forms;
    // Handed to all the parts by reference, so it is declared before m_parts and outlives them.
    MainState m_state;
    PlacementKeeper m_placement;
    // Set up with the window and PMTray; declared after the menu, it is destroyed before it.
    std::unique_ptr<TrayPresence> m_tray;
    // Null until parts() is first called.
    std::unique_ptr<Parts> m_parts;
    // Read by renderOutline(); the built-in skin's colour replaces this value while the controls
    // are created.
    qint32 m_transparentColor = 16777215;
    // True from the first show event on; keeps the startup sequence from running again.
    bool m_shown = false;
};

} // namespace zelvio
