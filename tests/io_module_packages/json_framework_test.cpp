/*
 * Checks the shared parser base on its own: how values are fetched from an object, how numbers and
 * texts are validated, and how message prefixes are put together. Most tests call the check
 * methods of IoMJsonParserCore directly with one error list that the calls append to, so the order
 * of the calls fixes the order of the expected messages. ProbeParser stands in for a real parser
 * where only the flow of parse matters, and IoMPackageParser shows prefixes across nested parsers.
 */
#include "io_modules/packages/iom_package_parser.h"
#include "io_modules/packages/iom_type_lookup.h"
#include "json_test_support.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using IoModules::JsonStreaming::detail::EditorTypeLookup;
using IoModules::JsonStreaming::detail::PropertyTypeLookup;
using IoModules::JsonStreaming::detail::TemplateTypeLookup;

namespace JsonFrameworkTestFile {

// Counts how often parse hands over to parseObject and leaves the record alone, so a test can tell
// whether the reading step was reached.
class ProbeParser : public IoMJsonParserBase<int>
{
public:
    int calls = 0;

protected:
    void parseObject(const QJsonObject&, int&, QStringList&) override { ++calls; }
};

// One readValue call for the key "name" with type String expected, and its outcome.
struct ReadCase
{
    const char* json;
    bool optional;
    QJsonValue::Type returned;
    const char* message; // empty: none
};

TEST(IoMJsonFramework, AnEmptyObjectGivesOneMessageAndSkipsTheReading)
{
    ProbeParser parser;
    parser.prefix = QStringLiteral("package.json: ");
    // An arbitrary non-zero value, so that a reset of the record to 0 would be noticed.
    int record = 7;
    const QStringList errors = IoMTest::parse(parser, "{}", record);
    EXPECT_EQ(errors, QStringList{QStringLiteral("package.json: JSON document is empty")});
    EXPECT_EQ(parser.calls, 0);
    EXPECT_EQ(record, 7);
}

TEST(IoMJsonFramework, ReadValueReportsPresenceAndType)
{
    // For an optional key the result tells two accepted cases apart: a missing key gives Undefined
    // and an explicit null gives Null. Being optional does not excuse a wrong type, as the array
    // in the last row shows. Each row with a message returns Null, never the offending value.
    const ReadCase cases[] = {
        {R"({})", false, QJsonValue::Null, R"(p: Key "name" must be specified)"},
        {R"({"name": null})", false, QJsonValue::Null, R"(p: Key "name" requires a value)"},
        {R"({"name": 5})", false, QJsonValue::Null, R"(p: Key "name" requires a value of type String)"},
        {R"({"name": "x"})", false, QJsonValue::String, ""},
        {R"({"name": null})", true, QJsonValue::Null, ""},
        {R"({})", true, QJsonValue::Undefined, ""},
        {R"({"name": [1]})", true, QJsonValue::Null, R"(p: Key "name" requires a value of type String)"},
    };
    for (const ReadCase& c : cases) {
        IoMJsonParserCore parser;
        parser.prefix = QStringLiteral("p: ");
        QStringList errors;
        const QJsonValue value =
            parser.readValue(IoMTest::object(c.json), "name", QJsonValue::String, errors, c.optional);
        EXPECT_EQ(value.type(), c.returned) << c.json;
        // Looks at the first character only: an empty text stands for an empty list, not for a
        // list holding one empty message.
        const QStringList expected = *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList();
        EXPECT_EQ(errors, expected) << c.json;
    }
}

TEST(IoMJsonFramework, AnOverlongArrayIsRefusedBeforeItsEntriesAreRead)
{
    QJsonArray big;
    // The "<=" is deliberate: it adds one entry more than the maximum, 10001 for a limit of 10000.
    for (qsizetype i = 0; i <= IoMJsonParserCore::maxArrayEntries; ++i)
        big.append(1);
    QJsonObject json;
    json.insert(QStringLiteral("items"), big);
    IoMJsonParserCore parser;
    QStringList errors;
    EXPECT_TRUE(parser.readValue(json, "items", QJsonValue::Array, errors, true).isNull());
    EXPECT_EQ(errors, QStringList{QStringLiteral("Key \"items\" has 10001 entries. The maximum is 10000")});
    // Exactly 10000 entries are accepted. The object holds its own value of the array, so the
    // shortened one has to be inserted again.
    big.removeLast();
    json.insert(QStringLiteral("items"), big);
    errors.clear();
    EXPECT_TRUE(parser.readValue(json, "items", QJsonValue::Array, errors, true).isArray());
    EXPECT_TRUE(errors.isEmpty());
}

TEST(IoMJsonFramework, NumberChecksHoldTheirRanges)
{
    IoMJsonParserCore parser;
    QStringList errors;
    // Both ends of the 32-bit range belong to it, and negative zero counts as an integer.
    EXPECT_TRUE(parser.checkInteger("k", -2147483648.0, errors));
    EXPECT_TRUE(parser.checkInteger("k", 2147483647.0, errors));
    EXPECT_TRUE(parser.checkInteger("k", -0.0, errors));
    EXPECT_TRUE(parser.checkUnsignedInteger("k", 0, errors));
    EXPECT_TRUE(parser.checkUnsignedInteger("k", 65535, errors));
    EXPECT_TRUE(errors.isEmpty());
    // One step past the ends, and a fraction. The limits here are 2147483647 for signed values,
    // and 0 and 65535 for unsigned ones.
    EXPECT_FALSE(parser.checkInteger("k", 2147483648.0, errors));
    EXPECT_FALSE(parser.checkInteger("k", 1.5, errors));
    EXPECT_FALSE(parser.checkUnsignedInteger("k", -1, errors));
    EXPECT_FALSE(parser.checkUnsignedInteger("k", 65536, errors));
    // The extra parentheses keep the commas of the list from being read as separate macro
    // arguments.
    EXPECT_EQ(errors, (QStringList{QStringLiteral("Key \"k\" must be a 32-bit integer"),
                                   QStringLiteral("Key \"k\" must be a 32-bit integer"),
                                   QStringLiteral("Key \"k\" must be a 16-bit unsigned integer"),
                                   QStringLiteral("Key \"k\" must be a 16-bit unsigned integer")}));
}

TEST(IoMJsonFramework, TextChecksAcceptAndRejectAsDocumented)
{
    IoMJsonParserCore parser;
    QStringList errors;
    const QUuid uuid = parser.parseUuid(QStringLiteral("{6d1a8a53-5b3c-4f0e-9a43-0c1f2b3d4e5f}"), "uuid", errors);
    // The same uuid with and without braces gives an equal result.
    EXPECT_EQ(parser.parseUuid(QStringLiteral("6d1a8a53-5b3c-4f0e-9a43-0c1f2b3d4e5f"), "uuid", errors), uuid);
    EXPECT_FALSE(uuid.isNull());
    EXPECT_EQ(parser.parseVersion(QStringLiteral("0.1"), "v", errors), SoftwareVersion(0, 1, 0));
    EXPECT_EQ(parser.parseVersion(QStringLiteral("0.0.1"), "v", errors), SoftwareVersion(0, 0, 1));
    EXPECT_EQ(parser.checkIpAddress(QStringLiteral("192.168.0.1"), "ip", errors), QStringLiteral("192.168.0.1"));
    // Leading zeros are accepted and the text comes back as written, not normalised to 10.0.0.1.
    EXPECT_EQ(parser.checkIpAddress(QStringLiteral("010.0.0.1"), "ip", errors), QStringLiteral("010.0.0.1"));
    EXPECT_TRUE(parser.checkRegex(QStringLiteral("[0-9]+"), "validator", errors));
    // The list must still be empty here, because the indexes used further down count from the
    // first refused text.
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // The all-zero uuid is well formed but is reported like a malformed one, so a null result goes
    // with a message here.
    EXPECT_TRUE(parser.parseUuid(QStringLiteral("00000000-0000-0000-0000-000000000000"), "uuid", errors).isNull());
    for (const char* text : {"2", "0.0", "0.0.0", "abc"})
        EXPECT_EQ(parser.parseVersion(QString::fromLatin1(text), "v", errors), SoftwareVersion()) << text;
    for (const char* text : {"256.1.1.1", "1.2.3", " 1.2.3.4"})
        EXPECT_TRUE(parser.checkIpAddress(QString::fromLatin1(text), "ip", errors).isNull()) << text;
    EXPECT_FALSE(parser.checkRegex(QStringLiteral("("), "validator", errors));
    EXPECT_FALSE(parser.checkRegex(QString(2000, QLatin1Char('a')), "validator", errors));
    // One uuid, four versions, three addresses and two patterns make ten messages: index 0, then 1
    // to 4, 5 to 7, and 8 to 9. The assertion stops the test before a shorter list is indexed.
    ASSERT_EQ(errors.size(), 10);
    EXPECT_EQ(errors[0], QStringLiteral("Key \"uuid\" must be a uuid in the format xxxxxxxx-xxxx-xxxx-xxxx-"
                                        "xxxxxxxxxxxx where each x is a hexadecimal digit"));
    EXPECT_EQ(errors[1], QStringLiteral("Key \"v\" is not a valid software version, e.g. 1.0, 0.1, 2, 2.1.4"));
    EXPECT_EQ(errors[5], QStringLiteral("Key \"ip\" is not a valid IP address"));
    // Only the fixed start is compared, as the rest describes the particular regex error.
    EXPECT_TRUE(errors[8].startsWith(QStringLiteral("Value for key \"validator\" is not a valid regex: ")));
    EXPECT_EQ(errors[9], QStringLiteral("Value for key \"validator\" is not a valid regex: the pattern is longer "
                                        "than 1024 characters"));
}

TEST(IoMJsonFramework, TypeTablesGoBothWays)
{
    EXPECT_EQ(PropertyTypeLookup::typeFromString(QStringLiteral("universeKey")), 104);
    // Names are case-sensitive: "Int" is not "int", and 255 is the answer for an unknown name.
    EXPECT_EQ(PropertyTypeLookup::typeFromString(QStringLiteral("Int")), 255);
    // A number without an entry gives an empty string.
    EXPECT_EQ(EditorTypeLookup::toString(7), QString());
    EXPECT_EQ(EditorTypeLookup::toString(11), QStringLiteral("multidropdown"));
    EXPECT_EQ(TemplateTypeLookup::typeFromString(QStringLiteral("actions")), 2);
    // Joining the names pins both the full set and its order.
    EXPECT_EQ(PropertyTypeLookup::allStrings().join(QStringLiteral(", ")),
              QStringLiteral("int, string, double, bool, ipAddress, serial, digitalIn, digitalOut, analogIn, "
                             "universeKey"));
    EXPECT_EQ(IoM::templateKindLabel(QStringLiteral("conditions")), QStringLiteral("Condition"));
    EXPECT_EQ(IoM::templateKindLabel(QStringLiteral("Triggers")), QString());
}

TEST(IoMJsonFramework, ANestedParserMessageCarriesBothPrefixes)
{
    IoMPackageParser parser;
    parser.prefix = QStringLiteral("package.json: ");
    IoMPackage package;
    // The JSON has contributors and nothing else, so the test searches for one message instead of
    // comparing the whole list.
    const QStringList errors =
        IoMTest::parse(parser, R"({"contributors": [{"name": "A"}, {"email": "b@x"}]})", package);
    // The outer prefix comes first, then the one for the entry, which counts from 1.
    EXPECT_TRUE(errors.contains(QStringLiteral("package.json: Contributor 2: Key \"name\" must be specified")))
        << errors.join('\n').toStdString();
    // A contributor without a name is reported but still kept, along with the email that could be
    // read.
    ASSERT_EQ(package.contributors.size(), 2u);
    EXPECT_EQ(package.contributors[1].email, QStringLiteral("b@x"));
}

} // namespace JsonFrameworkTestFile
