#pragma once

#include "support/TempDir.h"

#include <QSize>
#include <QStringList>

namespace zelvio::testing {

// A skin folder of tiny pictures under dir/skins/<name>: every bitmap but those in `missing`, and the definition
// text as given (none when empty). Window pictures are filled with `fill` and have a 2 x 2 hole of the colour
// `hole` at (4, 4).
struct TestSkin
{
    QString name = QStringLiteral("test");
    QSize main{300, 80};
    QSize slim{300, 20};
    QSize track{62, 8};
    QSize knob{8, 12};
    QByteArray definition;
    QStringList missing;
    quint32 fill = 0x203040;
    quint32 hole = 0xFF00FF;

    void writeTo(const TempDir& dir) const;
    void writeTo(const QString& programDir) const; // ends with "/"
};

} // namespace zelvio::testing
