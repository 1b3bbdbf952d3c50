// The kept log-ins read back from the settings store take only what their
// fields can hold: an entry whose controller type or port is out of range is
// left out, and the log says so without the entry's text.

#include "node_network/settings_node_login_store.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/settings_fixture.h"
#include "support/log_capture.h"

#include <QHostAddress>
#include <QStringList>

#include <gtest/gtest.h>

namespace KeptLoginsReadBackTestFile {

class KeptLoginsReadBack : public SettingsFixture
{
protected:
    static QString entry(const QString& type, const QString& port = QStringLiteral("4000"))
    {
        KeptLogin login;
        login.key = NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K1234"));
        login.userName = QStringLiteral("admin");
        login.digest.fill(0xAB);
        login.host = QHostAddress::LocalHost;
        login.port = 4000;
        QStringList fields = SettingsNodeLoginStore::encode(login).split(QLatin1Char(';'));
        fields[0] = type;
        fields[5] = port;
        return fields.join(QLatin1Char(';'));
    }
};

TEST_F(KeptLoginsReadBack, AnEntryOutOfRangeIsLeftOutAndSaidInTheLog)
{
    struct Case
    {
        const char* type;
        const char* port;
    };
    // 263 and 519 cut to a byte would read as type 7, the type of the good entry.
    for (const Case& c : {Case{"263", "4000"}, Case{"519", "4000"}, Case{"256", "4000"}, Case{"4294967303", "4000"},
                          Case{"-249", "4000"}, Case{"7", "65536"}, Case{"7", "0"}, Case{"7", "-1"}}) {
        SCOPED_TRACE(std::string(c.type) + " " + c.port);
        VersionedSettings settings(organisation(), application(), SoftwareVersion::program());
        settings.setValue(QLatin1String(SettingsNodeLoginStore::LoginsKey),
                          QStringList{entry(QString::fromLatin1(c.type), QString::fromLatin1(c.port))});
        LogCapture log;
        SettingsNodeLoginStore store(settings);
        EXPECT_TRUE(store.load().empty());
        EXPECT_TRUE(log.has(LogCategory::System, LogLevel::Normal,
                            "Kept log-in 1 in the settings is malformed or out of range: left out"));
        for (const LogCapture::Line& line : log.lines)
            EXPECT_EQ(line.text.find("K1234"), std::string::npos) << line.text;
    }
}

TEST_F(KeptLoginsReadBack, AGoodEntryBesideABadOneIsReadAsWritten)
{
    VersionedSettings settings(organisation(), application(), SoftwareVersion::program());
    settings.setValue(QLatin1String(SettingsNodeLoginStore::LoginsKey),
                      QStringList{entry(QStringLiteral("263")), entry(QStringLiteral("7"))});
    LogCapture log;
    SettingsNodeLoginStore store(settings);
    const std::vector<KeptLogin> kept = store.load();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].key,
              NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), QStringLiteral("K1234")));
    EXPECT_EQ(kept[0].port, 4000);
    EXPECT_TRUE(log.has(LogCategory::System, LogLevel::Normal,
                        "Kept log-in 1 in the settings is malformed or out of range: left out"));
    EXPECT_FALSE(log.has(LogCategory::System, LogLevel::Normal,
                         "Kept log-in 2 in the settings is malformed or out of range: left out"));
}

} // namespace KeptLoginsReadBackTestFile
