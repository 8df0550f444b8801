#pragma once

#include "app/PlacementKeeper.h"
#include "app/StartupSequence.h"
#include "common/MainState.h"
#include "player/Playback.h"
#include "player/StatusDisplay.h"
#include "player/StatusView.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace zelvio {

class Forms;
class SkinnedButton;
class SkinnedImage;

// The main player window: frameless, shaped and drawn by the skin, holding the state the rest of the program shares.
class TKantovarForm final : public QWidget, public StatusView, public StartupStages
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

    void SBCloseClick();
    void SBSettingsClick();
    void SBAboutClick();

Q_SIGNALS:
    // The main window has closed: the program ends.
    void closed();

public:
    SkinnedImage* ZelvioForm = nullptr;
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

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void setWindowPicture(const QImage& picture, qint32 transparentColor);
    void FormShow();
    void FormActivate();
    void FormClose();
    void savePlacement();
    [[nodiscard]] int screenPixelsPerInch() const;
    // Made at first use: the player lives on a form created after this one.
    Playback& playback();
    StatusDisplay& statusDisplay();

    Forms& m_forms;
    MainState m_state;
    PlacementKeeper m_placement;
    bool m_shown = false;
    QString m_trayHint;
    std::unique_ptr<Playback> m_playback;
    std::unique_ptr<StatusDisplay> m_statusDisplay;
};

} // namespace zelvio
