#pragma once

#include "common/Result.h"

#include <QString>

#include <vector>

namespace zelvio {

// One stream of a playlist: its address and the name the playlist gives it (empty when it gives none).
struct PlaylistEntry
{
    QString name;
    QString address;

    friend bool operator==(const PlaylistEntry&, const PlaylistEntry&) = default;
};

// What a playlist file holds, and how many of its lines were passed over.
struct Playlist
{
    std::vector<PlaylistEntry> entries;
    qsizetype controlLines = 0; // lines holding control characters, which no playlist line has
    qsizetype notAddresses = 0; // entries that are no network address: local files, relative paths

    friend bool operator==(const Playlist&, const Playlist&) = default;
};

// A playlist is another program's file: read only up to these limits, so that a wrong file costs little.
inline constexpr qint64 kMaxPlaylistBytes = 1024 * 1024;
inline constexpr qsizetype kMaxPlaylistEntries = 5000;

// Reads an M3U (with or without #EXTM3U and #EXTINF names) or a PLS ([playlist] with FileN and TitleN in any
// order); the format is told by the text, not the file name. Text in UTF-8, else Windows-1250; a byte order mark,
// CR LF, LF or CR line ends. Fails, with the user's text, for a file that is no text or holds too many entries.
[[nodiscard]] Result<Playlist> parsePlaylist(const QByteArray& bytes);
// As parsePlaylist(), from a file; refuses a file larger than kMaxPlaylistBytes without reading it whole, and
// anything but a plain file (a pipe or a device would never end).
[[nodiscard]] Result<Playlist> readPlaylist(const QString& path);

// An extended M3U in UTF-8: #EXTM3U, then for every entry its #EXTINF line and its address.
[[nodiscard]] QByteArray m3uText(const std::vector<PlaylistEntry>& entries);

} // namespace zelvio
