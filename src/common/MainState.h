#pragma once

#include <QByteArray>
#include <QString>

namespace zelvio {

// The shared state of the main window, which every part of the program reads or writes.
// Texts that come from or go to the program's files stay in their Windows-1250 bytes.
struct MainState
{
    int DisplayTick = 0;
    bool Stopped = false;
    QString StateWord;
    QString ProgramDir;
    int SkinMainHeight = 0;
    int SkinSlimHeight = 0;
    int SkinMainWidth = 0;
    int SkinSlimWidth = 0;
    qint32 SkinTransparentColor = 0;
    QByteArray SkinAuthor;
    QByteArray ScrambleKey;
    bool StatsPending = false;
    qint64 PlayStartTime = 0; // milliseconds on the program's steady clock
    bool AutoRunEnabled = false;
    bool NotifyNewVersion = false;
    bool VersionNoticeShown = false;
    int Volume = 0;
    int VolumeGrabX = 0;
    float VolumeStep = 0.0f;
    QByteArray StationName;
    QByteArray StationQuality;
    QByteArray StationType;
    QByteArray StationUrl;
    QString TrayHint;

    [[nodiscard]] QString settingsPath() const { return ProgramDir + QStringLiteral("kantovar.ini"); }
    [[nodiscard]] QString cataloguePath() const { return ProgramDir + QStringLiteral("kantovar.def"); }
};

// The station that the selection dialog hands over; start-up also fills it from the settings file.
struct ChosenStation
{
    QByteArray ChosenUrl; // plain address; empty means there is nothing to play
    QByteArray ChosenQuality;
    QByteArray ChosenName;
    QByteArray ChosenType;
};

} // namespace zelvio
