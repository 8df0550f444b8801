#pragma once

#include <QLabel>
#include <QString>

namespace zelvio {

// Texts from outside the program (stream titles, the catalogue, skins, the update service) are data: they are shown
// exactly as they came, never read as markup, mnemonics or placeholders.

// A label that shows its text as plain text; every label of the program that may show such a text is one.
[[nodiscard]] QLabel* plainLabel(const QString& text = {}, QWidget* parent = nullptr);

// A tip that shows `text` as it came: tips take anything that looks like markup as markup.
[[nodiscard]] QString plainToolTip(const QString& text);

// A window caption that shows `text` as it came: a caption takes "[*]" as the placeholder of the modified mark.
[[nodiscard]] QString plainWindowTitle(const QString& text);

} // namespace zelvio
