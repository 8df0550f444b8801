/*
 * Runs the selection form and the add form as the program wires them, through a Forms object built
 * over fakes and a temporary folder. A test queues the user's actions on a zero-length timer and
 * then calls exec(), which blocks until those actions close the form. The add form opens from the
 * selection form's button, so its actions are queued inside the first lambda. Outcomes are read
 * from the forms' public fields, the main window's state, the recorded boxes and addresses, and
 * the files written.
 */
#include "app/Forms.h"
#include "app/KantovarForm.h"
#include "catalogue/AddRadioForm.h"
#include "common/widgets/DialogLook.h"
#include "common/widgets/LinkLabel.h"
#include "catalogue/SelectForm.h"

#include "catalogue/CatalogueBytes.h"
#include "support/FakeClock.h"
#include "support/FakeMediaPlayer.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeUrlOpener.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// The program's forms over a temporary program folder holding a catalogue; the main window stays hidden.
struct Program
{
    // Runs after forms has been built, so the catalogue is not there yet when Forms gets the
    // folder's path; it has to be written before a form is shown.
    explicit Program(const QByteArray& catalogue) { dir.write("kantovar.def", catalogue); }

    TempDir dir;
    FakeMessageBoxes boxes;
    FakeUrlOpener urlOpener;
    FakeClock clock;
    // Declared last because it takes the folder and the fakes above, which must be built before it
    // and outlive it. The factory makes a new fake player for each call.
    Forms forms{Platform{dir.path(), boxes, urlOpener, clock, [] { return std::make_unique<FakeMediaPlayer>(); }}};
};

// Closes every modal dialog that a failed check left open, so that the test ends and reports the failure.
class ModalGuard
{
public:
    ModalGuard()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        // Five seconds for the whole test, counted from the guard's construction, which therefore
        // stands before the blocking exec().
        m_timer.start(5000);
    }

private:
    QTimer m_timer;
};

// The list shows Alfa at row 0 although Beta comes first in the file. Beta's qualities are 64 at
// index 0 and 128 at index 1.
const QByteArray kStations = "[Beta]\r\nType=Rock\r\nWWWUrl=http://www.beta.cz\r\nCount=2\r\nQuality_1=64\r\nURL_1="
    + scrambled("http://b/64") + "\r\nQuality_2=128\r\nURL_2=" + scrambled("http://b/128") + "\r\n"
    + "[Alfa]\r\nType=Pop\r\nCount=1\r\nQuality_1=32\r\nURL_1=" + scrambled("http://a/32") + "\r\n";

TEST(CatalogueForms, SelectFormHandsOverTheStationChosenWithItsControls)
{
    Program program(kStations);
    TSelectForm& select = program.forms.SelectForm();
    EXPECT_EQ(select.size(), QSize(473, 480));
    ModalGuard guard;
    QTimer::singleShot(0, &select, [&] {
        EXPECT_EQ(select.LBRadios->count(), 2);
        EXPECT_EQ(select.LBRadios->item(0)->text(), QStringLiteral("Alfa"));
        EXPECT_TRUE(select.LBRadios->font().bold());
        const auto clickStation = [&](int row) {
            QTest::mouseClick(select.LBRadios->viewport(), Qt::LeftButton, {},
                              select.LBRadios->visualItemRect(select.LBRadios->item(row)).center());
        };
        // Row 1 is Beta. The second click on it changes no selection but still takes the quality
        // from index 1 back to 0, which is why 128 is picked once more afterwards.
        clickStation(1);
        EXPECT_EQ(select.CBQuality->count(), 2);
        select.CBQuality->setCurrentIndex(1);
        clickStation(1);
        EXPECT_EQ(select.CBQuality->currentIndex(), 0) << "clicking the selected station starts at its first quality";
        select.CBQuality->setCurrentIndex(1);
        EXPECT_EQ(select.QualityLabel->text(), QStringLiteral("128 kbps"));
        EXPECT_EQ(select.TypeLabel->text(), QStringLiteral("Rock"));
        EXPECT_EQ(select.AntennaLabel->text(), QStringLiteral("ANO"));
        EXPECT_EQ(select.WebLabel->text(), QStringLiteral("www.beta.cz"));

        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(select.WebLabel, &enter);
        EXPECT_EQ(select.WebLabel->colour(), QColor(Qt::red));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(select.WebLabel, &leave);
        EXPECT_EQ(select.WebLabel->colour(), kNavy);
        // Turns the link red again, so that the move outside is what brings back navy and not the
        // leave event before it.
        QApplication::sendEvent(select.WebLabel, &enter);
        QMouseEvent outside(QEvent::MouseMove, QPointF(-20, -20), QPointF(-20, -20), Qt::NoButton, Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(select.WebLabel, &outside);
        EXPECT_EQ(select.WebLabel->colour(), kNavy) << "a move that finds the pointer outside turns it navy";
        QTest::mouseClick(select.WebLabel, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(program.urlOpener.opened, QStringList{QStringLiteral("http://www.beta.cz")});

        select.PlayButton->click();
    });
    select.exec();

    // exec() hands back no station; the choice is left in the form's fields, and the main window's
    // state has taken over the name and quality by the time exec() returns.
    EXPECT_EQ(select.ChosenUrl, "http://b/128");
    const MainState& state = program.forms.KantovarForm().state();
    EXPECT_TRUE(state.StatsPending);
    EXPECT_EQ(state.StationName, "Beta");
    EXPECT_EQ(state.StationQuality, "128 kbps");
    EXPECT_TRUE(program.dir.read("kantovar.ini").contains("LastRName=Beta\r\n"));
}

TEST(CatalogueForms, SelectFormClosedByItsCloseButtonPlaysNothing)
{
    Program program(kStations);
    TSelectForm& select = program.forms.SelectForm();
    ModalGuard guard;
    QTimer::singleShot(0, &select, [&] {
        // The form opens with the first station already chosen, so its address is set before any
        // click. Closing has to empty it again, or the old choice would remain after exec().
        EXPECT_EQ(select.ChosenUrl, "http://a/32");
        select.close();
    });
    select.exec();
    EXPECT_EQ(select.ChosenUrl, "");
    EXPECT_FALSE(program.forms.KantovarForm().state().StatsPending);
}

TEST(CatalogueForms, AddFormAddsAStationThatTheListShowsAtOnce)
{
    Program program(kStations);
    TSelectForm& select = program.forms.SelectForm();
    TAddRadioForm& add = program.forms.AddRadioForm();
    EXPECT_EQ(add.size(), QSize(380, 397));
    ModalGuard guard;
    QTimer::singleShot(0, &select, [&] {
        // Queued before the Add button is clicked, because that click returns only when the add
        // form has closed.
        QTimer::singleShot(0, &add, [&] {
            EXPECT_TRUE(add.RBNew->isChecked());
            EXPECT_EQ(add.URLEdit->text(), QStringLiteral("http://"));
            add.RBQuality->click();
            EXPECT_EQ(add.NewRadioEdit->text(), QStringLiteral("Alfa"));
            EXPECT_FALSE(add.NewRadioEdit->isEnabled());
            EXPECT_EQ(add.NewRadioEdit->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));
            EXPECT_FALSE(add.OwnerEdit->isEnabled());
            EXPECT_EQ(add.OwnerEdit->palette().color(QPalette::Disabled, QPalette::Base), kSilver);
            // Back in new-station mode nothing of Alfa may remain in the name field, since the
            // section written below must be named Čtyřka alone.
            add.RBNew->click();
            EXPECT_TRUE(add.OwnerEdit->isEnabled());

            add.NewRadioEdit->insert(QStringLiteral("Čtyřka")); // keyClicks takes ASCII only
            add.CBQuality->setCurrentIndex(add.CBQuality->findText(QStringLiteral("48")));
            QTest::keyClicks(add.URLEdit, QStringLiteral("stream.cz/48"));
            add.TypeEdit->insert(QStringLiteral("Mluvené slovo"));
            add.AddButton->click();
        });
        select.AddButton->click();
        EXPECT_TRUE(program.boxes.shown.isEmpty());
        // The new station comes after Alfa and Beta, at row 2. If this check fails, the Storno
        // click is skipped and the guard closes the form.
        ASSERT_EQ(select.LBRadios->count(), 3);
        EXPECT_EQ(select.LBRadios->item(2)->text(), QStringLiteral("Čtyřka"));
        select.StornoButton->click();
    });
    select.exec();

    EXPECT_TRUE(add.Added);
    // The new section keeps its empty fields as bare keys and writes URL_1 before Quality_1, the
    // reverse of the order in kStations.
    EXPECT_TRUE(program.dir.read("kantovar.def")
                    .contains(cp1250("[Čtyřka]\r\nType=Mluvené slovo\r\n")
                              + "Location=\r\nCountry=\r\nTechInfo=\r\nOwner=\r\nDesc=\r\nCount=1\r\nURL_1="
                              + scrambled("http://stream.cz/48") + "\r\nQuality_1=48\r\n"));
    EXPECT_EQ(select.ChosenName, "") << "Storno empties the chosen fields";
}

TEST(CatalogueForms, WithoutStationsTheAddButtonAsksForANewStation)
{
    Program program("; no station yet\r\n");
    TSelectForm& select = program.forms.SelectForm();
    TAddRadioForm& add = program.forms.AddRadioForm();
    add.logic().RBNewClick(AddRadioLogic::Mode::NewQuality); // as a previous showing left it
    ModalGuard guard;
    QTimer::singleShot(0, &select, [&] {
        EXPECT_EQ(select.LBRadios->count(), 0);
        // The mode set above must be gone when the form opens here, as there is no station that
        // could get a new quality.
        QTimer::singleShot(0, &add, [&] {
            EXPECT_TRUE(add.RBNew->isChecked());
            EXPECT_TRUE(add.NewRadioEdit->isEnabled());
            add.StornoButton->click();
        });
        select.AddButton->click();
        select.StornoButton->click();
    });
    select.exec();
    EXPECT_EQ(program.boxes.shown.size(), 1) << "the error box of a catalogue without stations";
    EXPECT_FALSE(add.Added);
}

} // namespace
