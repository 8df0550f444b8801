/*
 * Declares the UrlOpener that passes web addresses to the desktop.
 */
#pragma once

#include "common/UrlOpener.h"

namespace zelvio {

class DesktopUrlOpener final : public UrlOpener
{
public:
    void open(const QString& address) override;
};

} // namespace zelvio
