#include "settings/SettingsFile.h"

#include "common/ServiceHost.h"

namespace zelvio {

SettingsFile::SettingsFile(const QString& path)
    : m_ini(path)
{
}

QByteArray SettingsFile::serviceHost()
{
    const QByteArray host = m_ini.readString(kSection, "ServiceHost");
    return host.isEmpty() ? QByteArray(ServiceHost) : host;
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
