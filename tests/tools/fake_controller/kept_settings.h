#pragma once

// The settings the played controller was last sent (CONTROLLER_SETTINGS),
// kept as a controller keeps them, so that its status reports them back and
// a walk or a test reads on the desktop what it committed: DHCP, watchdog and
// time-server flags, gateway, time server and its interval, DNS servers and
// log level. Its own address and mask stay those it runs on (it is played on
// this computer's loopback), which its event line says.

#include <QString>

#include <cstdint>

class ControllerStatus;
struct ControllerSettings;

class KeptSettings
{
public:
    // Status-word bits that carry settings (DHCP, watchdog, time server, ...).
    static constexpr std::uint32_t SettingsBits = 0x1Fu | 0x10000u;

    // Takes the settings sent; the line that reports them.
    QString take(const ControllerSettings& settings);
    // Writes what is kept into the status it reports.
    void report(ControllerStatus& status) const;
    bool any() const { return m_taken; }

private:
    bool m_taken = false;
    std::uint32_t m_flags = 0;
    std::uint32_t m_gateway = 0;
    std::uint32_t m_sntpServer = 0;
    std::uint32_t m_sntpInterval = 0;
    std::uint32_t m_dns1 = 0;
    std::uint32_t m_dns2 = 0;
    std::uint8_t m_logLevel = 2;
};
