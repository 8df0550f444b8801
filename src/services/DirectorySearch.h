#pragma once

#include "common/Result.h"

#include <QString>

#include <functional>
#include <vector>

namespace zelvio {

// What the user asks the station directory for; an empty field asks for any.
struct DirectoryQuery
{
    QString name;
    QString countryCode; // two letters, "CZ"
    QString tag;
    QString codec;
    bool includeBroken = false; // also stations whose last check failed
    int offset = 0;             // how many of the results came already
};

// A station as the directory lists it, its texts cleaned: plain text, no control characters, bounded lengths.
struct DirectoryStation
{
    QString uuid;
    QString name;
    QString url; // what to play: an address, or a playlist (.pls, .m3u, .m3u8) behind it
    QString homepage;
    QString tags; // comma separated, as listed
    QString countryCode;
    QString codec;
    int bitrate = 0; // kbit/s; 0 when unknown
    int clickCount = 0;
    bool lastCheckOk = true;
};

// One page of results, most popular first.
struct DirectoryPage
{
    std::vector<DirectoryStation> stations;
    bool more = false; // a full page came: the next offset may hold more
};

// The station directory, searched on the event loop: every answer comes later, never from within a call.
class DirectorySearch
{
public:
    // The failure's text is one line for the dialog to show, in Czech.
    using Answer = std::function<void(const Result<DirectoryPage>& page)>;

    virtual ~DirectorySearch() = default;
    // Starts a search; one still on its way is dropped, and its answer never comes.
    virtual void search(const DirectoryQuery& query, Answer answer) = 0;
    // Drops the search on its way, if any.
    virtual void cancel() = 0;
    // Tells the directory that a result was played, as it asks its clients to; nothing comes back.
    virtual void countClick(const QString& uuid) = 0;
};

} // namespace zelvio
