#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zelvio {

enum class FileChoice { Open, Save };

// Asks for a file in a chooser that is modal to `parent`'s window and returns at once: `chosen` runs with the path
// when the user picks one, and never when they cancel. Nothing waits for the choice. The chooser starts in the
// user's home folder; a save chooser suggests `suggestedName` and adds its suffix to a name typed without one. It is
// found among `parent`'s children by `objectName`.
void askForFile(QWidget& parent, FileChoice choice, const QString& objectName, const QString& caption,
                const QString& filter, const QString& suggestedName, std::function<void(const QString& path)> chosen);

} // namespace zelvio
