#include "settings/SettingsFile.h"

namespace zelvio {

SettingsFile::SettingsFile(const QString& path)
    : m_ini(path)
{
}

bool SettingsFile::writeLastLogin(const QDateTime& now)
{
    return m_ini.writeString(kSection, "LastLogin", now.toString(QStringLiteral("d.M.yyyy H:mm:ss")).toLatin1());
}

bool SettingsFile::writeLastStation(const QByteArray& scrambledUrl, const QByteArray& quality, const QByteArray& name,
                                    const QByteArray& type)
{
    return m_ini.writeString(kSection, "LastRUrl", scrambledUrl) && m_ini.writeString(kSection, "LastRQuality", quality)
        && m_ini.writeString(kSection, "LastRName", name) && m_ini.writeString(kSection, "LastRMType", type);
}

} // namespace zelvio
