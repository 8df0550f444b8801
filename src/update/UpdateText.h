#pragma once

#include <QByteArray>
#include <QList>

namespace zelvio {

// The update text in the update service's answer: what follows the first "<BODY>" (in capitals; the whole body
// when there is none), with the first "</BODY>" in it taken out. What follows that tag stays.
[[nodiscard]] QByteArray updateText(const QByteArray& body);

// The lines of a text: CR LF, CR and LF each end one; a last line without an end counts too.
[[nodiscard]] QList<QByteArray> textLines(const QByteArray& text);

// The lines as a file keeps them, each ended by CR LF.
[[nodiscard]] QByteArray crLfText(const QList<QByteArray>& lines);

} // namespace zelvio
