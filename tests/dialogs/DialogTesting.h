#pragma once

#include "app/Forms.h"
#include "app/KantovarForm.h"

#include "support/FakeClock.h"
#include "support/FakeMediaPlayer.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeUrlOpener.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QTimer>

#include <dirent.h>

#include <functional>

namespace zelvio::testing {

// The program's forms over a temporary program folder; the main window is not shown.
struct Program
{
    MainState& state() { return forms.KantovarForm().state(); }

    TempDir dir;
    FakeMessageBoxes boxes;
    FakeUrlOpener urlOpener;
    FakeClock clock;
    Forms forms{Platform{dir.path(), boxes, urlOpener, clock, [] { return std::make_unique<FakeMediaPlayer>(); }}};
};

// A 4 x 2 picture of one colour, as the bytes of a BMP file or of another format.
inline QByteArray picture(const QColor& color, const char* format = "BMP")
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(color);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

// A skin folder under skins/ with a window picture and, when given, a definition file.
inline void writeSkin(const TempDir& dir, const QString& name, const QByteArray& definition = {},
                      const QColor& color = Qt::red)
{
    dir.write(QStringLiteral("skins/%1/MainSkin.bmp").arg(name), picture(color));
    if (!definition.isEmpty())
        dir.write(QStringLiteral("skins/%1/defskin.osw").arg(name), definition);
}

// The entries of a folder as the file system lists them, hidden ones left out.
inline QStringList directoryOrder(const QString& path)
{
    QStringList names;
    if (DIR* dir = opendir(QFile::encodeName(path).constData())) {
        while (const dirent* entry = readdir(dir)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (!name.startsWith(QLatin1Char('.')))
                names.append(name);
        }
        closedir(dir);
    }
    return names;
}

// Runs `open`, which shows `dialog` modally, and `act` while the dialog is up. A dialog that `act` leaves open is
// closed as by its close box, so that a failed check cannot leave the test waiting.
inline void whileShown(QDialog& dialog, const std::function<void()>& open, const std::function<void()>& act)
{
    QTimer whenShown; // goes with this call, even when `open` shows nothing
    whenShown.setSingleShot(true);
    QObject::connect(&whenShown, &QTimer::timeout, &dialog, [&dialog, &act] {
        act();
        if (dialog.isVisible())
            dialog.reject();
    });
    whenShown.start(0);
    open();
}

} // namespace zelvio::testing
