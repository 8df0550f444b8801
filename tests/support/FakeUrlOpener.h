/*
 * Records web addresses in call order instead of opening them; an address isWebAddress() rejects
 * leaves no trace.
 */
#pragma once

#include "common/UrlOpener.h"

#include <QStringList>

namespace zelvio::testing {

class FakeUrlOpener final : public UrlOpener
{
public:
    void open(const QString& address) override
    {
        if (isWebAddress(address))
            opened.append(address);
    }
    QStringList opened;
};

} // namespace zelvio::testing
