#pragma once

#include "player/MediaPlayer.h"

namespace zelvio {

// Stands in when the real player cannot be started: the program still runs, and refuses every address.
class UnavailablePlayer final : public MediaPlayer
{
public:
    [[nodiscard]] bool setUrl(const QString&) override { return false; }
    [[nodiscard]] bool play() override { return false; }
    void close() override {}
    void setVolume(int) override {}
    [[nodiscard]] int playState() const override { return 0; }
    [[nodiscard]] QString status() const override { return QStringLiteral("Přehrávač není k dispozici"); }
    [[nodiscard]] QString playlistName() const override { return {}; }
    [[nodiscard]] QString mediaName() const override { return {}; }
};

} // namespace zelvio
