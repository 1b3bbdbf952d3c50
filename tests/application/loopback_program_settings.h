#pragma once

// What a test writes into the settings store of a scratch home before the
// real program first starts there: its controller discovery stays on the
// loopback interface, at the ports given, and nothing leaves this computer
// (no release feed, no online fixture library).

#include <QSettings>
#include <QString>

#include <cstdint>

namespace AppTest {

inline void writeLoopbackProgramSettings(const QString& settingsFile, std::uint16_t discoveryPort,
                                         std::uint16_t messagePort)
{
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.setValue(QStringLiteral("2.1.1/Network/DiscoveryGroup"), QStringLiteral("127.0.0.1"));
    settings.setValue(QStringLiteral("2.1.1/Network/MessageGroup"), QStringLiteral("127.0.0.1"));
    settings.setValue(QStringLiteral("2.1.1/Network/DiscoveryPort"), discoveryPort);
    settings.setValue(QStringLiteral("2.1.1/Network/FirstMessagePort"), messagePort);
    settings.setValue(QStringLiteral("2.1.1/Network/LastMessagePort"), messagePort);
    settings.setValue(QStringLiteral("2.1.1/Network/ReleaseFeed"), QString());
    settings.setValue(QStringLiteral("2.1.1/Network/FixtureLibrary"), QString());
}

} // namespace AppTest
