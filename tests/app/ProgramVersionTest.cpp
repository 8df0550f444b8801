#include "Version.h"
#include "common/FileVersion.h"

#include <gtest/gtest.h>

namespace {

// The about dialog and the statistics request read the version the build stamps into the program's own file.
TEST(ProgramVersion, TheBuiltProgramCarriesTheProjectsFileVersion)
{
    EXPECT_EQ(zelvio::fileVersionText(QStringLiteral(ZELVIO_EXECUTABLE)), QStringLiteral(ZELVIO_VERSION));
}

} // namespace
