// Linked into the program itself rather than the library, so that exactly the program's file carries the stamp.
#include "common/VersionStamp.h"
#include "Version.h"

#include <algorithm>

namespace zelvio::stamp {
namespace {

struct VersionNote
{
    quint32 ownerSize;
    quint32 versionSize;
    quint32 type;
    char owner[(sizeof(kNoteOwner) + 3) / 4 * 4]; // padded to whole 32-bit words, as notes are
    quint16 version[4];
};

constexpr VersionNote versionNote()
{
    // ZELVIO_FILE_VERSION is the project's version as "major,minor,release,build"; a number above 65535 does not
    // compile.
    VersionNote note{sizeof(kNoteOwner), kVersionSize, kNoteType, {}, {ZELVIO_FILE_VERSION}};
    std::copy(std::begin(kNoteOwner), std::end(kNoteOwner), note.owner);
    return note;
}

[[gnu::used, gnu::section(".note.zelvio.version")]] alignas(4) constexpr VersionNote kVersionNote = versionNote();

} // namespace
} // namespace zelvio::stamp
