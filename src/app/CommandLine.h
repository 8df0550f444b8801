#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvio {

// What the command line asks of the program. It is read before the application object exists, so that --help and
// --version work without a display.
struct CommandLineRequest
{
    enum class Kind { Run, Help, Version, Error };
    Kind kind = Kind::Run;
    QString text; // the help or the version for standard output, the error for standard error

    // The exit status when the program ends right away: 0 for help and version, 2 for a wrong command line.
    [[nodiscard]] int exitStatus() const { return kind == Kind::Error ? 2 : 0; }
};

// Reads the arguments, the program's name first. Qt's own options (-platform, -display, -style ...) pass through to
// the application object.
[[nodiscard]] CommandLineRequest readCommandLine(const QStringList& arguments);

// Prints what the command line asks for; the exit status when the program is to end without starting.
[[nodiscard]] std::optional<int> answerCommandLine(int argc, char** argv);

} // namespace zelvio
