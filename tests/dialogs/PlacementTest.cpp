/*
 * Checks that the settings and about dialogs open where expectCentredOnOwner wants them relative
 * to a frameless owner, each passed in as a function that runs it, with a trace naming the one
 * that fails.
 */
#include "dialogs/AboutDialog.h"
#include "dialogs/SettingsDialog.h"

#include "support/DialogPlacement.h"
#include "support/FakeUrlOpener.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

TEST(DialogPlacement, SettingsAndAboutOpenCentredOnTheMainWindowOrTheScreen)
{
    TempDir dir;
    FakeUrlOpener urlOpener;
    QWidget owner(nullptr, Qt::FramelessWindowHint);
    SettingsDialog settings(&owner, dir.path());
    AboutDialog about(&owner, urlOpener);
    {
        SCOPED_TRACE("settings");
        expectCentredOnOwner(owner, [&] { (void)settings.run({}); });
    }
    {
        SCOPED_TRACE("about");
        expectCentredOnOwner(owner, [&] { about.run({}); });
    }
}

} // namespace
