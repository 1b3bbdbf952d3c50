#include "controller_messages/login_digest.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"
#include "controller_messages/set_clock_message.h"

#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/settings_fixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

namespace SetClockTestFile {

std::int64_t utc(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc()).toSecsSinceEpoch();
}

TEST(SetClockMessage, CarriesTheControllersWallClock)
{
    struct Case
    {
        const char* name;
        std::int64_t utcSeconds;
        int offsetMinutes;
        QByteArray body; // s, m, h, weekday, day - 1, month - 1, year - 2000
    };
    const Case cases[] = {
        {"first of January 2000", utc(2000, 1, 1, 0, 0, 0), 0, QByteArray::fromHex("00000006000000")},
        {"east of UTC crosses midnight", utc(2026, 12, 31, 23, 30, 15), 60, QByteArray::fromHex("0f1e000500001b")},
        {"west of UTC goes back a day", utc(2026, 3, 1, 2, 5, 9), -330, QByteArray::fromHex("09231406 1b011a")},
        {"before 2000 carries year 0", utc(1999, 12, 31, 12, 0, 0), 0, QByteArray::fromHex("00000c05 1e0b00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetMessage message;
        buildSetClock(message, controllerClockValue(c.utcSeconds, c.offsetMinutes));
        const QByteArray bytes = message.toByteArray();
        ASSERT_EQ(bytes.size(), 19);
        EXPECT_EQ(bytes.left(12), QByteArray::fromHex("93817F5D00000013002300 00"));
        EXPECT_EQ(bytes.mid(12).toHex(), c.body.toHex());
        const DateTime read = readSetClock(NetMessageView(bytes));
        EXPECT_EQ(read, controllerClockValue(c.utcSeconds, c.offsetMinutes));
    }
}

TEST(SetClockMessage, OtherOrShortMessagesReadInvalid)
{
    NetMessage message;
    buildSetClock(message, controllerClockValue(utc(2026, 5, 4, 3, 2, 1), 0));
    const QByteArray full = message.toByteArray();
    EXPECT_TRUE(readSetClock(NetMessageView(full)).isValid());
    for (qsizetype cut = 0; cut < full.size(); ++cut) {
        QByteArray truncated = full.left(cut);
        EXPECT_FALSE(readSetClock(NetMessageView(truncated)).isValid()) << cut;
    }
    QByteArray other = full;
    other[9] = 36;
    EXPECT_FALSE(readSetClock(NetMessageView(other)).isValid());
}

TEST(SecurityGroupText, BitsAndNone)
{
    EXPECT_EQ(securityGroupsText({}), "No permissions");
    EXPECT_EQ(securityGroupsText(SecurityGroup::Administration), "Admin");
    EXPECT_EQ(securityGroupsText(SecurityGroup::Status | SecurityGroup::Control | SecurityGroup::Administration),
              "Status, Control, Admin");
    EXPECT_EQ(securityGroupText(SecurityGroup::Control), "Control");
}

class LoginConstantsSettings : public SettingsFixture
{
};

TEST_F(LoginConstantsSettings, ASettingReplacesThePairOnlyWhenBothAreWellFormed)
{
    VersionedSettings settings(organisation(), application(), SoftwareVersion::program());
    const QString a = QString::fromLatin1(QByteArray("ABCDEFGHIJKLMNO").toHex());
    const QString b = QString::fromLatin1(QByteArray("abcdefghijklmno").toHex());
    EXPECT_EQ(LoginConstants::fromSettings(settings).a(), LoginConstants::standard().a());

    settings.setValue(LoginConstants::AKey, a);
    EXPECT_EQ(LoginConstants::fromSettings(settings).a(), LoginConstants::standard().a());

    settings.setValue(LoginConstants::BKey, b);
    const LoginConstants custom = LoginConstants::fromSettings(settings);
    EXPECT_EQ(custom.a(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(custom.b(), "abcdefghijklmno");
    EXPECT_NE(passwordDigest(custom, "pw"), passwordDigest(LoginConstants::standard(), "pw"));

    // Stray characters would be skipped by a lenient decoder; they make the pair malformed.
    for (const QString& bad : {a.left(28), a + "00", a.left(28) + "zz", QString()}) {
        settings.setValue(LoginConstants::BKey, bad);
        EXPECT_EQ(LoginConstants::fromSettings(settings).b(), LoginConstants::standard().b()) << bad.toStdString();
    }
}

} // namespace SetClockTestFile
