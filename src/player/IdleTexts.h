/*
 * Holds the player's fixed Czech texts and builds the idle tray hint.
 */
#pragma once

#include <QString>

namespace zelvio {

inline const QString kStateStopped = QStringLiteral("Zastaveno");
inline const QString kStatePlaying = QStringLiteral("Přehrávám");
inline const QString kInfoPrefix = QStringLiteral("Info: ");
inline const QString kStatusReady = QStringLiteral("Připraven ...");

// The tray hint while nothing plays.
[[nodiscard]] inline QString idleTrayHint(const QString& stateWord)
{
    // With kStateStopped the hint has three lines: "Zelvio", "====" and "Zastaveno".
    return QStringLiteral("Zelvio\n====\n") + stateWord;
}

} // namespace zelvio
