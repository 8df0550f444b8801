#pragma once

#include <QString>

namespace zelvio {

// The program's files, each a fixed name in the program folder (which ends with a separator).
[[nodiscard]] inline QString settingsPath(const QString& programDir)
{
    return programDir + QStringLiteral("kantovar.ini");
}

[[nodiscard]] inline QString cataloguePath(const QString& programDir)
{
    return programDir + QStringLiteral("kantovar.def");
}

[[nodiscard]] inline QString updatePath(const QString& programDir)
{
    return programDir + QStringLiteral("rwebupdate.ini");
}

[[nodiscard]] inline QString historyPath(const QString& programDir)
{
    return programDir + QStringLiteral("historie.csv");
}

} // namespace zelvio
