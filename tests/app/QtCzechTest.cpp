/*
 * Shows a yes/no question through the program's message boxes with Qt's Czech translation
 * installed, and reads the button texts while the box is open.
 */
#include "app/QtMessageBoxes.h"
#include "app/ZelvioApplication.h"

#include "support/Modal.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// The program's questions answer in Czech: Qt's standard buttons take Qt's Czech texts.
TEST(QtCzech, AQuestionsStandardButtonsReadAnoAndNe)
{
    QTranslator czech;
    if (!loadQtCzech(czech))
        GTEST_SKIP() << "Qt's Czech translation is not installed (Debian package qt6-translations-l10n)";
    QCoreApplication::installTranslator(&czech);
    QStringList buttons;
    whileModal(
        [] {
            (void)QtMessageBoxes().show(
                {QStringLiteral("Otázka"), QStringLiteral("Smazat?"), MessageIcon::Warning, MessageButtons::YesNo});
        },
        [&buttons](QWidget& box) {
            // Qt can mark a shortcut letter in a button text with an ampersand, so "&Ano" has to
            // become "Ano" before the comparison.
            for (const QMessageBox::StandardButton which : {QMessageBox::Yes, QMessageBox::No})
                buttons << static_cast<QMessageBox&>(box).button(which)->text().remove(QLatin1Char('&'));
        });
    // The application keeps a pointer to this local translator, and later tests in the same
    // process must not find Czech texts.
    QCoreApplication::removeTranslator(&czech);
    EXPECT_EQ(buttons, (QStringList{"Ano", "Ne"}));
}

} // namespace
