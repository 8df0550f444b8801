// The playlist reader over any bytes: it ends within its limits, every entry is a clean network address, and our
// own M3U of what it read reads back the same.
#include "FuzzSupport.h"

#include "catalogue/Playlist.h"

#include <algorithm>

using namespace zelvio;
using namespace zelvio::fuzz;

namespace {

// No control character but the tab, which playlists use as a blank.
bool clean(const QString& text)
{
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Result<Playlist> playlist = parsePlaylist(bytesOf(data, size));
    if (!playlist)
        return 0;
    require(qsizetype(playlist->entries.size()) + playlist->notAddresses <= kMaxPlaylistEntries,
            "no more entries than the limit");
    for (const PlaylistEntry& entry : playlist->entries) {
        require(entry.address.contains(QLatin1String("://")), "an entry is a network address");
        require(clean(entry.name) && clean(entry.address), "no control character but the tab reaches an entry");
    }
    const Result<Playlist> again = parsePlaylist(m3uText(playlist->entries));
    require(again.ok() && again->entries == playlist->entries, "an exported playlist reads back the same");
    return 0;
}
