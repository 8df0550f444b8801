#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace zelvio {

// The controls of the main window. Their names are data: skin files position the controls by them, and the window
// gives its widgets these object names.
enum class Control {
    ZelvioForm, // the window picture
    ActiveLabel,
    TopLabel,
    InfoLabel,
    StatusLabel,
    TimeLabel,
    OSWLabel,
    SBPlay,
    SBStop,
    SBSettings,
    SBAbout,
    SBSlim,
    SBMinimize,
    SBClose,
    IMVolumeBg,
    IMVolume,
};

inline constexpr int kControlCount = int(Control::IMVolume) + 1;

// The labels that show texts, and the buttons, each in the order the window builds them.
inline constexpr std::array kTextLabels{Control::TopLabel, Control::InfoLabel, Control::StatusLabel,
                                        Control::TimeLabel, Control::OSWLabel};
inline constexpr std::array kButtons{Control::SBPlay,  Control::SBStop,     Control::SBSettings, Control::SBAbout,
                                     Control::SBSlim, Control::SBMinimize, Control::SBClose};

[[nodiscard]] QString controlName(Control control);
// The control a skin file names; nothing for a name the window does not have.
[[nodiscard]] std::optional<Control> controlByName(QStringView name);

} // namespace zelvio
