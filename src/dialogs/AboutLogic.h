#pragma once

#include <QString>
#include <QStringList>

namespace zelvio {

// The about dialog without its widgets: what its texts say, composed from plain values.

// The maker's radio portal and e-mail addresses; reserved names that never resolve until the maker has real ones.
inline constexpr char PortalHost[] = "portal.zelvio.invalid";
inline constexpr char ContactAddress[] = "skiny@zelvio.invalid";
inline constexpr char SalesAddress[] = "obchod@zelvio.invalid";

// The program's version as its texts name it: major and minor ("1.4").
[[nodiscard]] QString shortVersion();

// What the information text of the about dialog tells about this computer and the skin in use.
struct AboutFacts
{
    QString computerName;
    QString userName;
    QString currentSkin;
    QString skinAuthor;
};

[[nodiscard]] QString aboutInfoText(const AboutFacts& facts);

// The lines of a text: only a line feed ends a line, and a line feed at the very end adds no empty line.
[[nodiscard]] QStringList textLines(const QString& text);

// From the C library; a Czech note when the system cannot tell.
[[nodiscard]] QString localComputerName();
[[nodiscard]] QString loggedUserName();

} // namespace zelvio
