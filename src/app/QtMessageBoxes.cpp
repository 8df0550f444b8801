/*
 * Turns a Message into a QMessageBox and shows it in one of two ways. show() blocks until the user
 * answers and returns the answer; notify() returns at once and hears no answer. Both get their box
 * from makeBox(), so icon, buttons and default button are chosen alike, and each sees to the box's
 * deletion itself.
 */
#include "app/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

#include <memory>

namespace zelvio {
namespace {

QMessageBox* makeBox(const Message& message)
{
    const QMessageBox::Icon icon = message.icon == MessageIcon::Error ? QMessageBox::Critical
        : message.icon == MessageIcon::Warning                        ? QMessageBox::Warning
                                                                      : QMessageBox::Information;
    const auto buttons = message.buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                                  : QMessageBox::StandardButtons(QMessageBox::Ok);
    // With no active window the parent is null, and the box stands on its own.
    auto* box = new QMessageBox(icon, message.caption, message.text, buttons, QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText); // messages quote station and skin names and file paths
    // The default button also takes the focus, so that Enter and Space both give the default answer.
    box->setDefaultButton(message.defaultAnswer == MessageAnswer::Yes      ? QMessageBox::Yes
                              : message.defaultAnswer == MessageAnswer::No ? QMessageBox::No
                                                                           : QMessageBox::Ok);
    return box;
}

} // namespace

MessageAnswer QtMessageBoxes::show(const Message& message)
{
    const std::unique_ptr<QMessageBox> box(makeBox(message));
    switch (box->exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    // Escape on a Yes/No box also ends here: Qt takes the only button with the No role for it.
    case QMessageBox::No: return MessageAnswer::No;
    default: return MessageAnswer::Ok;
    }
}

void QtMessageBoxes::notify(const Message& message)
{
    QMessageBox* box = makeBox(message);
    // No pointer to the box is kept after this method, so it has to delete itself on closing.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace zelvio
