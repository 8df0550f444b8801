// The setting Zoom becomes Qt's scale for the display the program opens next.
#include "app/WindowZoom.h"

#include "support/TempDir.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// ScaleVariables clears and restores just these names, so a variable that a new case sets or
// checks has to be added here.
constexpr const char* kScaleVariables[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"};

// Tells an unset variable from one set to nothing, which qgetenv() alone returns alike as empty.
std::optional<QByteArray> variable(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
}

// The test program's own scale is put back however a case ends.
struct ScaleVariables
{
    // Clearing them first keeps a scale from the tester's own desktop from being taken for one the
    // user set.
    ScaleVariables()
    {
        for (const char* name : kScaleVariables) {
            saved.emplace_back(name, variable(name));
            qunsetenv(name);
        }
    }
    ~ScaleVariables()
    {
        // A variable that was unset before must be unset again; an empty value would still count
        // as set.
        for (const auto& [name, value] : saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved;
};

TEST(WindowZoom, SetsQtsScaleFromTheSettingUnlessTheUserSetOne)
{
    struct Case
    {
        const char* setting;   // line of [SETTINGS]
        const char* userScale; // QT_SCALE_FACTOR the user set, or nullptr
        // QT_SCREEN_SCALE_FACTORS the user set, or nullptr
        const char* userScreens;
        std::optional<QByteArray> scale; // QT_SCALE_FACTOR afterwards
        // QT_ENABLE_HIGHDPI_SCALING afterwards
        std::optional<QByteArray> desktopScaling;
    };
    // Zoom 1 to 3 becomes the scale itself and switches the desktop's scaling off with "0". Zoom
    // 0, the out-of-range 7 and a missing key change nothing. A value the user set in either
    // variable wins, and then the desktop's scaling is left alone too.
    const Case cases[] = {
        {"Zoom=0", nullptr, nullptr, std::nullopt, std::nullopt},
        {"Zoom=7", nullptr, nullptr, std::nullopt, std::nullopt},
        {"LastVolume=20", nullptr, nullptr, std::nullopt, std::nullopt},
        {"Zoom=1", nullptr, nullptr, "1", "0"},
        {"Zoom=2", nullptr, nullptr, "2", "0"},
        {"Zoom=3", nullptr, nullptr, "3", "0"},
        {"Zoom=2", "1.5", nullptr, "1.5", std::nullopt},
        {"Zoom=2", nullptr, "DP-1=1.25", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, QT_SCALE_FACTOR %2, QT_SCREEN_SCALE_FACTORS %3")
                         .arg(c.setting, c.userScale ? c.userScale : "unset", c.userScreens ? c.userScreens : "unset")
                         .toStdString());
        // Stands before the case's own qputenv() calls, which it would otherwise wipe out, and
        // ends with each pass, so no case sees the variables of the one before.
        const ScaleVariables restored;
        if (c.userScale)
            qputenv("QT_SCALE_FACTOR", c.userScale);
        if (c.userScreens)
            qputenv("QT_SCREEN_SCALE_FACTORS", c.userScreens);
        TempDir dir;
        dir.write(QStringLiteral("kantovar.ini"), QByteArray("[SETTINGS]\r\n") + c.setting + "\r\n");
        applyWindowZoom(dir.path());
        EXPECT_EQ(variable("QT_SCALE_FACTOR"), c.scale);
        EXPECT_EQ(variable("QT_ENABLE_HIGHDPI_SCALING"), c.desktopScaling);
    }
}

TEST(WindowZoom, NoSettingsFileLeavesTheScaleToTheDesktop)
{
    const ScaleVariables restored;
    TempDir dir;
    applyWindowZoom(dir.path());
    EXPECT_FALSE(variable("QT_SCALE_FACTOR"));
    // Looking for the setting must not create the file.
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("kantovar.ini"))));
}

} // namespace
