#pragma once

#include "player/MediaPlayer.h"

#include <QSet>
#include <QStringList>

namespace zelvio::testing {

// A player whose state the test sets; it records the addresses and volumes it is given, and every call that
// opens, plays or closes in `calls`.
class FakeMediaPlayer final : public MediaPlayer
{
public:
    [[nodiscard]] Result<> setUrl(const QString& url) override
    {
        urls.append(url);
        calls.append(QStringLiteral("setUrl ") + url);
        if (refuseUrls)
            return Failure{refusalText};
        state = failingUrls.contains(url) ? PlayState::Failed : PlayState::Playing;
        reopensFailed = 0;
        return {};
    }
    [[nodiscard]] bool play() override
    {
        calls.append(QStringLiteral("play"));
        return true;
    }
    void close() override
    {
        ++closes;
        volumeAtClose = volume;
        calls.append(QStringLiteral("close"));
        state = PlayState::Closed;
    }
    void setVolume(int v) override { volume = v; }
    void retryNow() override { ++retries; }
    [[nodiscard]] PlayState playState() const override { return state; }
    [[nodiscard]] QString status() const override { return statusText; }
    [[nodiscard]] QString playlistName() const override { return playlist; }
    [[nodiscard]] QString mediaName() const override { return media; }
    [[nodiscard]] int failedReopens() const override { return reopensFailed; }
    [[nodiscard]] bool releasing() const override { return stillReleasing; }

    QStringList urls;
    QStringList calls;
    bool refuseUrls = false;
    QSet<QString> failingUrls; // taken, and failed at once
    PlayState state = PlayState::Closed;
    int closes = 0;
    int retries = 0;
    bool stillReleasing = false;
    int volume = -1;
    int volumeAtClose = -1; // at the last close()
    int reopensFailed = 0;
    QString statusText, playlist, media;
    QString refusalText; // why setUrl() refuses, while refuseUrls is set
};

} // namespace zelvio::testing
