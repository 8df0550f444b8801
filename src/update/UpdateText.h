#pragma once

#include <QByteArray>

namespace zelvio {

// The update text in the update service's answer: what follows the first "<BODY>" (in capitals; the whole body
// when there is none), with the first "</BODY>" in it taken out. What follows that tag stays.
[[nodiscard]] QByteArray updateText(const QByteArray& body);

// The text as a file keeps it: CR LF, CR and LF each end a line, and every line, the last one too, ends in CR LF.
[[nodiscard]] QByteArray crLfLines(const QByteArray& text);

} // namespace zelvio
