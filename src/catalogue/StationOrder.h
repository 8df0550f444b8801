#pragma once

#include <QByteArray>
#include <QList>

namespace zelvio {

// Station names in the order the selection dialog lists them: Czech alphabetical order without regard to case
// ("č" after "c", "ch" after "h"); names that compare equal keep their order.
[[nodiscard]] QList<QByteArray> sortedByName(QList<QByteArray> names);

} // namespace zelvio
