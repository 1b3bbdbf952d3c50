/*
 * Checks the fixture library parser by feeding it small texts and comparing the returned error, or
 * the model it built, with exact expected values. The helpers assemble a valid text from a fixed
 * head, a replaceable header and a body, so a test spells out just the lines it is about. Their
 * line layout matters, because several tests expect an error at a given line number. Lookups into
 * a parsed model return references and pointers, so the parse result has to stay in scope while
 * they are used. The later tests turn to cut, oversized and binary input, to agreement between the
 * two ways of handing in a text, and to the scaling of levels to DMX values.
 */
#include "model/programming/param_range.h"
#include "parser_test_support.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <vector>

using ParserTest::functions;
using ParserTest::parse;

namespace FixtureLibraryParserTestFile {

// A valid model around one element body.
QByteArray model(const QByteArray& body, const QByteArray& header = "class = led\n")
{
    return "fixture = Test\nmanuid = 5\nmodelid = 7\nmodeid = 1\n" + header + "patchgroup = fixture\n" + body;
}

QByteArray parameter(const char* function, const char* type = "ltp8bit")
{
    return QByteArray("parameter = ") + function + "\ntype = " + type + "\nrange = 0, 255, %\n";
}

// Needs a result with at least one element, so check the error first. Despite the name it does not
// check that there are no further elements.
const FixtureModelElement& onlyElement(const FixtureLibraryParser::ParseResult& result)
{
    return result.model.getElements().at(0);
}

// Gives null when the element lacks the function, which some tests use to prove absence. The name
// is turned into the numeric id that keys the parameter map, so it must be spelled as in the
// function list. The pointer leads into the element's own map and is valid no longer than that
// element.
const Parameter* param(const FixtureModelElement& element, const char* function)
{
    const auto found = element.parameters.find(static_cast<std::uint32_t>(functions().of(QString::fromLatin1(function))));
    return found == element.parameters.end() ? nullptr : &found->second;
}

struct ErrorCase
{
    const char* text;
    // The whole message, line number included, since the comparison is for equality.
    const char* error;
};

TEST(FixtureLibraryParser, LineErrorsNameThePhysicalLine)
{
    // Several cases sit just past a limit. Dimensions are compared in tenths, so 3.9 becomes 39
    // and misses the minimum of 40, while 1025 becomes 10250 and passes the maximum of 10240. Hue
    // parameters are counted over the whole text: 4 and then 7 make 11 and fail just as a single
    // 11 does. The value 4294967295 is the largest 32-bit number and must be refused too, not wrap
    // round to a small sum. Keywords and class names are case-sensitive, as "Fixture" and "Led"
    // show.
    const ErrorCase cases[] = {
        {"// comment\n\nmodelid = 1024\n", "Line 3: modelid keyword found before fixture keyword"},
        {"// c\n\nfixture = A\nmodelid = 1024\n", "Line 4: Model id is greater than allowed maximum (1023)"},
        {"version = 5\n", "Line 1: Unsupported syntax version: 5"},
        {"version = -1\n", "Line 1: Unsupported syntax version: -1"},
        {"Fixture = A\n", "Unrecognised keyword at line 1"},
        {"fixture = A\nstandard = x\n", "Unrecognised keyword at line 2"},
        {"fixture = A\npatchdirection = x\n", "Unrecognised keyword at line 2"},
        {"fixture = A\njust words\n", "Unrecognised keyword at line 2"},
        {"fixture = A\n= 4\n", "Unrecognised keyword at line 2"},
        {"fixture = A\nfixture = B\n", "Line 2: Duplicate fixture keyword found"},
        {"fixture = A\nmodeid = 64\n", "Line 2: Mode id is greater than allowed maximum (63)"},
        {"fixture = A\nrdmmodelid = 5\n", "Line 2: Unexpected rdmmodelid"},
        {"fixture = A\nrdmkey = 1,2\n", "Line 2: Badly formed rdmkey"},
        {"fixture = A\nclass = Led\n", "Line 2: Invalid model class"},
        {"fixture = A\npatchgroup = fixture\npatchgroup = fixture\n", "Line 3: Invalid patch group"},
        {"fixture = A\npatchmap = 1,2\n", "Line 2: patchmap keyword found before patchgroup keyword"},
        {"fixture = A\npatchgroup = fixture\npatchmap = 1\n", "Line 3: Badly formed patchmap"},
        {"fixture = A\npatchgroup = fixture\npatchmap = 1,2 \\\n", "Line 3: Badly formed patchmap"},
        {"fixture = A\npatchgroup = fixture\npatchmap = 1,2\\\n5\n", "Line 4: Badly formed patchmap"},
        {"fixture = A\ndimensions = 3.9x10\n", "Line 2: X dimension should be between 40 and 10240"},
        {"fixture = A\ndimensions = 10x1025\n", "Line 2: Y dimension should be between 40 and 10240"},
        {"fixture = A\ndimensions = 99999999999999x10\n", "Line 2: X dimension should be between 40 and 10240"},
        {"fixture = A\ngeometry = (1;2)\n", "Line 2: Badly formed geometry"},
        {"fixture = A\nwhite_mode = bright\n", "Line 2: Invalid white_mode \"bright\""},
        {"crossfade = fade\n", "Line 1: Invalid crossfade type"},
        {"type = ltp32bit\n", "Line 1: Invalid parameter type"},
        {"range = 1\n", "Line 1: Invalid parameter range"},
        {"range = 1, 2, x, LEFT\n", "Line 1: Invalid parameter range"},
        {"fixture = A\npatchgroup = fixture\nparameter = Nope\n", "Line 3: Nope is not a recognised function name"},
        {"fixture = A\npatchgroup = fixture\nparameter = Iris\ndeflection = 10\n",
         "Line 4: deflection keyword is not allowed in function Iris"},
        {"fixture = A\npatchgroup = fixture\nparameter = Iris\noffset = 10\n",
         "Line 4: offset keyword is not allowed in function Iris"},
        {"fixture = A\nhidden = 1\n", "Line 2: hidden keyword found before element keyword"},
        {"fixture = A\npatchgroup = fixture\nhueparams = 11\n", "Line 3: too many hueparams found"},
        {"fixture = A\npatchgroup = fixture\nhueparams = 0\n", "Line 3: invalid number of hueparams"},
        {"fixture = A\npatchgroup = fixture\nhueparams = ,,\n", "Line 3: invalid hueparams argument"},
        {"fixture = A\npatchgroup = fixture\nhueparams = 4\nhueparams = 7\n", "Line 4: too many hueparams found"},
        {"fixture = A\npatchgroup = fixture\nhueparams = 4294967295\n", "Line 3: too many hueparams found"},
        {"fixture = A\nelement = e\nhuetable = 1,2\n", "Line 3: huetable keyword without hueparams keyword"},
        {"fixture = A\nelement = e\nhuewhite = 1,2\n", "Line 3: huetable keyword without hueparams keyword"},
        {"fixture = A\npatchgroup = fixture\nhueparams = 2\nhuetable = 1,2,3\n", "Line 4: Incorrect hue channel count"},
        {"fixture = A\npatchgroup = fixture\nhueparams = 2\nhuewhite = 1\n", "Line 4: Badly formed huewhite"},
        {"fixture = A\npatchgroup = fixture\nparameter = Iris\nparameter = Gobo\n", "Invalid parameter type"},
        {"fixture = A\npatchgroup = fixture\nduplicate = Iris\n", "No parameter 'Iris' to duplicate"},
        {"fixture = A\naliasid = nonsense\n", "Line 2: Invalid Alias ID"},
        {"fixture = A\naliasid = fmk:3/4/5\n", "Line 2: Alias is based on a fixture that is not present"},
    };
    for (const ErrorCase& c : cases) {
        // Prints the input with a failure; without it a mismatch would not tell which row of the
        // table it came from.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse(c.text).error, QString::fromUtf8(c.error));
    }
}

TEST(FixtureLibraryParser, AcceptedLinesChangeOnlyWhatTheyName)
{
    // The name line replaces "Test" from the fixture line, and its value ends at the double slash,
    // leaving "A". The count line is accepted without an error, and the key still comes from the
    // three id lines of the head.
    const auto result = parse(model(parameter("Iris"), "class = led\nversion = 4\nname = A//B\ncount = 3\n"));
    ASSERT_EQ(result.error, QString());
    EXPECT_EQ(result.model.getSpec().name, QStringLiteral("A"));
    EXPECT_EQ(result.model.getSpec().key, FixtureModelKey(5, 7, 1));
    EXPECT_EQ(parse(model(parameter("Iris"), "fixture = Old (Legacy)\n")).error,
              QStringLiteral("Line 5: Duplicate fixture keyword found"));
    // The part in parentheses is dropped from the name together with the space before it.
    EXPECT_EQ(parse("fixture = Old (Legacy)\n").model.getSpec().name, QStringLiteral("Old"));
}

// An empty error alone does not mean that a model was found: a caller must look at fixtureSeen or
// at the key's validity as well. The version and uuid lines are accepted without a fixture line,
// unlike modelid, which is an error there.
TEST(FixtureLibraryParser, TextWithoutFixtureLineKeepsTheInvalidKey)
{
    const auto result = parse("version = 4\nuuid = {00000000-0000-0000-0000-000000000001}\n");
    EXPECT_EQ(result.error, QString());
    EXPECT_FALSE(result.fixtureSeen);
    EXPECT_FALSE(result.model.getSpec().key.isValid());
}

// Sizes are kept as whole tenths, so 4 is stored as 40 and 10.05 as 100, with the second decimal
// dropped. A width with two decimals does not match the expected form, and then the line has no
// effect: 3.95 raises no error although 3.9 does. The size used without a dimensions line depends
// on the class, 600 wide for a spot.
TEST(FixtureLibraryParser, DimensionsStoreTenthsAndIgnoreWhatDoesNotMatch)
{
    auto dims = [](const char* value) {
        return parse(model(parameter("Iris"), QByteArray("class = led\ndimensions = ") + value + "\n"));
    };
    const auto exact = dims("4x10.05");
    ASSERT_EQ(exact.error, QString());
    EXPECT_EQ(exact.model.getSpec().elementWidth, 40);
    EXPECT_EQ(exact.model.getSpec().elementHeight, 100);
    const auto ignored = dims("3.95x10");
    ASSERT_EQ(ignored.error, QString());
    EXPECT_EQ(ignored.model.getSpec().elementWidth, 10240);
    const auto spot = parse(model(parameter("Iris"), "class = spot\n"));
    ASSERT_EQ(spot.error, QString());
    EXPECT_EQ(spot.model.getSpec().elementWidth, 600);
}

// An element line closes the open element only if that element already has parameters; otherwise
// it just gives it a new name. This keeps empty elements out of the model.
TEST(FixtureLibraryParser, ElementLineRightAfterAnotherRenamesTheOpenElement)
{
    const auto result = parse(model("element = First\nelement = Second\n" + parameter("Iris")));
    ASSERT_EQ(result.error, QString());
    ASSERT_EQ(result.model.getElements().size(), 1u);
    EXPECT_EQ(onlyElement(result).name, QStringLiteral("Second"));

    const auto two = parse(model("element = First\n" + parameter("Iris") + "element = Second\n" + parameter("Gobo")));
    ASSERT_EQ(two.error, QString());
    ASSERT_EQ(two.model.getElements().size(), 2u);
    // Offsets start again for the new element: Gobo is at 0, not at 1 behind the Iris of the first
    // element.
    EXPECT_EQ(two.model.getElements()[1].parameters.begin()->second.patchOffset, 0);
}

// The 16-bit Iris takes channels 0 and 1, so its copy lands on 2 and 3. Each entry pairs the added
// channel with the one it repeats, high and low byte separately: 2 with 0 and 3 with 1. The patch
// point must count the copies as well, hence 4 channels.
TEST(FixtureLibraryParser, DuplicateOfSixteenBitParameterAddsTwoChannels)
{
    const auto result = parse(model(parameter("Iris", "ltp16bit") + "duplicate = Iris\n"));
    ASSERT_EQ(result.error, QString());
    const FixtureModelElement& element = onlyElement(result);
    ASSERT_EQ(element.duplicateChannels.size(), 2u);
    EXPECT_EQ(element.duplicateChannels[0], (DuplicateChanInfo{2, 0}));
    EXPECT_EQ(element.duplicateChannels[1], (DuplicateChanInfo{3, 1}));
    EXPECT_EQ(element.patchPoints.back().channelCount, 4);
}

// A comment line and a blank line inside a continued map are passed over without ending it.
// Numbers are written from 1 and stored from 0. The second patchmap is laid over the first: its
// two empty fields leave entries 0 and 1 alone, the 9 turns entry 2 into 8, and the entries after
// it keep their old values.
TEST(FixtureLibraryParser, PatchMapContinuationsAndOverlay)
{
    const QByteArray body = "element = e\n" + parameter("Iris") + "elementcount = 6\n"
                            + "patchmap = 1,2\\\n3,4\\\n// skipped\n\n5,6\npatchmap = ,,9\n";
    const auto result = parse(model(body));
    const auto& lookup = result.model.getPatchMapEntries();
    ASSERT_EQ(lookup.size(), 6u);
    EXPECT_EQ(lookup[0].order, 0);
    EXPECT_EQ(lookup[1].order, 1);
    EXPECT_EQ(lookup[2].order, 8);
    EXPECT_EQ(lookup[5].order, 5);
}

// A range written from high to low is stored with low and high in ascending order, and the
// Inverted flag keeps the direction: 200, 100 becomes 100 to 200. A "%" name is a marker for a
// proportional range and leaves the name empty. The generator version is packed with the major
// number in the high byte and the minor in the low byte, so 2.5 gives 0x0205.
TEST(FixtureLibraryParser, RangesAndGenerator)
{
    const auto result = parse(model("parameter = Gobo\ntype = ltp8bit\nrange = 200, 100, Gobo 1\nrange = 0, 255, %\n"
                                    "range = 1, 2, Mid, CENTRE\n",
                                    "class = led\ngenerator = v2.5\n"));
    ASSERT_EQ(result.error, QString());
    const auto& ranges = param(onlyElement(result), "Gobo")->ranges;
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].low, 100);
    EXPECT_EQ(ranges[0].high, 200);
    EXPECT_EQ(ranges[0].flags, ParamRange::Inverted);
    EXPECT_EQ(ranges[1].name, QString());
    EXPECT_EQ(ranges[1].flags, ParamRange::Proportional);
    EXPECT_EQ(ranges[2].flags, ParamRange::Centre);
    EXPECT_EQ(ranges[2].name, QStringLiteral("Mid"));
    EXPECT_EQ(result.model.getSpec().generatorVersion, 0x0205);
}

// The fields are read as hexadecimal, so 10 becomes 0x10. An rdmmodelid takes its manufacturer
// from the lookup, and the rdmmodeid after it completes that key; a model id with no mode id gets
// 0. The rdmkey line names its own manufacturer, and its last field 102 ends up as 2, as 0x102
// does when cut to its low byte.
TEST(FixtureLibraryParser, RdmKeysFromManufacturerAndLines)
{
    // The 5 must match the manuid that model() writes, or the lookup finds nothing and the
    // expected 0x1234 cannot appear.
    const FixtureLibraryTypes::Manufacturer maker{5, 0x1234, QStringLiteral("Maker")};
    QByteArray data = model(parameter("Iris"), "class = led\nrdmmodelid = 10\nrdmmodeid = 2\nrdmmodelid = 11\n"
                                               "rdmkey = ab,1,102\n");
    QBuffer buffer(&data);
    // The buffer reads from data without owning it, so data must outlive the parse, and the buffer
    // has to be open before the parser reads from it.
    buffer.open(QIODevice::ReadOnly);
    FixtureLibraryParser::ParseFixtureModelParams params{functions().list, functions().index};
    params.manufacturerLookup = [&](std::uint16_t id) { return id == 5 ? &maker : nullptr; };
    const auto result = FixtureLibraryParser::parseFixtureModel(&buffer, params);
    ASSERT_EQ(result.error, QString());
    const std::set<RdmKey> expected{{0x1234, 0x10, 2}, {0x1234, 0x11, 0}, {0xab, 1, 2}};
    EXPECT_EQ(result.model.getSpec().rdmKeys, expected);
}

// A plus sign after a name makes that hue channel 16 bits wide and is not part of the name. Red
// and Blue take one channel and Green two, which gives the 4 channels expected.
TEST(FixtureLibraryParser, HueParamsListAndTableSize)
{
    const auto list = parse(model("hueparams = Red, Green+, Blue\n"));
    ASSERT_EQ(list.model.getHueTables().size(), 3u);
    EXPECT_EQ(list.model.getHueTables()[1].name, QStringLiteral("Green"));
    EXPECT_EQ(list.model.getElements().empty() ? 0 : list.model.getElements()[0].patchPoints[0].channelCount, 4);

    // Builds a table with the given number of rows. The first row is part of the body, and the
    // loop adds the rest. The last row normally has no backslash, which ends the table; with extra
    // set it keeps the backslash and one more row follows. So (2048, true) makes 2049 rows.
    auto table = [](int rows, bool extra) {
        QByteArray text = model("hueparams = 2\nhuetable = 1,2\\\n");
        for (int i = 1; i < rows; ++i)
            text += i + 1 == rows && !extra ? "3,4\n" : "3,4\\\n";
        if (extra)
            text += "5,6\n";
        return parse(text).error;
    };
    // The table must have exactly 2048 rows: one fewer and one more give different messages.
    EXPECT_EQ(table(2047, false), QStringLiteral("Hue table is incorrect size"));
    EXPECT_EQ(table(2048, true), QStringLiteral("Hue table is too large"));
    EXPECT_EQ(table(2048, false), QString());
}

// An element with just an intensity still gets colour parameters, marked virtual because no
// channel was written for them. They take their width from the intensity but are LTP although it
// is HTP. The intensity's highlight is the full value of its type, 0xFFFF for 16 bits, even though
// parameter() writes a range that ends at 255.
TEST(FixtureLibraryParser, IntensityOnlyElementGetsVirtualCmy)
{
    for (const char* type : {"htp8bit", "htp16bit"}) {
        const auto result = parse(model(parameter("Intensity", type)));
        ASSERT_EQ(result.error, QString());
        const FixtureModelElement& element = onlyElement(result);
        const bool wide = QByteArray(type) == "htp16bit";
        for (const char* name : {"Cyan", "Magenta", "Yellow"}) {
            const Parameter* colour = param(element, name);
            ASSERT_NE(colour, nullptr) << name;
            EXPECT_TRUE(colour->isVirtual);
            EXPECT_EQ(colour->type, wide ? Parameter::Ltp16Bit : Parameter::Ltp8Bit);
        }
        EXPECT_EQ(param(element, "Intensity")->highlightValue, wide ? 0xFFFF : 0xFF);
    }
}

// Light-emitting colour channels are written as cyan, magenta and yellow
// whose ranges run from full down to 0: without a "default" line they rest
// (and highlight) where the range shows no colour, not at full colour.
TEST(FixtureLibraryParser, ColourChannelsRestWhereTheirRangeShowsNoColour)
{
    struct Case
    {
        // The first number of the range is the value for no colour, and so the expected resting
        // value when no default line follows.
        const char* ranges;
        // Added after the range of each of the three colours; empty when nothing overrides the
        // range.
        const char* extra;
        std::uint16_t rest;
        std::uint16_t highlight;
    };
    // A default line moves the highlight too, as the case with 0, 0 shows, while a highlight line
    // leaves the resting value at 255.
    for (const Case& c :
         {Case{"range = 255, 0, %\n", "", 255, 255}, Case{"range = 0, 255, %\n", "", 0, 0},
          Case{"range = 255, 0, %\n", "default = 0\n", 0, 0}, Case{"range = 255, 0, %\n", "highlight = 10\n", 255, 10},
          Case{"range = 65535, 0, %\n", "", 65535, 65535}}) {
        const QByteArray type = QByteArray(c.ranges).contains("65535") ? "ltp16bit" : "ltp8bit";
        QByteArray body = parameter("Intensity", "htp8bit");
        // The three colours have to be written together, since an element with only some of them
        // is refused.
        for (const char* name : {"Cyan", "Magenta", "Yellow"})
            body += QByteArray("parameter = ") + name + "\ntype = " + type + "\n" + c.ranges + c.extra;
        const auto result = parse(model(body));
        ASSERT_EQ(result.error, QString()) << c.ranges << c.extra;
        for (const char* name : {"Cyan", "Magenta", "Yellow"}) {
            const Parameter* colour = param(onlyElement(result), name);
            ASSERT_NE(colour, nullptr);
            EXPECT_EQ(colour->defaultValue, c.rest) << name << " " << c.ranges << c.extra;
            EXPECT_EQ(colour->highlightValue, c.highlight) << name << " " << c.ranges << c.extra;
        }
    }
}

// The dimmercurve line acts from where it stands: the intensity of A was written before it and
// keeps curve 0, while B's gets 7. Pan and Cyan stay at 0 because the curve is for intensity
// alone.
TEST(FixtureLibraryParser, DimmerCurveGoesToLaterIntensityParameters)
{
    const auto result = parse(model("element = A\n" + parameter("Intensity", "htp8bit") + "dimmercurve = squarelaw\n"
                                    + "element = B\n" + parameter("Intensity", "htp8bit") + parameter("Pan")
                                    + "element = C\n" + parameter("Cyan") + parameter("Magenta")
                                    + parameter("Yellow")));
    ASSERT_EQ(result.error, QString());
    const auto& elements = result.model.getElements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(result.model.getSpec().defaultDimmerCurve, 7);
    EXPECT_EQ(param(elements[0], "Intensity")->dimmerCurve, 0);
    EXPECT_EQ(param(elements[1], "Intensity")->dimmerCurve, 7);
    EXPECT_EQ(param(elements[1], "Pan")->dimmerCurve, 0);
    // A virtual intensity has no channel to shape.
    ASSERT_TRUE(param(elements[2], "Intensity")->isVirtual);
    EXPECT_EQ(param(elements[2], "Intensity")->dimmerCurve, 0);
    EXPECT_EQ(param(elements[2], "Cyan")->dimmerCurve, 0);
}

// With no other light source in the element, the white channel is the intensity. It is moved to
// that function, not copied, so White is gone, the HasWhite flag is unset, and the new Intensity
// is a real channel. The colours are then added as virtual ones, as for an element written with an
// intensity.
TEST(FixtureLibraryParser, WhiteOnlyElementEndsUnderIntensity)
{
    const auto result = parse(model(parameter("White", "htp8bit")));
    ASSERT_EQ(result.error, QString());
    const FixtureModelElement& element = onlyElement(result);
    EXPECT_EQ(param(element, "White"), nullptr);
    ASSERT_NE(param(element, "Intensity"), nullptr);
    EXPECT_FALSE(param(element, "Intensity")->isVirtual);
    EXPECT_TRUE(param(element, "Cyan")->isVirtual);
    EXPECT_EQ(element.flags & FixtureModelElement::HasWhite, 0);
}

TEST(FixtureLibraryParser, ColourRules)
{
    EXPECT_EQ(parse(model(parameter("Warm White"))).error,
              QStringLiteral("Line 9: Specifying Warm/Cold White without White function requires Warm White and "
                             "Cool White functions"));
    EXPECT_EQ(parse(model(parameter("Cyan"))).error,
              QStringLiteral("Line 9: Specifying Cyan, Magenta or Yellow requires all 3 functions in the same element"));

    // The two whites together replace a White function. The colour temperature rests at 32768, the
    // middle of the 16-bit scale, and the intensity is 16 bits wide like the whites.
    const auto warmCool = parse(model(parameter("Warm White", "ltp16bit") + parameter("Cool White", "ltp16bit")));
    ASSERT_EQ(warmCool.error, QString());
    const FixtureModelElement& element = onlyElement(warmCool);
    EXPECT_TRUE(element.flags & FixtureModelElement::WarmCoolMixing);
    EXPECT_EQ(param(element, "Colour Temperature")->defaultValue, 32768);
    EXPECT_EQ(param(element, "Intensity")->type, Parameter::Htp16Bit);

    // Colours without an intensity get one of their own width, and they are marked to follow it
    // because it has no channel of its own.
    const auto cmy = parse(model(parameter("Cyan", "ltp16bit") + parameter("Magenta", "ltp16bit")
                                 + parameter("Yellow", "ltp16bit")));
    ASSERT_EQ(cmy.error, QString());
    EXPECT_EQ(param(onlyElement(cmy), "Intensity")->type, Parameter::Htp16Bit);
    EXPECT_TRUE(param(onlyElement(cmy), "Cyan")->followsVirtualIntensity);

    // A hidden element gets no colours added to its intensity.
    const auto hidden = parse(model("element = h\nhidden = 1\n" + parameter("Intensity")));
    ASSERT_EQ(hidden.error, QString());
    EXPECT_EQ(param(onlyElement(hidden), "Cyan"), nullptr);
}

// The copies are numbered from 1 in the name and from 0 in the index, so the third is "Cell 3"
// with index 2. Without a geometry line they form a row, one element width apart, and a width is
// stored as 65536.
TEST(FixtureLibraryParser, ElementCountCopiesAndGeometry)
{
    const auto result = parse(model("element = Cell\n" + parameter("Intensity") + "elementcount = 3\n"));
    ASSERT_EQ(result.error, QString());
    const auto& elements = result.model.getElements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[2].name, QStringLiteral("Cell 3"));
    EXPECT_EQ(elements[2].elementIndex, 2);
    const std::vector<FixtureModelSpec::Point> row{{0, 0}, {65536, 0}, {131072, 0}};
    EXPECT_EQ(result.model.getSpec().geometry, row);

    // Written points are in the units of the dimensions line and stored relative to the element
    // size: 50 of 100 and 25 of 50 are both one half, or 32768.
    const auto point = parse(model(parameter("Intensity"), "class = led\ndimensions = 100x50\ngeometry = (50,25)\n"));
    ASSERT_EQ(point.error, QString());
    EXPECT_EQ(point.model.getSpec().geometry, (std::vector<FixtureModelSpec::Point>{{32768, 32768}}));

    EXPECT_EQ(parse(model("element = Cell\n" + parameter("Intensity") + "elementcount = 4294967295\n")).error,
              QStringLiteral("Line 11: Too many elements"));
}

// The parameters of a DALI patch group share one channel, so a group of three and a group of two
// both count 1. Offsets still number the parameters inside their group, which puts Strobe at 1.
// The replace call takes out the patchgroup line that model() adds, leaving just the groups a and
// b.
TEST(FixtureLibraryParser, DaliElementHasOneChannelPerPatchPoint)
{
    const auto result = parse(model("patchgroup = a\n" + parameter("Intensity") + parameter("Iris") + parameter("Gobo")
                                        + "patchgroup = b\n" + parameter("Colour") + parameter("Strobe"),
                                    "class = dali\n")
                                  .replace("patchgroup = fixture\n", ""));
    ASSERT_EQ(result.error, QString());
    const FixtureModelElement& element = onlyElement(result);
    ASSERT_EQ(element.patchPoints.size(), 2u);
    EXPECT_EQ(element.patchPoints[0].channelCount, 1);
    EXPECT_EQ(element.patchPoints[1].channelCount, 1);
    EXPECT_EQ(param(element, "Strobe")->patchOffset, 1);
    EXPECT_TRUE(element.flags & FixtureModelElement::NoFootprintRules);
}

TEST(FixtureLibraryParser, AliasCopiesTheBaseModel)
{
    const auto base = parse(model(parameter("Iris")));
    ASSERT_EQ(base.error, QString());
    // The callback hands out a pointer to the base model, so base must live until the parse is
    // done. The alias takes its elements from there but has its own name and a key under the
    // custom manufacturer id.
    const auto alias = parse("fixture = Mine\naliasid = fmk:5/7/1\n", [&](const FixtureModelKey& key) {
        return key == FixtureModelKey(5, 7, 1) ? &base.model : nullptr;
    });
    ASSERT_EQ(alias.error, QString());
    EXPECT_EQ(alias.model.getSpec().name, QStringLiteral("Mine"));
    EXPECT_EQ(alias.model.getSpec().key.getManufacturerId(), FixtureModelKey::CustomManufacturerId);
    EXPECT_EQ(alias.model.getElements().size(), 1u);
}

// Every prefix of a full text ends cleanly, with a model or a message.
TEST(FixtureLibraryParser, TruncationSweepNeverCrashes)
{
    // Uses many keywords, several of them multi-part or continued, so that the cuts fall inside
    // numbers, lists and a continued geometry line.
    const QByteArray full = model("element = e\n" + parameter("Intensity") + parameter("Pan", "ltp16bit")
                                      + "deflection = 540\nduplicate = Pan\nconstant = 7\nhueparams = 1\n"
                                      + "elementcount = 2\npatchmap = 2,1\ngeometry = (0,0)\\\n(1,1)\n",
                                  "class = spot\nrdmkey = 1,2,3\ndimensions = 10x10\n");
    // Runs from the empty text up to and including the full one. The result is discarded on
    // purpose: a cut may give a model or an error, and the test fails only if the parser crashes
    // or throws.
    for (int length = 0; length <= full.size(); ++length)
        (void)parse(full.left(length));
}

TEST(FixtureLibraryParser, HostileInputIsBounded)
{
    // A line beyond the limit is refused without being read whole.
    EXPECT_EQ(parse("fixture = " + QByteArray(200 * 1024, 'x') + "\n").error, QStringLiteral("Line 1: Line is too long"));
    // An endless patchmap continuation stops at the element limit.
    QByteArray endless = model("patchmap = 1,\\\n");
    // Each added line ends in a backslash, so the map is never closed and only a limit or the end
    // of the text can stop it.
    for (int i = 0; i < 3000; ++i)
        endless += "1,2,3,\\\n";
    // Only the end of the message is compared, so the line at which the parser gives up is left
    // open.
    EXPECT_TRUE(parse(endless).error.endsWith(QStringLiteral("Badly formed patchmap")));
    // A giant grid is not built.
    EXPECT_NE(parse(model(parameter("Iris"), "class = led\ngeometry = 100000x100000\n")).error, QString());
    // Invalid UTF-8 and NUL bytes are only text.
    EXPECT_NE(parse(QByteArray("fixture = \xff\xfe\0\n", 14) + "\x80=\x80\n").error, QString());
}

// A text held whole is read line by line as a device reads it: the same
// model or the same error, at the line length limit and around it too.
TEST(FixtureLibraryParser, ATextHeldWholeParsesAsTheSameTextFromADevice)
{
    const qsizetype limit = FixtureLibraryParser::MaxLineBytes;
    const QByteArray valid = model(parameter("Iris") + parameter("Pan", "htp8bit"));
    // The size has to be at least the length of the start and end together, or the fill count
    // turns negative. As the filler is a comment, the line still reads as manuid = 5.
    const auto padded = [](qsizetype size, const QByteArray& end) {
        // A comment fills the line up to the size asked, its end included.
        const QByteArray start = "manuid = 5 //";
        return start + QByteArray(size - start.size() - end.size(), 'c') + end;
    };
    const QByteArray texts[] = {
        valid,
        valid.chopped(1), // no line feed after the last line
        QByteArray(valid).replace("\n", "\r\n"),
        "fixture = Test\n" + padded(limit - 1, "\n") + valid.mid(valid.indexOf('\n') + 1),
        "fixture = Test\n" + padded(limit, "\n") + valid.mid(valid.indexOf('\n') + 1),
        "fixture = Test\n" + padded(limit + 1, "\n") + valid.mid(valid.indexOf('\n') + 1),
        "fixture = Test\n" + padded(limit, ""),
        valid + padded(limit - 1, ""),
        "fixture = " + QByteArray(200 * 1024, 'x') + "\n",
        QByteArray("fixture = \xff\xfe\0\n", 14) + "\x80=\x80\n",
        QByteArray("fixture = A\0B\nmanuid = 5\n", 25),
        "// only a comment\n\n   \n",
        "",
        "\n\n\nfixture = Late\nbroken line\n",
    };
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        // Traces the index and not the text, because some texts are very long.
        SCOPED_TRACE(i);
        const FixtureLibraryParser::ParseResult fromDevice = parse(texts[i]);
        const FixtureLibraryParser::ParseFixtureModelParams params{functions().list, functions().index};
        const FixtureLibraryParser::ParseResult whole = FixtureLibraryParser::parseFixtureModel(texts[i], params);
        EXPECT_EQ(whole.error, fromDevice.error);
        EXPECT_EQ(whole.fixtureSeen, fromDevice.fixtureSeen);
        EXPECT_EQ(whole.model.getSpec().name, fromDevice.model.getSpec().name);
        EXPECT_EQ(whole.model.getSpec().key.getWord(), fromDevice.model.getSpec().key.getWord());
        // Stops the test on a mismatch, as the loop below uses one index for both models.
        ASSERT_EQ(whole.model.getElements().size(), fromDevice.model.getElements().size());
        for (std::size_t e = 0; e < whole.model.getElements().size(); ++e)
            EXPECT_EQ(whole.model.getElements()[e].parameters.size(),
                      fromDevice.model.getElements()[e].parameters.size());
    }
    // The cases mean what they say.
    EXPECT_EQ(parse(texts[0]).error, QString());
    // The limit counts the line feed: a line of exactly limit bytes passes when the last one is
    // the line feed, but the same number of bytes without a line feed is too long.
    EXPECT_EQ(parse(texts[4]).error, QString());
    EXPECT_EQ(parse(texts[5]).error, QStringLiteral("Line 2: Line is too long"));
    EXPECT_EQ(parse(texts[6]).error, QStringLiteral("Line 2: Line is too long"));
}

// Every kind of 16-bit channel a definition gives: an 8-bit level v of 255
// (the editor's and the function editor's number) goes out as exactly
// v x 257, also through a reversed range, and the 8-bit channels beside them
// keep v itself.
TEST(FixtureLibraryParser, SixteenBitChannelsTakeAnEightBitLevelAsExactlyItsMultipleOf257)
{
    struct Case
    {
        const char* name;
        // Cyan comes with Magenta and Yellow, since it would be refused alone.
        QByteArray body;
        const char* function;
        // Set when the range runs from 65535 down to 0, so that level 0 must give the highest
        // value.
        bool reversed;
    };
    const std::vector<Case> cases = {
        {"intensity", "parameter = Intensity\ntype = htp16bit\nrange = 0, 65535, %\n", "Intensity", false},
        {"pan", "parameter = Pan\ntype = ltp16bit\nrange = 0, 65535, %\n", "Pan", false},
        {"tilt", "parameter = Tilt\ntype = ltp16bit\nrange = 0, 65535, %\n", "Tilt", false},
        {"cyan", "parameter = Cyan\ntype = ltp16bit\nrange = 65535, 0, %\nparameter = Magenta\ntype = ltp16bit\n"
                 "range = 65535, 0, %\nparameter = Yellow\ntype = ltp16bit\nrange = 65535, 0, %\n",
         "Cyan", true},
        {"colour temperature", "parameter = Colour Temperature\ntype = ltp16bit\nrange = 0, 65535, %\n",
         "Colour Temperature", false},
        {"hue table", "hueparams = Hue+\n", "Hue Table 0", false},
    };
    for (const Case& c : cases) {
        // The 8-bit Iris is added to each body so that both widths are checked with the same
        // fraction.
        const auto result = parse(model(c.body + parameter("Iris")));
        ASSERT_EQ(result.error, QString()) << c.name << ": " << result.error.toStdString();
        const Parameter* wide = param(onlyElement(result), c.function);
        ASSERT_NE(wide, nullptr) << c.name;
        ASSERT_TRUE(wide->isSixteenBit()) << c.name;
        const Parameter* narrow = param(onlyElement(result), "Iris");
        ASSERT_NE(narrow, nullptr);
        const ParamRange& range = wide->ranges.front();
        for (std::uint32_t level = 0; level <= 255; ++level) {
            // The level becomes a fraction on a scale where 65536 is the whole, and each range
            // then maps that one fraction to its own width. Level 51 is a fifth, 13107.2, and is
            // stored as 13107, so the exact results below also depend on how toDmx rounds.
            const std::uint32_t fraction = ParamRange::stepFraction(level, 255);
            // 255 x 257 is 65535, so the steps meet both ends of the 16-bit scale. Level 100 gives
            // 25700, or 155 x 257 = 39835 through a reversed range.
            const std::uint32_t exact = (c.reversed ? 255 - level : level) * 257;
            ASSERT_EQ(range.toDmx(fraction), exact) << c.name << " at " << level;
            ASSERT_EQ(narrow->ranges.front().toDmx(fraction), level) << c.name << " at " << level;
        }
    }
    // Fractions of other counts of steps round to nearest.
    EXPECT_EQ(ParamRange::stepFraction(1, 3), 21845u);
    // Two thirds of 65536 is 43690.67, which rounds up; cutting it off would give 43690.
    EXPECT_EQ(ParamRange::stepFraction(2, 3), 43691u);
    EXPECT_EQ(ParamRange::stepFraction(50, 100), 32768u);
    EXPECT_EQ(ParamRange::stepFraction(300, 255), 65536u); // past the end: the whole
    // A count of zero steps gives 0 and must not lead to a division by zero.
    EXPECT_EQ(ParamRange::stepFraction(5, 0), 0u);
}

} // namespace FixtureLibraryParserTestFile
