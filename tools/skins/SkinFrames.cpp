#include "SkinFrames.h"

namespace zelvio::skinmaker {
namespace {

constexpr int kWidth = 480;

QList<ButtonPlace> windowButtons()
{
    return {{Control::SizeButton, QRect(kWidth - 78, 6, 20, 18)},
            {Control::MinimizeButton, QRect(kWidth - 56, 6, 20, 18)},
            {Control::CloseButton, QRect(kWidth - 34, 6, 20, 18)}};
}

// Title strip with the brand and the window buttons; a display with the state and station, the stream title, the
// player's status and the time; below it the transport, settings and about buttons and the volume.
SizeFrame makeMain()
{
    SizeFrame f;
    f.window = QSize(kWidth, 146);
    f.display = QRect(14, 34, kWidth - 28, 64);
    f.buttons = windowButtons();
    f.buttons << ButtonPlace{Control::PlayButton, QRect(14, 106, 40, 30)}
              << ButtonPlace{Control::StopButton, QRect(58, 106, 40, 30)}
              << ButtonPlace{Control::SettingsButton, QRect(112, 109, 28, 24)}
              << ButtonPlace{Control::AboutButton, QRect(144, 109, 28, 24)};
    f.labels = {
        {Control::ProgramNameLabel, QPoint(36, 8), 12, true, TextRole::Brand},
        {Control::TopLabel, QPoint(26, 40), 14, true, TextRole::Title},
        {Control::InfoLabel, QPoint(26, 60), 12, false, TextRole::Info},
        {Control::StatusLabel, QPoint(26, 78), 11, false, TextRole::Status},
        {Control::TimeLabel, QPoint(kWidth - 86, 76), 14, true, TextRole::Time},
    };
    f.emblem = QRect(16, 8, 14, 14);
    f.speaker = QRect(kWidth - 152, 113, 16, 16);
    f.track = QRect(kWidth - 130, 116, 100, 10);
    f.knob = QSize(12, 18);
    return f;
}

// One strip: play and stop, a display with the time and the title, the window buttons.
SizeFrame makeSlim()
{
    SizeFrame f;
    f.window = QSize(kWidth, 30);
    f.display = QRect(70, 4, kWidth - 154, 22);
    f.dividerX = 134;
    f.buttons = windowButtons();
    f.buttons << ButtonPlace{Control::PlayButton, QRect(10, 5, 26, 20)}
              << ButtonPlace{Control::StopButton, QRect(38, 5, 26, 20)};
    f.labels = {
        {Control::TopLabel, QPoint(142, 8), 12, false, TextRole::Title},
        {Control::TimeLabel, QPoint(78, 8), 12, true, TextRole::Time},
    };
    return f;
}

} // namespace

const SizeFrame& mainFrame()
{
    static const SizeFrame frame = makeMain();
    return frame;
}

const SizeFrame& slimFrame()
{
    static const SizeFrame frame = makeSlim();
    return frame;
}

} // namespace zelvio::skinmaker
