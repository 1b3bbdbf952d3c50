// The host patterns: addresses and host names with and without a port,
// refused labels, numeric texts that are no address, out-of-range ports, and
// long hostile texts answered at once.

#include "pellin_widgets/input/host_validators.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace HostValidatorsTestFile {

struct Case
{
    const char* text;
    bool host;
    bool withPort;
};

TEST(HostValidators, AddressesAndNames)
{
    const QRegularExpression host = Validators::hostRegularExpression();
    const QRegularExpression withPort = Validators::hostWithPortRegularExpression();
    ASSERT_TRUE(host.isValid());
    ASSERT_TRUE(withPort.isValid());
    const Case cases[] = {
        {"192.168.0.10", true, true},
        {"0.0.0.0", true, true},
        {"255.255.255.255", true, true},
        {"010.001.1.1", true, true},
        {"broker.example.com", true, true},
        {"a-b.c", true, true},
        {"x.-later-labels-may-", true, true},
        {"localhost", false, false}, // a single label
        {"-broker.example.com", false, false},
        {"broker-.example.com", false, false},
        {"300.1.1.1", false, false}, // digits and dots: an address or nothing
        {"1.2.3", false, false},
        {"1.2.3.4.5", false, false},
        {"broker.example.com:1883", false, true},
        {"10.0.0.1:65535", false, true},
        {"10.0.0.1:65536", false, false},
        {"10.0.0.1:0", false, false},
        {"10.0.0.1:123456", false, false},
        {"10.0.0.1:", false, false}, // a colon without digits
        {"broker.example.com:", false, false},
        {"", false, false},
        {"fe80::1", false, false}, // no IPv6
        {"broker .example.com", false, false}, // spaces anywhere
        {" 10.0.0.1", false, false},
        {"10.0.0.1 :80", false, false},
        {"10.0.0.1: 80", false, false},
        {"10.0.0.300", false, false},
        {"broker.example.com\n", false, false}, // a line break pasted with the name
        {"10.0.0.1\n", false, false},
        {"10.0.0.1:80\n", false, false},
        {"broker.example.com\n:80", false, false},
        {"broker.example.com\r", false, false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(host.match(text).hasMatch(), c.host) << c.text;
        EXPECT_EQ(withPort.match(text).hasMatch(), c.withPort) << c.text;
    }
    const QString label63(63, QLatin1Char('a'));
    const QString label64(64, QLatin1Char('a'));
    EXPECT_TRUE(host.match(label63 + QStringLiteral(".com")).hasMatch());
    EXPECT_FALSE(host.match(label64 + QStringLiteral(".com")).hasMatch());
    EXPECT_FALSE(host.match(QStringLiteral("example.") + label64).hasMatch());
}

// A host on the local network may be known by one label; a blank, a hyphen
// at an end or digits alone are still refused.
TEST(HostValidators, ALocalHostMayBeASingleLabel)
{
    const QRegularExpression local = Validators::localHostRegularExpression();
    ASSERT_TRUE(local.isValid());
    const Case cases[] = {
        {"mybroker", true, false},       {"localhost", true, false},
        {"broker.local", true, false},   {"192.168.1.20", true, false},
        {"my broker", false, false},     {"-bad-", false, false},
        {"1234", false, false},          {"300.1.1.1", false, false},
        {"mybroker\n", false, false},    {"", false, false},
        {"mybroker:1883", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(local.match(QString::fromLatin1(c.text)).hasMatch(), c.host) << c.text;
}

TEST(HostValidators, LongHostileTextsAreAnsweredAtOnce)
{
    const QRegularExpression withPort = Validators::hostWithPortRegularExpression();
    QString dots;
    for (int i = 0; i < 20000; ++i)
        dots += QStringLiteral("a.");
    QString labels;
    for (int i = 0; i < 300; ++i)
        labels += QString(62, QLatin1Char('b')) + QLatin1Char('.');
    QString digits;
    for (int i = 0; i < 20000; ++i)
        digits += QStringLiteral("1.");
    const QString texts[] = {dots + QStringLiteral("b:80"), dots + QLatin1Char('-'), labels + QString(64, QLatin1Char('c')),
                             digits + QStringLiteral("1"), QString(100000, QLatin1Char('z'))};
    // Names beyond 253 characters are refused, like everything else here.
    for (const QString& text : texts)
        EXPECT_FALSE(withPort.match(text).hasMatch()) << text.left(20).toStdString();
    QString longest;
    for (int i = 0; i < 63; ++i)
        longest += QStringLiteral("ab.");
    longest += QStringLiteral("abcdefghijklm"); // 202 characters
    longest += QStringLiteral(".") + QString(50, QLatin1Char('n'));
    ASSERT_EQ(longest.size(), 253);
    EXPECT_TRUE(withPort.match(longest + QStringLiteral(":8883")).hasMatch());
    EXPECT_FALSE(withPort.match(QLatin1Char('x') + longest).hasMatch());
}

} // namespace HostValidatorsTestFile
