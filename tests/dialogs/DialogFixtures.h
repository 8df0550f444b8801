#pragma once

#include "dialogs/SettingsLogic.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

#include <dirent.h>

#include <functional>
#include <memory>
#include <ostream>

namespace zelvio {

// GoogleTest shows what the settings dialog hands back in its failure messages.
inline void PrintTo(const StartupOptions& options, std::ostream* out)
{
    *out << "{autoRunRadio " << options.autoRunRadio << ", checkNewVersion " << options.checkNewVersion
         << ", inhibitSleep " << options.inhibitSleep << ", titleNotify " << options.titleNotify << '}';
}

inline void PrintTo(const SettingsOutcome& outcome, std::ostream* out)
{
    *out << "{skin " << ::testing::PrintToString(outcome.skin) << ", options "
         << ::testing::PrintToString(outcome.options) << '}';
}

} // namespace zelvio

namespace zelvio::testing {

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

// A BMP of a blue body with corners of a fifth of its width and height in one colour and a white pixel in the
// middle.
inline QByteArray corneredPicture(QSize size, const QColor& corners)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QSize corner = size / 5;
    const int right = size.width() - corner.width();
    const int bottom = size.height() - corner.height();
    QPainter painter(&image);
    for (const QPoint at : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        painter.fillRect(QRect(at, corner), corners);
    painter.end();
    image.setPixelColor(size.width() / 2, size.height() / 2, Qt::white);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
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

// The dialog's control of that object name; a test that names a missing control stops here.
template <typename T>
T& child(const QWidget& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("the dialog has no %s named %s", T::staticMetaObject.className(), name);
    return *found;
}

// Catalogue updates as the settings dialog starts them, each running until the test ends it or it is cancelled.
class FakeUpdates
{
public:
    [[nodiscard]] StartUpdate starter()
    {
        return [this](UpdatePageView& page, std::function<void()> finished) -> std::unique_ptr<Pending> {
            ++started;
            auto running = std::make_unique<Running>(*this, std::move(finished));
            m_latest = running.get();
            if (onStart)
                onStart(page);
            return running;
        };
    }
    // The latest update has done its work.
    void end()
    {
        m_latest->ended = true;
        m_latest->finished();
    }
    [[nodiscard]] bool running() const { return m_latest && !m_latest->ended; }

    int started = 0;
    int cancelled = 0;                            // updates destroyed before they ended
    std::function<void(UpdatePageView&)> onStart; // what an update shows when it starts

private:
    struct Running final : Pending
    {
        Running(FakeUpdates& updates, std::function<void()> finished)
            : updates(updates)
            , finished(std::move(finished))
        {
        }
        ~Running() override
        {
            updates.cancelled += ended ? 0 : 1;
            if (updates.m_latest == this)
                updates.m_latest = nullptr;
        }
        FakeUpdates& updates;
        std::function<void()> finished;
        bool ended = false;
    };

    Running* m_latest = nullptr;
};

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
