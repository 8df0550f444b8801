#pragma once

#include <QHash>
#include <QImage>
#include <QStringList>

#include <functional>
#include <optional>
#include <thread>

namespace zelvio {

// Skin bitmaps decoded ahead on a second thread: at start-up the window is built while the pictures of the skin it
// will show are read. A picture is handed out once, and only while its file is still the one that was read; anything
// else is for the skin loader to read itself.
class BitmapPreload
{
public:
    // `paths` tells the thread which files to read.
    explicit BitmapPreload(std::function<QStringList()> paths);
    ~BitmapPreload();
    BitmapPreload(const BitmapPreload&) = delete;
    BitmapPreload& operator=(const BitmapPreload&) = delete;

    [[nodiscard]] std::optional<QImage> take(const QString& path);

private:
    // What identifies the content of a file that was read: a rewritten or replaced file differs in one of these.
    struct FileStamp
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    struct Picture
    {
        QImage image;
        FileStamp stamp;
    };
    [[nodiscard]] static std::optional<FileStamp> stampOf(const QString& path);

    QHash<QString, Picture> m_pictures; // written by the thread only until it is joined
    std::thread m_thread;
};

// The bitmaps of the skin and size the settings file names, in the order the skin loader reads them; none when the
// name is no skin of the skins folder.
[[nodiscard]] QStringList startUpBitmapPaths(const QString& programDir);

} // namespace zelvio
