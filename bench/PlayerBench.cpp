// Plays a stream through the player core for a while, polled as the main window polls it:
// bench_player URL SECONDS. Exits 0 when the stream was still playing at the end.
#include "player/MpvPlayer.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_player URL SECONDS\n");
        return 2;
    }
    auto player = zelvio::createMpvPlayer();
    player->setVolume(100);
    if (!player->setUrl(QString::fromLocal8Bit(argv[1])) || !player->play())
        return 2;

    int polls = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (player->playState() != zelvio::PlayState::Closed) {
            const QString shown = player->status() + player->playlistName() + player->mediaName();
            polls += shown.isEmpty() ? 0 : 1;
        }
    });
    poll.start(500);
    QTimer::singleShot(QString::fromLocal8Bit(argv[2]).toInt() * 1000, &app, &QCoreApplication::quit);
    app.exec();

    const QString status = player->status();
    std::printf("bench_player: %d polls, last status \"%s\"\n", polls, qPrintable(status));
    return status == QStringLiteral("Přehrávání") ? 0 : 1;
}
