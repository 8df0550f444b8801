/*
 * Maps program settings to keys of one INI section, all through a single IniFile that stores a
 * changed value at once. Reading replaces an empty host or an out-of-range zoom with a default.
 */
#include "settings/SettingsFile.h"

#include "common/Scramble.h"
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

int SettingsFile::zoom()
{
    const qint32 zoom = m_ini.readInteger(kSection, "Zoom", 0);
    // A stored 4 reads as 0, just like a missing key.
    return zoom >= 1 && zoom <= kMaxZoom ? zoom : 0;
}

Result<> SettingsFile::writeLastLogin(const QDateTime& now)
{
    // Day, month and hour carry no leading zero; minutes and seconds have two digits.
    return m_ini.writeString(kSection, "LastLogin", now.toString(QStringLiteral("d.M.yyyy H:mm:ss")).toLatin1());
}

Result<> SettingsFile::writeLastStation(const QByteArray& scrambledUrl, const QByteArray& quality,
                                        const QByteArray& name, const QByteArray& type)
{
    const std::pair<const char*, const QByteArray&> keys[] = {
        {"LastRUrl", scrambledUrl}, {"LastRQuality", quality}, {"LastRName", name}, {"LastRMType", type}};
    // Each key is stored on its own, so a failure at the third leaves the first two already
    // changed.
    for (const auto& [key, value] : keys) {
        if (Result<> written = m_ini.writeString(kSection, key, value); !written)
            return written;
    }
    return {};
}

Result<> SettingsFile::writeLastStation(const Station& station)
{
    return writeLastStation(scrambleText(station.url, kScrambleKey), station.quality, station.name, station.type);
}

} // namespace zelvio
