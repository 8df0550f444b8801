#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvio {

// Why a stream could not be opened or was lost, as far as the player can tell.
struct StreamFault
{
    enum class Kind {
        Unreachable,
        NoAnswer,
        NotFound,
        HttpStatus,
        NotAudio,
        NoAudioDevice,
        Certificate,
        Tls,
        BadPlaylist,
        Other
    };

    Kind kind = Kind::Other;
    int httpStatus = 0; // for NotFound and HttpStatus

    bool operator==(const StreamFault&) const = default;
};

// The fault of an HTTP answer with an error status (400 and up).
[[nodiscard]] StreamFault httpStatusFault(int status);

// Reads the fault from one of FFmpeg's log lines ("tcp: Connection ... failed: Connection refused",
// "http: HTTP error 404 Not Found", "tls: ..."); nothing when the line tells no fault.
[[nodiscard]] std::optional<StreamFault> faultFromLogLine(const QByteArray& line);

// The status text that tells the fault, in Czech.
[[nodiscard]] QString faultText(const StreamFault& fault);

} // namespace zelvio
