/*
 * Opens real message boxes and answers them by a simulated key press, to show that the default
 * answer handed to the question is the one the box returns. The box blocks until it is answered,
 * so one callback opens it and a second one, run while it is open, presses the key.
 */
#include "app/QtMessageBoxes.h"

#include "support/Modal.h"

#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// A question's default answer is what a key pressed on the box as it opens gives: Enter anywhere, Space on the
// button that has the focus.
TEST(QtMessageBoxes, EnterAndSpaceGiveTheQuestionsDefaultAnswer)
{
    struct Case
    {
        MessageAnswer defaultAnswer;
        Qt::Key key;
    };
    const Case cases[] = {
        {MessageAnswer::No, Qt::Key_Return},
        {MessageAnswer::No, Qt::Key_Space},
        {MessageAnswer::Yes, Qt::Key_Return},
        {MessageAnswer::Yes, Qt::Key_Space},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "default " << (c.defaultAnswer == MessageAnswer::No ? "No" : "Yes") << ", key " << c.key);
        bool pressed = false;
        // Ok is expected by no case, so a box that returned without a real answer cannot pass.
        MessageAnswer answer = MessageAnswer::Ok;
        whileModal(
            [&] {
                answer = QtMessageBoxes().show(
                    question(QString(), QStringLiteral("Smazat?"), MessageIcon::Warning, c.defaultAnswer));
            },
            [&](QWidget& box) {
                // Space presses the button that has the focus, so it goes to that widget. Return
                // is sent to the box itself, which must find its default button.
                QWidget* target = c.key == Qt::Key_Space ? box.focusWidget() : &box;
                // A failed assertion leaves just this callback. The flag below then stays false,
                // and the check after the box reports that no key was pressed.
                ASSERT_NE(target, nullptr) << "no button has the focus";
                pressed = true;
                QTest::keyClick(target, c.key);
            });
        EXPECT_TRUE(pressed);
        EXPECT_EQ(answer, c.defaultAnswer);
    }
}

} // namespace
