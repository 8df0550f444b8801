#pragma once

#include "player/MediaPlayer.h"

#include <QString>

#include <memory>

namespace zelvio {

// The hidden form that hosts the media player and two values shared with the skin loader.
class TComponentForm
{
public:
    explicit TComponentForm(std::unique_ptr<MediaPlayer> player)
        : m_player(std::move(player))
    {
    }

    MediaPlayer& WindowsMediaPlayer() { return *m_player; }

    QString CurrentSkin;
    bool SlimMode = false;

private:
    std::unique_ptr<MediaPlayer> m_player;
};

} // namespace zelvio
