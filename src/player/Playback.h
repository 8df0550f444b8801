#pragma once

#include "common/Clock.h"
#include "common/Result.h"
#include "common/Station.h"
#include "player/MediaPlayer.h"
#include "player/StatusView.h"

#include <functional>

namespace zelvio {

// Starting and stopping stations, and what the status cycle reads of it: whether something plays, the state word,
// since when and which station.
class Playback
{
public:
    // Reports a station that starts; returns at once.
    using ReportStart = std::function<void(const Station&)>;

    Playback(MediaPlayer& player, StatusView& view, const Clock& clock, ReportStart reportStart = {});

    // Plays a station the user chose or start-up resumed, and reports it. Another station is replaced without a
    // stop; an address the player refuses ends in the stopped texts.
    void play(const Station& station);
    // Another quality of the station takes the place of the one that plays, as it was chosen: no report, and the
    // elapsed time goes on. False when the player refuses its address at once; what plays then stays as it was.
    [[nodiscard]] bool playQuality(const Station& quality);
    // Stops the player and puts the idle texts back; the station stays.
    void stop();
    // Closes the stream for the computer's sleep; the station still counts as playing.
    void closeForSleep();
    // Opens the station that counts as playing again, at once and unreported, as it has played since its start.
    void reopen();
    // The texts of a fresh start, with nothing played yet.
    void showIdle();

    [[nodiscard]] bool stopped() const { return m_stopped; }
    [[nodiscard]] const QString& stateWord() const { return m_stateWord; }
    [[nodiscard]] qint64 startedAt() const { return m_startedAt; } // milliseconds on the steady clock
    // What plays: the chosen station, or another quality of it standing in.
    [[nodiscard]] const Station& station() const { return m_station; }
    // The station as it was chosen (or resumed).
    [[nodiscard]] const Station& chosen() const { return m_chosen; }

private:
    void open();
    [[nodiscard]] Result<> startPlayer(const Station& station);

    MediaPlayer& m_player;
    StatusView& m_view;
    const Clock& m_clock;
    ReportStart m_reportStart;

    bool m_stopped = true;
    QString m_stateWord;
    qint64 m_startedAt = 0;
    Station m_station;
    Station m_chosen;
};

} // namespace zelvio
