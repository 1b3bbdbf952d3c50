/*
 * Keeps a copy of the last settings sent and overlays it on each status reported afterwards; the
 * address and mask appear only in the returned line.
 */
#include "kept_settings.h"

#include "controller_messages/controller_settings.h"
#include "controller_messages/controller_status.h"

#include <QHostAddress>

QString KeptSettings::take(const ControllerSettings& settings)
{
    m_taken = true;
    m_flags = settings.flags & SettingsBits;
    m_gateway = settings.defaultGateway;
    m_sntpServer = settings.sntpServer;
    m_sntpInterval = settings.sntpInterval;
    m_dns1 = settings.dnsServer1;
    m_dns2 = settings.dnsServer2;
    m_logLevel = settings.logLevel;
    // QHostAddress reads the number with its highest byte first: 0x7F000001 prints as 127.0.0.1.
    const auto address = [](std::uint32_t value) { return QHostAddress(value).toString(); };
    // The first arg call fills %1 to %6 together and each later one the lowest marker left, so the
    // calls must keep this order.
    return QStringLiteral("settings kept: dhcp %1, address %2/%3 gateway %4 (it stays on its own address), "
                          "sntp %5 server %6 every %7 s, watchdog %8, log level %9")
        .arg(settings.flags & ControllerSettings::UseDhcp ? "on" : "off", address(settings.ipAddress),
             address(settings.subnetMask), address(settings.defaultGateway),
             settings.flags & ControllerSettings::TimeServer ? "on" : "off", address(settings.sntpServer))
        .arg(settings.sntpInterval)
        .arg(settings.flags & ControllerSettings::HardwareWatchdog ? "on" : "off")
        .arg(settings.logLevel);
}

void KeptSettings::report(ControllerStatus& status) const
{
    // Before any settings arrive the status is left alone, or the zero defaults would overwrite
    // it.
    if (!m_taken)
        return;
    // Clears the settings bits first so that a flag switched off disappears, while the other
    // status bits stay.
    status.statusValue1 = (status.statusValue1 & ~SettingsBits) | m_flags;
    status.statusValue3 = m_gateway;
    status.statusValue5 = m_sntpServer;
    status.statusValue6 = m_dns1;
    status.statusValue7 = m_dns2;
    status.statusValue8 = m_sntpInterval;
    status.statusByte2 = m_logLevel;
}
