#pragma once

#include "common/Station.h"
#include "settings/IniFile.h"

#include <QDateTime>

namespace zelvio {

// Section SETTINGS of kantovar.ini: the keys, their defaults and their written forms.
class SettingsFile
{
public:
    explicit SettingsFile(const QString& path);

    [[nodiscard]] QByteArray skin() { return m_ini.readString(kSection, "Skin", "default"); }
    [[nodiscard]] bool isSlim() { return m_ini.readBool(kSection, "IsSlim", false); }
    [[nodiscard]] bool autoRunRadio() { return m_ini.readBool(kSection, "AutoRunRadio", false); }
    [[nodiscard]] QByteArray lastStationAddress() { return m_ini.readString(kSection, "LastRUrl"); } // scrambled
    [[nodiscard]] QByteArray lastStationQuality() { return m_ini.readString(kSection, "LastRQuality"); }
    [[nodiscard]] QByteArray lastStationName() { return m_ini.readString(kSection, "LastRName"); }
    [[nodiscard]] QByteArray lastStationType() { return m_ini.readString(kSection, "LastRMType"); }
    [[nodiscard]] bool checkNewVersion() { return m_ini.readBool(kSection, "CheckNewVersion", true); }
    // Hold the computer's sleep back while a station plays.
    [[nodiscard]] bool inhibitSleep() { return m_ini.readBool(kSection, "InhibitSleep", false); }
    // Send the desktop a notification when the stream announces a new title.
    [[nodiscard]] bool titleNotify() { return m_ini.readBool(kSection, "TitleNotify", false); }
    [[nodiscard]] qint32 lastVolume() { return m_ini.readInteger(kSection, "LastVolume", 50); }
    // How many times the window and dialogs are enlarged from the next start: 1, 2 or 3, or 0 (anything else) to
    // leave it to the desktop.
    [[nodiscard]] int zoom();
    // The host of the maker's web services ("name" or "name:port"): the ServiceHost key when it names one, else the
    // built-in host. Only read: a maker running their own service, or a test, sets the key by hand.
    [[nodiscard]] QByteArray serviceHost();
    // The station directory's host ("name" or "name:port") when the DirectoryHost key names one; empty for the public
    // directory. Only read, like ServiceHost.
    [[nodiscard]] QByteArray directoryHost() { return m_ini.readString(kSection, "DirectoryHost").trimmed(); }

    // The date in the Czech short format, a blank, the time in the Czech long format.
    Result<> writeLastLogin(const QDateTime& now);
    Result<> writeSkin(const QByteArray& name) { return m_ini.writeString(kSection, "Skin", name); }
    Result<> writeIsSlim(bool slim) { return m_ini.writeBool(kSection, "IsSlim", slim); }
    Result<> writeAutoRunRadio(bool on) { return m_ini.writeBool(kSection, "AutoRunRadio", on); }
    Result<> writeCheckNewVersion(bool on) { return m_ini.writeBool(kSection, "CheckNewVersion", on); }
    Result<> writeInhibitSleep(bool on) { return m_ini.writeBool(kSection, "InhibitSleep", on); }
    Result<> writeTitleNotify(bool on) { return m_ini.writeBool(kSection, "TitleNotify", on); }
    Result<> writeZoom(int zoom) { return m_ini.writeInteger(kSection, "Zoom", zoom); }
    Result<> writeLastVolume(qint32 volume) { return m_ini.writeInteger(kSection, "LastVolume", volume); }
    // LastRUrl (already scrambled), LastRQuality, LastRName, LastRMType in this order; stops at the first failure.
    Result<> writeLastStation(const QByteArray& scrambledUrl, const QByteArray& quality, const QByteArray& name,
                              const QByteArray& type);
    // The same for a station to play: its address scrambled as the file keeps it.
    Result<> writeLastStation(const Station& station);

private:
    static constexpr const char* kSection = "SETTINGS";
    static constexpr int kMaxZoom = 3;
    IniFile m_ini;
};

} // namespace zelvio
