#pragma once

#include "app/Controller.h"
#include "common/Scramble.h"

#include "support/FakeClock.h"
#include "support/FakeHttpClient.h"
#include "support/FakeMediaPlayer.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeUrlOpener.h"
#include "support/TempDir.h"
#include "support/TestSkin.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace zelvio::testing {

// The whole program over a temporary program folder, with fakes for the platform and the player.
// start() shows the main window, which runs the start-up, and waits until it is active. The program's time, and with
// it the status cycle, moves only when the test moves `clock`.
struct TestProgram
{
    TestProgram() = default;
    // Over another program folder; `dir` then stays empty.
    explicit TestProgram(QString folder)
        : programDir(std::move(folder))
    {
    }

    void start()
    {
        window().show();
        window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
        QCoreApplication::processEvents(); // queued show-state changes
    }
    // Moves the program's time on, one status tick at a time, until `done` holds; false when it does not within
    // `limit` of the program's time.
    [[nodiscard]] bool advanceUntil(const std::function<bool()>& done,
                                    std::chrono::milliseconds limit = std::chrono::seconds(30))
    {
        for (std::chrono::milliseconds passed{0}; !done(); passed += StatusCycle::kTickInterval) {
            if (passed >= limit)
                return false;
            clock.advance(StatusCycle::kTickInterval);
        }
        return true;
    }
    // The default skin (the test skin under that name) and a settings file that remembers a station on
    // 127.0.0.1 in 128 kbps, with the further settings lines given.
    void rememberStation(const QByteArray& name, const QByteArray& settings = {})
    {
        TestSkin skin;
        skin.name = QStringLiteral("default");
        skin.writeTo(dir);
        dir.write("kantovar.ini",
                  "[SETTINGS]\r\n" + settings + "LastRName=" + name
                      + "\r\nLastRQuality=128 kbps\r\n"
                        "LastRUrl="
                      + scrambleText("http://127.0.0.1:8000/r", kScrambleKey) + "\r\n");
    }
    MainWindow& window() { return controller.window(); }
    [[nodiscard]] QString text(Control label) { return static_cast<QLabel&>(window().control(label)).text(); }

    TempDir dir;
    QString programDir = dir.path();
    FakeMessageBoxes boxes;
    FakeUrlOpener urlOpener;
    FakeClock clock;
    FakeHttpClient http;                            // fails every request unless told otherwise
    FakeMediaPlayer& player = *new FakeMediaPlayer; // owned by the controller
    Controller controller{Platform{programDir, boxes, urlOpener, clock, http}, std::unique_ptr<MediaPlayer>(&player)};
};

} // namespace zelvio::testing
