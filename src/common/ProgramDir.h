#pragma once

#include <QString>

namespace zelvio {

// Where the program keeps every file of its own, always ending with "/". In this order:
// the folder named by ZELVIO_HOME; the executable's folder when it holds "skins" and is writable;
// else the user's data folder. The first and the last are created when missing and seeded from the installed
// read-only copy, so that a new one starts with the skins and the starter catalogue.
struct ProgramDirSources
{
    QString zelvioHome;    // value of ZELVIO_HOME, empty when unset
    QString executableDir; // folder of the running executable
    QString userDataDir;   // $XDG_DATA_HOME/zelvio or ~/.local/share/zelvio
    QString installedData; // the installed read-only copy of skins and catalogue
};

[[nodiscard]] QString resolveProgramDir(const ProgramDirSources& sources);

// The sources of the running program.
[[nodiscard]] ProgramDirSources currentProgramDirSources();

// Copies what is missing of `from` into `to`, folders included; never overwrites a file the user has.
void seedMissingFiles(const QString& from, const QString& to);

} // namespace zelvio
