#pragma once

#include <QByteArray>
#include <QString>

namespace zelvio {

// The update text in the update service's answer: what follows the first "<BODY>" (in capitals; the whole body
// when there is none), with the first "</BODY>" in it taken out. What follows that tag stays.
[[nodiscard]] QByteArray updateText(const QByteArray& body);

// The text as a file keeps it: CR LF, CR and LF each end a line, and every line, the last one too, ends in CR LF.
[[nodiscard]] QByteArray crLfLines(const QByteArray& text);

// What the update page shows of a text from the service, so that a person can read it and laying it out stays
// cheap whatever came: control bytes shown as "�", a line cut after kShownLineLength characters, and of a text
// no more than the lines the page's log keeps, the first ones, each cut so and "…" standing for what is left out.
inline constexpr qsizetype kShownLineLength = 200;
[[nodiscard]] QString shownLine(QByteArrayView line);
[[nodiscard]] QString shownText(const QByteArray& text);

} // namespace zelvio
