#pragma once

#include "common/Result.h"
#include "services/DirectorySearch.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace zelvio {

// The station directory's JSON API: what is asked of it and what its answers hold. Everything an answer holds is
// outside text: it is checked and cleaned here, and what cannot be used is left out.

inline constexpr int kDirectoryPageSize = 100;

// "/json/stations/search?..." for the query, most clicked first, its values percent-encoded, empty fields left out.
[[nodiscard]] QByteArray directorySearchTarget(const DirectoryQuery& query);

// "/json/url/<uuid>", which counts a click on the station; nothing when the uuid is not one.
[[nodiscard]] std::optional<QByteArray> directoryClickTarget(const QString& uuid);

// The stations of a page of search results; a failure when the answer is no JSON array.
[[nodiscard]] Result<DirectoryPage> parseDirectoryPage(const QByteArray& json);

// The distinct names of the directory's servers in the answer of /json/servers, in the order listed.
[[nodiscard]] QList<QByteArray> parseDirectoryServers(const QByteArray& json);

// The line the dialog shows when the answer cannot be read.
[[nodiscard]] Failure unreadableDirectoryAnswer();

} // namespace zelvio
