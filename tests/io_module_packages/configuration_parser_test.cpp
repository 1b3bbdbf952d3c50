/*
 * Feeds JSON text to the configuration and status variable parsers and compares the exact error
 * lists and the values stored. Two small helpers build a parser, run it and return its messages,
 * while the caller passes in the object to be filled and can inspect it afterwards. The tests show
 * that parsing goes on after an error: later entries are still checked, and faulty values are
 * often kept. The API version given to the configuration parser decides which keys it looks at, so
 * the same text can give different results.
 */
#include "io_modules/packages/iom_configuration_parser.h"
#include "io_modules/packages/iom_instance_status_variable_parser.h"
#include "json_test_support.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace ConfigurationParserTestFile {

// Returns the messages and leaves the outcome in configuration, which the caller may reuse for
// another parse. The prefix set here is what puts "config.json: " in front of the expected
// messages below.
QStringList parseConfig(const SoftwareVersion& api, const QJsonObject& json, IoMConfiguration& configuration)
{
    IoMConfigurationParser parser(api);
    parser.prefix = QStringLiteral("config.json: ");
    QStringList errors;
    parser.parse(json, configuration, errors);
    return errors;
}

QStringList parseConfig(const SoftwareVersion& api, const char* json, IoMConfiguration& configuration)
{
    return parseConfig(api, IoMTest::object(json), configuration);
}

// No prefix is set on this parser, so its messages are compared bare.
QStringList statusVariable(const char* json, IoMInstanceStatusVariable& variable)
{
    IoMInstanceStatusVariableParser parser;
    return IoMTest::parse(parser, json, variable);
}

const SoftwareVersion v1(1, 0, 0);
const SoftwareVersion v2(2, 0, 0);
const SoftwareVersion v21(2, 1, 0);
const SoftwareVersion v28(2, 8, 0);

// Holds both "properties" and "instanceProperties", with different names inside, so a test can
// tell from the stored name which of the two was read.
const char* const versionedKeys = R"({"shortName": "W",
    "properties": [{"name": "old", "type": "serial"}],
    "instanceProperties": [{"name": "host", "type": "serial"}],
    "icon": "icon.png",
    "moduleProperties": [{"name": "port", "type": "digitalIn"}],
    "instanceStatusVariables": [{"key": "temp1"}]})";

TEST(IoMStatusVariable, EntriesAreCheckedAgainstTheirLimits)
{
    struct Case
    {
        const char* json;
        QStringList errors;
        // The label expected after parsing. Without a "label" in the JSON it falls back to the
        // key, even when that key is refused: the 21-character key still becomes the label.
        const char* label;
    };
    // Checks add up instead of stopping at the first. "abcdefghij_lmnopqrstu" has 21 characters
    // and an underscore, so it gives the length message and then the character message. An empty
    // key breaks the character rule, while an absent one is reported as not specified.
    const Case cases[] = {
        {R"({"key": "temp1"})", {}, "temp1"},
        {R"({"key": "abcdefghijklmnopqrstu"})",
         {QStringLiteral("Key length is 21. Maximum key length is 20")},
         "abcdefghijklmnopqrstu"},
        {R"({"key": "abcdefghij_lmnopqrstu"})",
         {QStringLiteral("Key length is 21. Maximum key length is 20"),
          QStringLiteral("Key can only contain characters in the set [a-zA-Z0-9]")},
         "abcdefghij_lmnopqrstu"},
        {R"({"key": ""})", {QStringLiteral("Key can only contain characters in the set [a-zA-Z0-9]")}, ""},
        {R"({"label": 3})",
         {QStringLiteral("Key \"key\" must be specified"),
          QStringLiteral("Key \"label\" requires a value of type String")},
         ""},
        {R"({"key": "t", "type": "String"})", {QStringLiteral("Type unsupported. Supported types are: string")}, "t"},
        {R"({"key": "t", "type": "string", "label": "Temperature"})", {}, "Temperature"},
    };
    for (const Case& c : cases) {
        IoMInstanceStatusVariable variable;
        EXPECT_EQ(statusVariable(c.json, variable), c.errors) << c.json;
        EXPECT_EQ(variable.label, QString::fromLatin1(c.label)) << c.json;
        // The type stays 0 in every case, including the one whose "String" is refused because of
        // its capital letter.
        EXPECT_EQ(variable.type, 0) << c.json;
    }
    IoMInstanceStatusVariable variable;
    const std::string longLabel = R"({"key": "k", "label": ")" + std::string(121, 'x') + "\"}";
    EXPECT_EQ(statusVariable(longLabel.c_str(), variable),
              QStringList{QStringLiteral("Label length is 121. Maximum label length is 120")});
    // The label that is too long is reported but stored uncut.
    EXPECT_EQ(variable.label.size(), 121);
}

TEST(IoMConfiguration, TheApiVersionDecidesWhichKeysAreRead)
{
    IoMConfiguration old;
    // At 1.0 the "properties" list supplies the instance properties. The icon, module properties
    // and status variables are passed over without an error.
    EXPECT_TRUE(parseConfig(v1, versionedKeys, old).isEmpty());
    ASSERT_EQ(old.instanceProperties.size(), 1u);
    EXPECT_EQ(old.instanceProperties[0].name, QStringLiteral("old"));
    EXPECT_TRUE(old.getIcon().isEmpty());
    EXPECT_TRUE(old.moduleProperties.empty());
    EXPECT_TRUE(old.instanceStatusVariables.empty());

    IoMConfiguration split;
    // From here on "instanceProperties" is read instead, so the stored name is "host". The icon
    // and module properties are now read too, the status variables not yet.
    EXPECT_TRUE(parseConfig(v2, versionedKeys, split).isEmpty());
    ASSERT_EQ(split.instanceProperties.size(), 1u);
    EXPECT_EQ(split.instanceProperties[0].name, QStringLiteral("host"));
    EXPECT_EQ(split.getIcon(), QStringLiteral("icon.png"));
    ASSERT_EQ(split.moduleProperties.size(), 1u);
    EXPECT_TRUE(split.instanceStatusVariables.empty());

    IoMConfiguration before22;
    // A number where a list belongs causes no error at 2.1, which shows that the key is not looked
    // at rather than read and dropped.
    const char* junk = R"({"instanceStatusVariables": 17})";
    EXPECT_TRUE(parseConfig(v21, junk, before22).isEmpty());
    IoMConfiguration latest;
    EXPECT_TRUE(parseConfig(v28, versionedKeys, latest).isEmpty());
    ASSERT_EQ(latest.instanceStatusVariables.size(), 1u);
    EXPECT_EQ(latest.instanceStatusVariables[0].label, QStringLiteral("temp1"));
}

TEST(IoMConfiguration, EveryTemplateListIsPresentAfterAParse)
{
    IoMConfiguration configuration;
    EXPECT_TRUE(parseConfig(v28, R"({"shortName": "W"})", configuration).isEmpty());
    // The map has an entry for each of its three template kinds even when the JSON names none, so
    // callers find an empty list instead of a missing one. In these tests 16 holds triggers, 17
    // conditions and 18 actions.
    EXPECT_EQ(configuration.getTemplates().size(), 3u);
    EXPECT_EQ(configuration.getTemplates().count(16), 1u);
    EXPECT_TRUE(configuration.templatesFor(16).empty());
}

TEST(IoMConfiguration, StatusVariableListLimitsAndDuplicates)
{
    QJsonArray fifty;
    // Keys k0 to k49 give exactly the 50 entries allowed, all different so that no duplicate
    // message gets in the way.
    for (int i = 0; i < 50; ++i)
        fifty.append(QJsonObject{{QStringLiteral("key"), QStringLiteral("k%1").arg(i)}});
    IoMConfiguration configuration;
    EXPECT_TRUE(
        parseConfig(v28, QJsonObject{{QStringLiteral("instanceStatusVariables"), fifty}}, configuration).isEmpty());
    EXPECT_EQ(configuration.instanceStatusVariables.size(), 50u);
    fifty.append(QJsonObject{{QStringLiteral("key"), QStringLiteral("extra")}});
    EXPECT_EQ(parseConfig(v28, QJsonObject{{QStringLiteral("instanceStatusVariables"), fifty}}, configuration),
              QStringList{QStringLiteral("config.json: instanceStatusVariables has 51 entries. The maximum is 50")});
    // The same configuration held 50 entries from the parse before. An oversized list leaves it
    // empty: neither the old entries nor the first 50 new ones remain.
    EXPECT_TRUE(configuration.instanceStatusVariables.empty());

    // Entries are numbered from 1 in messages, and the number 4 in the middle keeps its place, so
    // the repeated entry is number 3. Key and label are checked separately and give one message
    // each.
    EXPECT_EQ(parseConfig(v28, R"({"instanceStatusVariables": [{"key": "a", "label": "A"}, 4,
                                   {"key": "a", "label": "A"}]})",
                          configuration),
              (QStringList{QStringLiteral("config.json: Instance Status Variable 2: This must be an object"),
                           QStringLiteral("config.json: Instance Status Variable 3: The key a is used by other status "
                                          "variables"),
                           QStringLiteral("config.json: Instance Status Variable 3: The label A is used by other "
                                          "status variables")}));
    // Two of the three entries are stored, so an error in the list does not discard the rest.
    EXPECT_EQ(configuration.instanceStatusVariables.size(), 2u);
}

TEST(IoMConfiguration, BadConfigurationsGiveTheirExactMessages)
{
    struct Case
    {
        const char* json;
        // The complete list in order; an empty list means the JSON must be accepted.
        QStringList errors;
    };
    // Messages carry the path to the fault, such as "Condition 1: Property 1: Editor:", with
    // positions counted from 1. Names and aliases share one set within a kind, so the alias "Open"
    // clashes with the action "Open", yet a trigger and a condition may both be "Motion". A faulty
    // entry still claims its name: property "a" lacks its editor, and the alias "a" after it is
    // refused all the same. The value 1e10 is refused because a 32-bit integer ends at 2147483647.
    const Case cases[] = {
        {R"({"shortName": 5})", {QStringLiteral("config.json: Key \"shortName\" requires a value of type String")}},
        {R"({"triggersCanMatchAnyInstance": "yes"})",
         {QStringLiteral("config.json: Key \"triggersCanMatchAnyInstance\" requires a value of type Bool")}},
        {R"({"icon": "../icon.png"})",
         {QStringLiteral("config.json: Key \"icon\" must name a file inside the IO module directory")}},
        {R"({"triggers": [{"name": "Motion", "aka": ["Motion"]}]})",
         {QStringLiteral("config.json: Trigger 1: aka 1: This cannot be the same as the name")}},
        {R"({"actions": [{"name": "Open"}, {"name": "Shut", "aka": ["Open"]}]})",
         {QStringLiteral("config.json: Action 2: The name Open is used by other Action templates")}},
        {R"({"triggers": [{"name": "Motion"}], "conditions": [{"name": "Motion"}]})", {}},
        {R"({"triggers": [3, {"name": "T", "aka": ["a", 7, "a"]}]})",
         {QStringLiteral("config.json: Trigger 1: This must be an object"),
          QStringLiteral("config.json: Trigger 2: aka 2: This must be a string"),
          QStringLiteral("config.json: Trigger 2: aka 3: This alias is already used")}},
        {R"({"actions": [{}]})", {QStringLiteral("config.json: Action 1: JSON document is empty")}},
        {R"({"triggers": [{"name": "T", "rate-limit": "1"}]})",
         {QStringLiteral("config.json: Trigger 1: Key \"rate-limit\" requires a value of type Bool")}},
        {R"({"triggers": [{"name": "T", "icon": "/abs.png"}]})",
         {QStringLiteral("config.json: Trigger 1: Key \"icon\" must name a file inside the IO module directory")}},
        {R"({"instanceProperties": [5, {"name": "a", "type": "int"}, {"name": "b", "aka": ["a"], "type": "serial"}]})",
         {QStringLiteral("config.json: Instance Property 1: This must be an object with a name, a type, and an "
                         "editor object"),
          QStringLiteral("config.json: Instance Property 2: Key \"editor\" must be specified"),
          QStringLiteral("config.json: Instance Property 3: The name a is already used by another property")}},
        {R"({"moduleProperties": [{"name": "s", "type": "serial", "editor": {"type": "toggle"}},
                                  {"name": "u", "type": "universeKey"}, {"name": "x", "type": "float"}]})",
         {QStringLiteral("config.json: Module Property 1: Editor must not be specified for a resource type"),
          QStringLiteral("config.json: Module Property 3: type must be one of: int, string, double, bool, ipAddress, "
                         "serial, digitalIn, digitalOut, analogIn, universeKey")}},
        {R"({"instanceProperties": [{"name": "e", "type": "int", "editor": {"type": "slider"}}]})",
         {QStringLiteral("config.json: Instance Property 1: Editor: type must be one of: dropdown, spinbox, "
                         "doubleSpinbox, ipAddress, toggle, lineEdit, multidropdown")}},
        {R"({"conditions": [{"name": "C", "properties": [{"name": "p", "type": "int",
              "editor": {"type": "spinbox", "max": 1e10}}]}]})",
         {QStringLiteral("config.json: Condition 1: Property 1: Editor: Key \"max\" must be a 32-bit integer")}},
    };
    for (const Case& c : cases) {
        // A fresh configuration per case, so nothing stored by one can affect the next.
        IoMConfiguration configuration;
        EXPECT_EQ(parseConfig(v28, c.json, configuration), c.errors) << c.json;
    }
}

TEST(IoMConfiguration, TemplatesKeepWhatTheyRead)
{
    IoMConfiguration configuration;
    // The returned messages are ignored on purpose: the alias equal to its own name and the empty
    // action are both faults, and the test looks at what is kept in spite of them.
    parseConfig(v28, R"({"triggers": [{"name": "T", "aka": ["T", "U"], "rate-limit": true, "icon": "t.png",
                            "properties": [{"name": "p", "type": "serial", "variablesEnabled": false}]}],
                         "conditions": [{"name": "C", "rate-limit": true,
                            "properties": [{"name": "q", "type": "serial"}]}],
                         "actions": [{}, {"name": "A", "properties": [{"name": "r", "type": "serial",
                            "variablesEnabled": false}]}],
                         "moduleProperties": [{"name": "u", "type": "universeKey"}]})",
                configuration);
    const auto& trigger = configuration.templatesFor(16).at(0);
    // The alias "T" repeats the template's name and is dropped; "U" stays.
    EXPECT_EQ(trigger.aka, QStringList{QStringLiteral("U")});
    EXPECT_TRUE(trigger.rateLimit);
    EXPECT_EQ(trigger.getIcon(), QStringLiteral("t.png"));
    EXPECT_EQ(trigger.type, 0);
    EXPECT_FALSE(trigger.properties.at(0).variablesEnabled);
    const auto& condition = configuration.templatesFor(17).at(0);
    // The JSON sets "rate-limit" for the condition as well, but the value is not taken over there
    // as it is for the trigger.
    EXPECT_FALSE(condition.rateLimit);
    // Property "q" does not mention variablesEnabled, so this is the default; "p" and "r" switch
    // it off explicitly.
    EXPECT_TRUE(condition.properties.at(0).variablesEnabled);
    // The empty action is kept as a blank template, so "A" stays at index 1, matching its place in
    // the JSON.
    ASSERT_EQ(configuration.templatesFor(18).size(), 2u);
    EXPECT_EQ(configuration.templatesFor(18)[0].type, 2);
    EXPECT_TRUE(configuration.templatesFor(18)[0].name.isEmpty());
    EXPECT_FALSE(configuration.templatesFor(18)[1].properties.at(0).variablesEnabled);
    EXPECT_EQ(configuration.moduleProperties.at(0).type, IoMPropertyTemplate::UniverseKey);

    IoMConfiguration older;
    EXPECT_EQ(
        parseConfig(SoftwareVersion(2, 6, 0), R"({"moduleProperties": [{"name": "u", "type": "universeKey"}]})", older),
        QStringList{QStringLiteral("config.json: Module Property 1: UniverseKey requires API version 2.7 or newer")});
    // The version error does not remove the property: it is stored with its type although 2.6 is
    // too old for it.
    EXPECT_EQ(older.moduleProperties.at(0).type, IoMPropertyTemplate::UniverseKey);
}

} // namespace ConfigurationParserTestFile
