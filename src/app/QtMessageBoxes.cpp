#include "app/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace zelvio {

MessageAnswer QtMessageBoxes::show(const Message& message)
{
    const QMessageBox::Icon icon = message.icon == MessageIcon::Error ? QMessageBox::Critical
        : message.icon == MessageIcon::Warning                         ? QMessageBox::Warning
                                                                       : QMessageBox::Information;
    const auto buttons = message.buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                                  : QMessageBox::StandardButtons(QMessageBox::Ok);
    QMessageBox box(icon, message.caption, message.text, buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText); // messages quote station and skin names and file paths
    switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    default: return MessageAnswer::Ok;
    }
}

} // namespace zelvio
