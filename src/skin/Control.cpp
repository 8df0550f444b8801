#include "skin/Control.h"

namespace zelvio {
namespace {

// The names skin files and object names give the controls, in the order of Control.
constexpr std::array<const char*, kControlCount> kNames{
    "ZelvioForm", "ActiveLabel", "TopLabel", "InfoLabel", "StatusLabel", "TimeLabel", "OSWLabel",   "SBPlay",
    "SBStop",     "SBSettings",  "SBAbout",  "SBSlim",    "SBMinimize",  "SBClose",   "IMVolumeBg", "IMVolume",
};

} // namespace

QString controlName(Control control)
{
    return QString::fromLatin1(kNames[std::size_t(control)]);
}

std::optional<Control> controlByName(QStringView name)
{
    for (int i = 0; i < kControlCount; ++i) {
        if (name == QLatin1String(kNames[std::size_t(i)]))
            return Control(i);
    }
    return std::nullopt;
}

} // namespace zelvio
