#pragma once

#include "app/Forms.h"
#include "app/KantovarForm.h"

#include "support/FakeClock.h"
#include "support/FakeMediaPlayer.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeUrlOpener.h"
#include "support/TempDir.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zelvio::testing {

// The program's six forms over a temporary program folder with fakes for the platform. start() shows the main
// window and waits until it is active.
struct TestProgram
{
    void start()
    {
        window().show();
        window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
        QCoreApplication::processEvents(); // queued show-state changes
    }
    TKantovarForm& window() { return forms.KantovarForm(); }
    FakeMediaPlayer& player() { return static_cast<FakeMediaPlayer&>(forms.ComponentForm().WindowsMediaPlayer()); }

    TempDir dir;
    FakeMessageBoxes boxes;
    FakeUrlOpener urlOpener;
    FakeClock clock;
    Forms forms{Platform{dir.path(), boxes, urlOpener, clock, [] { return std::make_unique<FakeMediaPlayer>(); }}};
};

} // namespace zelvio::testing
