#pragma once

#include <QString>

namespace zelvio {

// Opens a web address in the desktop's browser; tests record the addresses instead.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // Only http:// and https:// addresses are opened; anything else is ignored.
    virtual void open(const QString& address) = 0;
};

// Whether an address is one the program hands to the browser.
[[nodiscard]] bool isWebAddress(const QString& address);

} // namespace zelvio
