#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace zelvio {

// The controls of the main window. Skin files position them by their names (controlName()), and the window gives
// its widgets these names as object names.
enum class Control {
    WindowPicture,
    DragSurface, // the whole window's surface, by which it is dragged
    TopLabel,
    InfoLabel,
    StatusLabel,
    TimeLabel,
    ProgramNameLabel,
    PlayButton,
    StopButton,
    SettingsButton,
    AboutButton,
    SizeButton,
    MinimizeButton,
    CloseButton,
    VolumeTrack,
    VolumeKnob,
};

inline constexpr int kControlCount = int(Control::VolumeKnob) + 1;

// The labels that show texts, and the buttons, each in the order the window builds them.
inline constexpr std::array kTextLabels{Control::TopLabel, Control::InfoLabel, Control::StatusLabel, Control::TimeLabel,
                                        Control::ProgramNameLabel};
inline constexpr std::array kButtons{Control::PlayButton,  Control::StopButton, Control::SettingsButton,
                                     Control::AboutButton, Control::SizeButton, Control::MinimizeButton,
                                     Control::CloseButton};

[[nodiscard]] QString controlName(Control control);
// The control a skin file names; nothing for a name the window does not have.
[[nodiscard]] std::optional<Control> controlByName(QStringView name);

} // namespace zelvio
