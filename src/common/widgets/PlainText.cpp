/*
 * Keeps text from being read as markup or as a placeholder by the widget that shows it.
 */
#include "common/widgets/PlainText.h"

#include <QTextDocument>

namespace zelvio {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QString plainToolTip(const QString& text)
{
    // Only text that Qt would take for rich is escaped; the rest passes unchanged.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text;
}

QString plainWindowTitle(const QString& text)
{
    QString title = text;
    return title.replace(QLatin1String("[*]"), QLatin1String("[*][*]")); // a doubled placeholder shows as one
}

} // namespace zelvio
