/*
 * Feeds small JSON editor definitions to IoMPropertyEditorTemplateParser and checks two results
 * together: the exact list of messages, and the parameters left in the editor record. Most tests
 * loop over a table and give each row a fresh record, so nothing carries over between rows. The
 * record is read through getParamsAs with the params type that belongs to the JSON "type". The
 * final test leaves the parser out and calls the bounded regex matcher directly.
 */
#include "io_modules/packages/iom_bounded_regex.h"
#include "io_modules/packages/iom_property_template_parser.h"
#include "json_test_support.h"

#include <gtest/gtest.h>

#include <chrono>

namespace EditorParamsTestFile {

// Builds a new parser on each call, so only the editor record can carry state from one call to the
// next. The text must be valid JSON, because IoMTest::object fails the running test on a syntax
// error. Tests that depend on the API version pass their own; the others run as 2.8.0.
QStringList parseEditor(std::uint8_t propertyType, const char* json, IoMPropertyEditorTemplate& editor,
                        const SoftwareVersion& api = SoftwareVersion(2, 8, 0))
{
    IoMPropertyEditorTemplateParser parser(propertyType, api);
    return IoMTest::parse(parser, json, editor);
}

TEST(IoMEditorParams, DropdownItemsAreCheckedAgainstThePropertyType)
{
    struct Case
    {
        std::uint8_t propertyType;
        const char* json;
        // Compared as a whole list, so wording, number and order of the messages all matter.
        QStringList errors;
        std::size_t items;
    };
    const Case cases[] = {
        {IoMPropertyTemplate::Int,
         R"({"type": "dropdown", "items": [{"text": "A", "value": 1}, {"text": "B", "value": 2.5}]})",
         {QStringLiteral("Item 2: Key \"value\" must be a 32-bit integer")},
         2},
        {IoMPropertyTemplate::String,
         R"({"type": "dropdown", "items": [{"text": "A", "value": "a"}, {"text": "A", "value": "b"}]})",
         {QStringLiteral("Item 2: This item name is already used")},
         2},
        {IoMPropertyTemplate::String,
         R"({"type": "dropdown", "items": [4, {"text": "A"}], "default": 2})",
         {QStringLiteral("Item 1: This must be an object with a \"text\" key, and a value matching the type "
                         "specified by the property"),
          QStringLiteral("Item 2: Value is of type ; String expected")},
         0},
        {IoMPropertyTemplate::Double,
         R"({"type": "dropdown", "items": [{"text": "A", "value": "1"}]})",
         {QStringLiteral("Item 1: Key \"value\" requires a value of type Number"),
          QStringLiteral("Item 1: Value is of type Null; Number expected")},
         0},
        {IoMPropertyTemplate::Serial,
         R"({"type": "dropdown", "items": [{"text": "A", "value": 1}]})",
         {QStringLiteral("Item 1: Key \"value\" requires a value of type "),
          QStringLiteral("Item 1: Cannot check value is of the correct type as no type has been defined for this "
                         "property")},
         0},
        {IoMPropertyTemplate::Bool,
         R"({"type": "dropdown", "items": [{"text": "A", "value": true}], "default": 0})",
         {QStringLiteral("The default must be no less than 1 and no greater than the number of items")},
         1},
        {IoMPropertyTemplate::IpAddress,
         R"({"type": "dropdown", "items": [{"text": "A", "value": "300.1.1.1"}]})",
         {QStringLiteral("Item 1: Key \"value\" is not a valid IP address")},
         1},
    };
    for (const Case& c : cases) {
        IoMPropertyEditorTemplate editor;
        EXPECT_EQ(parseEditor(c.propertyType, c.json, editor), c.errors) << c.json;
        const auto* params = editor.getParamsAs<IoMDropdownParams>();
        // Stops the test when the record holds other params, since the next line dereferences the
        // pointer.
        ASSERT_NE(params, nullptr);
        EXPECT_EQ(params->items.size(), c.items) << c.json;
    }

    // Parses the Int row once more with a default, now looking at the stored values instead of the
    // messages.
    IoMPropertyEditorTemplate editor;
    parseEditor(IoMPropertyTemplate::Int,
                R"({"type": "dropdown", "items": [{"text": "A", "value": 1}, {"text": "B", "value": 2.5}],
                    "default": 2})",
                editor);
    const auto* params = editor.getParamsAs<IoMDropdownParams>();
    EXPECT_EQ(params->items[0].value, QVariant(1));
    // The refused 2.5 becomes a null value rather than removing item B, so the items keep their
    // positions and a default of 2 still points at B.
    EXPECT_TRUE(params->items[1].value.isNull());
    // The JSON counts items from 1 and the record from 0, so 2 is stored as 1. This is also why a
    // default of 0 is out of range in the table above.
    EXPECT_EQ(params->defaultIndex, 1);
}

TEST(IoMEditorParams, MultipleDropdownDefaults)
{
    struct Case
    {
        // Raw JSON, pasted in as the value of the "default" key.
        const char* defaults;
        QStringList errors;
        const char* bits; // item 1 first
    };
    // All rows use three items. In "[1, 5, 2]" item 1 is set, 5 is out of range, and the 2 after
    // it is not applied, which leaves "100". "[1, 2, 3, 2]" has four defaults for three items: the
    // first three are set and one message reports the surplus.
    const Case cases[] = {
        {"[1, 3]", {}, "101"},
        {"[1, 5, 2]",
         {QStringLiteral("Defaults must be no less than 1 and no greater than the number of items")},
         "100"},
        {"[1, 2, 3, 2]", {QStringLiteral("Number of defaults must be no greater than the number of items")}, "111"},
        {"[1.5]", {QStringLiteral("Key \"default\" must be a 32-bit integer")}, "000"},
    };
    for (const Case& c : cases) {
        const std::string json = R"({"type": "multidropdown", "items": [{"text": "A", "value": "a"},
            {"text": "B", "value": "b"}, {"text": "C", "value": "c"}], "default": )"
                                 + std::string(c.defaults) + "}";
        IoMPropertyEditorTemplate editor;
        EXPECT_EQ(parseEditor(IoMPropertyTemplate::String, json.c_str(), editor), c.errors) << c.defaults;
        const auto* params = editor.getParamsAs<IoMMultipleDropdownParams>();
        ASSERT_NE(params, nullptr);
        std::string bits;
        // Writes one character for each bit, so the comparison also proves that the selection has
        // as many bits as there are items, even when none is set.
        for (std::size_t i = 0; i < params->defaultSelection.size(); ++i)
            bits += params->defaultSelection.test(i) ? '1' : '0';
        EXPECT_EQ(bits, c.bits) << c.defaults;
        EXPECT_FALSE(params->allowAny);
    }
    // With no items and no default the selection has no bits at all, and allow_any is read
    // independently of that.
    IoMPropertyEditorTemplate editor;
    parseEditor(IoMPropertyTemplate::String, R"({"type": "multidropdown", "items": [], "allow_any": true})", editor);
    EXPECT_TRUE(editor.getParamsAs<IoMMultipleDropdownParams>()->defaultSelection.empty());
    EXPECT_TRUE(editor.getParamsAs<IoMMultipleDropdownParams>()->allowAny);
}

TEST(IoMEditorParams, SpinboxKeysFollowTheApiVersion)
{
    // One text serves every version. The value of "max" lies above 2147483647, so it is refused in
    // each row, while the other keys show which versions read them.
    const char* json = R"({"type": "spinbox", "min": -5, "max": 1e10, "specialValueText": "off", "base": 256})";
    struct Case
    {
        SoftwareVersion api;
        const char* special;
        int base;
    };
    // A beta of 2.1.0 sorts before 2.1.0 itself, so it does not yet read specialValueText. The
    // "base" key has no effect in the rows up to 2.1.0, which keep 10, and does have one at 2.4.0.
    const Case cases[] = {{SoftwareVersion(2, 0, 0), "", 10},
                          {SoftwareVersion(2, 1, 0, SoftwareVersion::Beta, 1), "", 10},
                          {SoftwareVersion(2, 1, 0), "off", 10},
                          {SoftwareVersion(2, 4, 0), "off", 0}};
    for (const Case& c : cases) {
        IoMPropertyEditorTemplate editor;
        // The message about "max" is the only one in every row, so a key that the version does not
        // read is passed over silently.
        EXPECT_EQ(parseEditor(IoMPropertyTemplate::Int, json, editor, c.api),
                  QStringList{QStringLiteral("Key \"max\" must be a 32-bit integer")});
        const auto* params = editor.getParamsAs<IoMSpinboxParams>();
        EXPECT_EQ(params->min, -5);
        // The refused 1e10 is not clamped or stored; the field holds 255 instead.
        EXPECT_EQ(params->max, 255);
        EXPECT_EQ(params->specialValueText, QString::fromLatin1(c.special));
        EXPECT_EQ(params->base, c.base);
    }
    // The same record takes a spinbox and then a double spinbox, so the second parse has to
    // replace the params of the first. Messages are ignored here and only the stored values count.
    IoMPropertyEditorTemplate editor;
    parseEditor(IoMPropertyTemplate::Int, R"({"type": "spinbox", "base": 16})", editor);
    EXPECT_EQ(editor.getParamsAs<IoMSpinboxParams>()->base, 16);
    parseEditor(IoMPropertyTemplate::Double, R"({"type": "doubleSpinbox", "max": 2.5, "decimals": 1.5})", editor);
    EXPECT_EQ(editor.getParamsAs<IoMDoubleSpinboxParams>()->max, 2.5);
    EXPECT_EQ(editor.getParamsAs<IoMDoubleSpinboxParams>()->decimals, 2);
}

TEST(IoMEditorParams, LineEditDefaultsPassTheValidator)
{
    struct Case
    {
        const char* json;
        QStringList errors;
        const char* validator;
        const char* defaultValue;
    };
    // "12a" and "a12" each contain a match for [0-9]+, yet both fail, because the validator must
    // cover the whole default. A pattern that does not compile is not stored, and the default is
    // then kept without a check. When matching hits its limit, neither the pattern nor the default
    // is kept.
    const Case cases[] = {
        {R"({"type": "lineEdit", "validator": "[0-9]+", "default": "12"})", {}, "[0-9]+", "12"},
        {R"({"type": "lineEdit", "validator": "[0-9]+", "default": "12a"})",
         {QStringLiteral("The default value does not pass the validator")},
         "[0-9]+",
         ""},
        {R"({"type": "lineEdit", "validator": "[0-9]+", "default": "a12"})",
         {QStringLiteral("The default value does not pass the validator")},
         "[0-9]+",
         ""},
        {R"({"type": "lineEdit", "validator": "(", "default": "anything"})",
         {QStringLiteral("Value for key \"validator\" is not a valid regex: missing closing parenthesis")},
         "",
         "anything"},
        {R"({"type": "lineEdit", "validator": "(a+)+$", "default": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab"})",
         {QStringLiteral("Value for key \"validator\" is not a valid regex: matching ran into its limit")},
         "",
         ""},
    };
    for (const Case& c : cases) {
        IoMPropertyEditorTemplate editor;
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(parseEditor(IoMPropertyTemplate::String, c.json, editor), c.errors) << c.json;
        // Nested repeats such as (a+)+ can make a backtracking matcher try exponentially many
        // splits before it gives up on the final "b". The time bound shows that the match limit
        // ends this early. A steady clock is used because changes to the system time do not affect
        // it.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.json;
        const auto* params = editor.getParamsAs<IoMLineEditParams>();
        EXPECT_EQ(params->validator, QString::fromLatin1(c.validator)) << c.json;
        EXPECT_EQ(params->defaultValue, QString::fromLatin1(c.defaultValue)) << c.json;
    }
}

TEST(IoMEditorParams, IpAddressAndToggleDefaults)
{
    IoMPropertyEditorTemplate editor;
    EXPECT_EQ(parseEditor(IoMPropertyTemplate::IpAddress, R"({"type": "ipAddress", "default": "300.1.1.1"})", editor),
              QStringList{QStringLiteral("Key \"default\" is not a valid IP address")});
    // The refused address is not kept: the default stays a null string.
    EXPECT_TRUE(editor.getParamsAs<IoMIpAddressParams>()->defaultValue.isNull());
    EXPECT_TRUE(parseEditor(IoMPropertyTemplate::Bool, R"({"type": "toggle", "default": true})", editor).isEmpty());
    EXPECT_TRUE(editor.getParamsAs<IoMToggleParams>()->defaultValue);
}

TEST(IoMBoundedRegex, AnchorsAtBothEnds)
{
    // The first alternative matches only "a", so the matcher has to go on to "ab" to cover the
    // whole text. Taking the first match found and comparing its length would give the wrong
    // answer.
    EXPECT_EQ(IoM::matchWholeBounded(QStringLiteral("a|ab"), QStringLiteral("ab")), IoM::BoundedMatch::Match);
    // "b" occurs in the text, but not from its start.
    EXPECT_EQ(IoM::matchWholeBounded(QStringLiteral("b"), QStringLiteral("ab")), IoM::BoundedMatch::NoMatch);
    EXPECT_EQ(IoM::matchWholeBounded(QStringLiteral("x{2}"), QStringLiteral("xx")), IoM::BoundedMatch::Match);
}

} // namespace EditorParamsTestFile
