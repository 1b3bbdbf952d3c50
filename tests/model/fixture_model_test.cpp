/*
 * Tests fixture models and their elements through public calls and fields, comparing the results
 * with hand-worked values. Small builders make parameters, elements and whole models in memory;
 * queries, rendering, validation, function remapping and hue-table conversion then run on them.
 * The stream tests instead feed bytes laid out for a given archive version into a model and check
 * what the loader renumbers, drops or fills in. Many tests walk a table of cases, and where a case
 * alters a model it starts from a newly built one or a copy, so cases do not depend on each other.
 */
#include "model/legacy_streamed_data.h"
#include "model/programming/function.h"
#include "model/programming/patch_point_data.h"
#include "model/programming/patch_map_entry.h"
#include "model/programming/const_chan_info.h"
#include "model/programming/hue_table.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/fixture_model.h"
#include "support/log_capture.h"

#include "fixture_model_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;
using TestBytes::elementBytes;
using TestBytes::modelBytes;
using TestBytes::parameterBytes;
using TestBytes::specBytes;

namespace FixtureModelTestFile {

// The range always covers the full width of the type: types 0 and 1 get 0 to 255, type 2 and up
// get 0 to 65535. The offset counts channels from the start of the element, not from the start of
// a patch point's block. Virtual parameters in these tests use offset 0xFFFF, since they occupy no
// channel.
Parameter param(std::uint32_t type, std::uint16_t offset, std::uint16_t defaultValue = 0,
                std::uint16_t highlight = 0, bool isVirtual = false)
{
    Parameter p;
    p.type = type;
    p.patchOffset = offset;
    p.defaultValue = defaultValue;
    p.highlightValue = highlight;
    p.isVirtual = isVirtual;
    p.ranges = {ParamRange(0, type >= 2 ? 0xFFFF : 0xFF, "", ParamRange::Proportional)};
    return p;
}

// Each point is a patch point number with its channel count, and the blocks follow one another in
// list order. With {{0, 1}, {1, 4}} patch point 0 holds channel 0 and patch point 1 holds channels
// 1 to 4. Parameter offsets, constants and duplicates all use these element-wide channel numbers.
FixtureModelElement element(std::vector<PatchPointData> points, std::map<std::uint32_t, Parameter> parameters = {})
{
    FixtureModelElement e;
    e.patchPoints = std::move(points);
    e.parameters = std::move(parameters);
    return e;
}

TEST(FixtureModelTest, CombinesPatchPointsInTheOrderFirstMet)
{
    FixtureModel empty;
    EXPECT_TRUE(empty.getPatchMap().empty());
    // With no elements there is nothing to add up, so even the request for all patch points yields
    // 0.
    EXPECT_EQ(empty.getChannelCount(AllPatchPoints, true), 0u);

    FixtureModel model;
    model.addElement(element({{1, 4}, {0, 2}, {1, 3}}));
    // Patch point 1 occurs twice and its counts add up: 4 + 3 = 7. It stays ahead of 0 because it
    // was met first; a result sorted by number would fail the comparison.
    const FixtureModel::PatchMap expected{{1, 7}, {0, 2}};
    EXPECT_EQ(model.getPatchMap(), expected);
    EXPECT_FALSE(model.hasSinglePatchPoint());

    // A copy keeps the cache; clear() empties it.
    std::unique_ptr<Archive::ObjectBase> copy = model.clone();
    // A clone takes over the contents but not the identity: it starts without an object id.
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(static_cast<FixtureModel&>(*copy).getPatchMap(), expected);
    model.clear();
    EXPECT_TRUE(model.getPatchMap().empty());
}

TEST(FixtureModelTest, CountsChannelsWithAndWithoutConstants)
{
    FixtureModelElement e = element({{0, 4}, {1, 4}});
    // Channel 5 lies in the second block, channels 4 to 7, so this constant lowers only patch
    // point 1's count: 4 with constants, 3 without.
    e.constantChannels = {{5, 9}};
    EXPECT_EQ(e.getPatchPointOfChannel(3), 0u);
    EXPECT_EQ(e.getPatchPointOfChannel(5), 1u);
    // The two blocks cover channels 0 to 7, so channel 8 is the first one that belongs to no patch
    // point.
    EXPECT_EQ(e.getPatchPointOfChannel(8), NoPatchPoint);
    struct Case
    {
        std::uint64_t patchPoint;
        bool constants;
        std::uint32_t count;
    };
    // The totals follow the same rule, 7 without the constant and 8 with it. Patch point 2 does
    // not occur in the element and counts 0 instead of failing.
    const Case cases[] = {
        {1, false, 3}, {1, true, 4}, {0, false, 4}, {AllPatchPoints, false, 7}, {AllPatchPoints, true, 8}, {2, true, 0},
    };
    FixtureModel model;
    model.addElement(e);
    // Adding the same element twice must double every count, which is why the model is compared
    // with 2 * c.count.
    model.addElement(e);
    for (const Case& c : cases) {
        EXPECT_EQ(e.getChannelCount(c.patchPoint, c.constants), c.count);
        EXPECT_EQ(model.getChannelCount(c.patchPoint, c.constants), 2 * c.count);
    }
}

TEST(FixtureModelTest, RendersDefaultAndHighlightValues)
{
    // Patch point 0: intensity; patch point 1: 16-bit pan, a constant and a duplicate of the pan's first channel.
    FixtureModelElement e = element({{0, 1}, {1, 4}}, {{FunctionIntensity, param(1, 0, 10, 255)},
                                                       {FunctionPan, param(2, 1, 0x1234, 0xABCD)}});
    e.constantChannels = {{3, 7}};
    // A duplicate names its own channel first and the source channel second, so channel 4 repeats
    // channel 1. It has to be filled after the parameters, or it would copy a byte that is not yet
    // written.
    e.duplicateChannels = {{4, 1}};

    std::uint8_t buffer[8] = {};
    EXPECT_EQ(e.renderValues(1, buffer, 8, 0), 4u);
    // The block starts at element channel 1, so channel n lands in buffer[n - 1]. Pan's 0x1234 is
    // stored low byte first as 34 12, the constant on channel 3 gives 07, and the duplicate on
    // channel 4 repeats the 34.
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buffer), 4), QByteArray("\x34\x12\x07\x34", 4));
    // The last argument selects the value: 0 takes the defaults, 1 the highlights. Constants
    // ignore it, so the 07 stays, while the duplicate follows its source to CD.
    EXPECT_EQ(e.renderValues(1, buffer, 8, 1), 4u);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buffer), 4), QByteArray("\xCD\xAB\x07\xCD", 4));

    // The 16-bit pan at the buffer's last channel is not rendered; an 8-bit value there is.
    std::uint8_t one[1] = {0x55};
    // The result is the size of the patch point's block, not the number of bytes written: it is
    // still 4 although nothing fits. A 16-bit value is left out whole rather than cut to its first
    // byte, so 0x55 survives.
    EXPECT_EQ(e.renderValues(1, one, 1, 0), 4u);
    EXPECT_EQ(one[0], 0x55);
    EXPECT_EQ(e.renderValues(0, one, 1, 1), 1u);
    EXPECT_EQ(one[0], 255);

    // An unknown patch point has no block, and an element flagged NoFootprintRules renders nothing
    // even for a patch point it does have. Both report 0.
    EXPECT_EQ(e.renderValues(7, buffer, 8, 0), 0u);
    e.flags = FixtureModelElement::NoFootprintRules;
    EXPECT_EQ(e.renderValues(1, buffer, 8, 0), 0u);

    // The model places each element's block after the previous one and never past the buffer.
    FixtureModel model;
    model.addElement(element({{0, 1}}, {{FunctionIntensity, param(0, 0, 1)}}));
    model.addElement(element({{0, 1}}, {{FunctionIntensity, param(0, 0, 2)}}));
    model.addElement(element({{0, 1}}, {{FunctionIntensity, param(0, 0, 3)}}));
    std::uint8_t out[4] = {};
    // Rendering starts at position 1 and the limit 3 is measured from the start of the buffer, not
    // from that position. The values 1 and 2 land at positions 1 and 2; the third element would
    // need position 3, so out[3] keeps its 0.
    EXPECT_EQ(model.renderValues(0, out, 1, 3, 0), 3u);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(out), 4), QByteArray("\x00\x01\x02\x00", 4));
}

TEST(FixtureModelTest, DuplicateOfAChannelOutsideTheBlockIsSkipped)
{
    FixtureModelElement e = element({{0, 2}, {1, 1}}, {{FunctionIntensity, param(0, 0, 9)}});
    // Patch point 1's block is channel 2 alone. The first duplicate takes its source from channel
    // 0, which belongs to patch point 0, and the second from a channel far outside the element.
    // Neither source is in the block being rendered, so the byte keeps its 0x11.
    e.duplicateChannels = {{2, 0}, {2, 60000}};
    std::uint8_t buffer[2] = {0x11, 0x22};
    EXPECT_EQ(e.renderValues(1, buffer, 2, 0), 1u);
    EXPECT_EQ(buffer[0], 0x11);
}

TEST(FixtureModelTest, ElementQueries)
{
    FixtureModelElement e;
    e.panDeflection = 360;
    e.tiltDeflection = 220;
    // The deflection is the whole travel, centred on zero: 360 degrees run from 180 at position 0
    // to -180 at position 6553500. Tilt runs the other way, starting at -110 for a travel of 220,
    // and invertTilt puts that -110 at the far end.
    EXPECT_FLOAT_EQ(e.panAngle(0), 180.0f);
    EXPECT_FLOAT_EQ(e.panAngle(6553500), -180.0f);
    EXPECT_FLOAT_EQ(e.tiltAngle(0), -110.0f);
    e.invertTilt = true;
    EXPECT_FLOAT_EQ(e.tiltAngle(6553500), -110.0f);

    Parameter gobo = param(0, 0);
    // Each entry tries a different reason to leave a range out. The marked name, "slow rnd" and
    // the shake range are missing from both results; "open" appears only when the second argument
    // is true. The results are indexes into this list, not DMX values.
    gobo.ranges = {{0, 9, "open"}, {10, 19, "Red"}, {20, 29, "Red+", ParamRange::MarkedName},
                   {30, 39, "slow rnd"}, {40, 49, "Blue shake"}, {50, 59, "Green"}};
    gobo.ranges[4].mode.bits = RangeMode::Shake;
    e.parameters = {{FunctionGobo, gobo}};
    EXPECT_EQ(e.getNameableRanges(FunctionGobo, false), (std::vector<int>{1, 5}));
    EXPECT_EQ(e.getNameableRanges(FunctionGobo, true), (std::vector<int>{0, 1, 5}));
    // A function the element lacks gives an empty list, not an error.
    EXPECT_TRUE(e.getNameableRanges(FunctionPan, true).empty());

    Parameter dimmer = param(0, 1);
    dimmer.ranges = {{0, 100, "", ParamRange::Proportional}};
    Parameter reversed = param(0, 2);
    reversed.ranges = {{0, 100, "", ParamRange::Proportional | ParamRange::Inverted}};
    e.parameters[FunctionIntensity] = dimmer;
    e.parameters[FunctionIris] = reversed;
    // Levels are fractions of 0x10000. Half of the range 0 to 100 gives DMX value 50, while the
    // level on the 0 to 255 scale is 127, because 127.5 is cut down and not rounded up.
    EXPECT_EQ(e.getParameterDmxValue(FunctionIntensity, 0x8000), 50);
    EXPECT_EQ(e.getParameterLevel(FunctionIntensity, 0x8000), 127);
    EXPECT_EQ(e.getParameterLevel(FunctionIntensity, 0x10000), 255);
    // The level is independent of the range's direction: the inverted iris range also reports 255
    // at full. A function without a parameter reports 0.
    EXPECT_EQ(e.getParameterLevel(FunctionIris, 0x10000), 255);
    EXPECT_EQ(e.getParameterLevel(FunctionPan, 0x10000), 0);
    // The ids come out in ascending order whatever the order of insertion, since the parameters
    // live in a std::map.
    EXPECT_EQ(e.getFunctionIds(), (std::vector<std::uint8_t>{0, 15, 22}));
    Pellin::Bitvector mask;
    // The mask starts empty and is grown by the call; reading goes through safeBitvectorTest, and
    // id 14, which no parameter uses, reads as unset.
    e.addFunctionsToMask(mask);
    EXPECT_TRUE(Pellin::safeBitvectorTest(mask, 15));
    EXPECT_FALSE(Pellin::safeBitvectorTest(mask, 14));
}

TEST(FixtureModelTest, DimmingAndColourQueries)
{
    using E = FixtureModelElement;
    FixtureModelElement virtualCmy = element({{0, 3}}, {{FunctionIntensity, param(0, 0xFFFF, 0, 0, true)},
                                                        {FunctionCyan, param(0, 0)}});
    virtualCmy.flags = E::CmyMixing;
    EXPECT_TRUE(virtualCmy.hasVirtualIntensity());
    EXPECT_TRUE(virtualCmy.isDimmable());
    FixtureModelElement realDimmer = element({{0, 1}}, {{FunctionIntensity, param(0, 0)}});
    // A real intensity channel does not make an element dimmable in this sense. It takes a virtual
    // intensity, as above, or the DimmableColour flag, as below.
    EXPECT_FALSE(realDimmer.isDimmable());
    realDimmer.flags = E::DimmableColour;
    EXPECT_TRUE(realDimmer.isDimmable());

    FixtureModel model;
    // A model without elements counts as having no colour control; adding the two elements below
    // turns that off.
    EXPECT_TRUE(model.hasNoColourControl());
    model.addElement(realDimmer);
    model.addElement(virtualCmy);
    // The find calls return a pointer to the element inside the model, not to a copy, so the test
    // compares addresses. When several elements qualify, the first wins: both are dimmable here
    // and findDimmableElement gives element 0.
    EXPECT_EQ(model.findVirtualIntensityElement(), &model.getElements()[1]);
    EXPECT_EQ(model.findDimmableElement(), &model.getElements()[0]);
    EXPECT_EQ(model.findElementWithFunction(FunctionCyan), &model.getElements()[1]);
    EXPECT_TRUE(model.hasCmyElement());
    EXPECT_TRUE(model.hasColourMixingElement());
    EXPECT_FALSE(model.hasExtraFunctionElement());
    EXPECT_FALSE(model.hasNoColourControl());
    // This holds although the second element's intensity is virtual. Setting ExtraFunctions on the
    // first element, the one with the real channel, is then enough to turn the answer to false.
    EXPECT_TRUE(model.hasRealIntensityOnly());
    model.getElements()[0].flags |= E::ExtraFunctions;
    EXPECT_FALSE(model.hasRealIntensityOnly());
}

TEST(FixtureModelTest, DaliColourKind)
{
    struct Case
    {
        std::int32_t modelClass;
        std::uint16_t flags;
        std::vector<std::uint32_t> functions;
        std::uint8_t kind;
    };
    using E = FixtureModelElement;
    // Class 4 yields 255 whatever its flags say. For class 9 the parameters decide along with the
    // flags: CmyMixing gives 1 together with cyan, yet 3 when the only function is white, and
    // colour temperature gives 2 with or without the flag. Intensity alone gives 0, as does a
    // model without elements.
    const Case cases[] = {
        {4, E::CmyMixing, {}, 255},
        {9, E::CmyMixing, {FunctionCyan}, 1},
        {9, E::CmyMixing, {FunctionWhite}, 3},
        {9, E::CmyMixing, {FunctionAmber, FunctionColourTemperature}, 2},
        {9, 0, {FunctionColourTemperature}, 2},
        {9, 0, {FunctionWhite}, 3},
        {9, 0, {FunctionIntensity}, 0},
    };
    for (const Case& c : cases) {
        FixtureModel model;
        model.getSpec().modelClass = c.modelClass;
        FixtureModelElement e;
        e.flags = c.flags;
        for (std::uint32_t f : c.functions)
            e.parameters[f] = param(0, 0);
        model.addElement(e);
        EXPECT_EQ(model.getDaliColourKind(), c.kind);
    }
    FixtureModel empty;
    empty.getSpec().modelClass = 9;
    EXPECT_EQ(empty.getDaliColourKind(), 0);
}

TEST(FixtureModelTest, SimpleLedModels)
{
    struct Case
    {
        std::int32_t modelClass;
        std::map<std::uint32_t, Parameter> parameters;
        bool simple;
    };
    const Parameter real = param(0, 0);
    const Parameter virt = param(0, 0xFFFF, 0, 0, true);
    // For class 4 the accepted sets are the three colours without an intensity, or a real
    // intensity with a single white. A real intensity beside all three colours, a virtual
    // intensity, a pan channel or an empty parameter list each make the answer false, and so does
    // another class.
    const Case cases[] = {
        {4, {{FunctionCyan, real}, {FunctionMagenta, real}, {FunctionYellow, real}}, true},
        {4, {{FunctionIntensity, real}, {FunctionCyan, real}, {FunctionMagenta, real}, {FunctionYellow, real}}, false},
        {4, {{FunctionIntensity, real}, {FunctionWhite, real}}, true},
        {4, {{FunctionIntensity, virt}, {FunctionAmber, real}}, false},
        {4, {{FunctionIntensity, real}, {FunctionPan, real}}, false},
        {4, {}, false},
        {5, {{FunctionIntensity, real}}, false},
    };
    for (const Case& c : cases) {
        FixtureModel model;
        model.getSpec().modelClass = c.modelClass;
        model.addElement(element({{0, 1}}, c.parameters));
        EXPECT_EQ(model.isSimpleLedModel(), c.simple);
    }
}

// The baseline has to pass validate() unchanged, because the rule tests break one thing at a time
// and expect exactly that message. Callers get their own model by value and may alter it freely.
FixtureModel validModel()
{
    FixtureModel model;
    FixtureModelSpec& spec = model.getSpec();
    spec.name = "Par";
    spec.modelClass = FixtureModelSpec::ClassLed;
    spec.key = FixtureModelKey(3, 4, 5);
    spec.elementWidth = 100;
    spec.elementHeight = 100;
    // Geometry holds one position for each visible element. There are two positions for three
    // elements, because the third is hidden.
    spec.geometry = {{0, 0}, {65536, 0}};
    model.addElement(element({{0, 1}}, {{FunctionIntensity, param(0, 0)}}));
    model.addElement(element({{0, 1}}, {{FunctionIntensity, param(0, 0)}}));
    FixtureModelElement hidden = element({{1, 1}}, {{FunctionStrobe, param(0, 0)}});
    hidden.flags = FixtureModelElement::Hidden;
    model.addElement(hidden);
    return model;
}

TEST(FixtureModelTest, ValidatesWithTheFirstBrokenRule)
{
    QString error;
    FixtureModel good = validModel();
    EXPECT_TRUE(good.validate(error)) << error.toStdString();

    struct Case
    {
        std::function<void(FixtureModel&)> change;
        const char* message;
    };
    // Builds a change that sets class and shape together, as the shape rules depend on both. The
    // inner lambda must capture by value, since it runs after setClass has returned. Judging by
    // the messages below, shape 0 is square and 1 is round.
    auto setClass = [](std::int32_t modelClass, std::int32_t shape) {
        return [=](FixtureModel& m) {
            m.getSpec().modelClass = modelClass;
            m.getSpec().shape = shape;
        };
    };
    // The order of the checks matters where a change breaks two rules. Clearing the elements also
    // leaves two positions for no visible element, yet the message is the one about elements, so
    // that check comes before the geometry check.
    const Case cases[] = {
        {[](FixtureModel& m) { m.getSpec().name.clear(); }, "No name specified"},
        {setClass(12, 1), "Invalid model class"},
        {setClass(0, 1), "Model class is not set"},
        {[](FixtureModel& m) { m.getSpec().key = FixtureModelKey::customManufacturerKey(); }, "Invalid model key"},
        {[](FixtureModel& m) { m.getSpec().key = FixtureModelKey(); }, "Invalid manufacturer id"},
        {[](FixtureModel& m) { m.getSpec().key = FixtureModelKey(3, 4, 127); }, "ModelId not set"},
        {[](FixtureModel& m) { m.getElements().clear(); }, "No elements specified"},
        {[](FixtureModel& m) { m.getSpec().geometry.resize(3); }, "Geometry does not match visible element count"},
        {[](FixtureModel& m) { m.setPatchMapEntries({{0, 0}, {1, 1}}); },
         "Patch Lookup size doesn't match element count"},
        {[](FixtureModel& m) { m.setPatchMapEntries({{0, 0}, {1, 2}, {2, 2}}); },
         "Patchmap contains duplicate or invalid entries"},
        {[](FixtureModel& m) { m.setPatchMapEntries({{0, 0}, {1, 3}, {2, 1}}); },
         "Patchmap contains duplicate or invalid entries"},
        {[](FixtureModel& m) { m.getSpec().elementHeight = 0xFFFF; }, "Element dimensions not initialised"},
        {setClass(10, 1), "Fountain fixtures must have a square shape"},
        {setClass(5, 0), "Only LED and fountain fixtures can have a shape that isn't round"},
    };
    for (const Case& c : cases) {
        FixtureModel model = validModel();
        c.change(model);
        EXPECT_FALSE(model.validate(error)) << c.message;
        EXPECT_EQ(error, c.message);
    }

    // Custom models need a mode key or a UUID; classes 4, 10 and 11 may be square.
    for (auto change : std::vector<std::function<void(FixtureModel&)>>{
             setClass(11, 0), setClass(10, 0), setClass(4, 0),
             [](FixtureModel& m) {
                 m.getSpec().key = FixtureModelKey::customManufacturerKey();
                 m.getSpec().uuid = QUuid::createUuid();
             }}) {
        FixtureModel model = validModel();
        change(model);
        EXPECT_TRUE(model.validate(error)) << error.toStdString();
    }

    // A valid patch map gives each element's first patch point.
    FixtureModel mapped = validModel();
    // Entries apply by position: the first gives element 0 patch point 5, the third gives element
    // 2 patch point 7. The second number does not pick the element that receives the patch point;
    // it only has to be a permutation of 0 to count - 1. That is why {1, 2}, {2, 2} fails above as
    // a repeat and {1, 3} as out of range for three elements.
    mapped.setPatchMapEntries({{5, 2}, {6, 0}, {7, 1}});
    ASSERT_TRUE(mapped.validate(error));
    EXPECT_EQ(mapped.getElements()[0].patchPoints[0].patchPoint, 5u);
    EXPECT_EQ(mapped.getElements()[2].patchPoints[0].patchPoint, 7u);
}

TEST(FixtureModelTest, ValidatesElements)
{
    // Two 8-bit parameters, one 16-bit parameter, a virtual one and one constant: 5 channels.
    FixtureModelElement good = element({{0, 2}, {1, 3}}, {{FunctionIntensity, param(1, 0)},
                                                          {FunctionCyan, param(0, 1)},
                                                          {FunctionPan, param(2, 2)},
                                                          {FunctionStrobe, param(0, 0xFFFF, 0, 0, true)}});
    good.constantChannels = {{4, 0}};
    QString error;
    EXPECT_TRUE(good.validate(error)) << error.toStdString();

    struct Case
    {
        std::function<void(FixtureModelElement&)> change;
        const char* message;
    };
    // Most cases leave the other rules intact so that one message is certain. The added {2, 0}
    // keeps the total at 5 channels and breaks only the rule against empty blocks, while the extra
    // duplicate raises the channels in use to 6 against a footprint of 5.
    const Case cases[] = {
        {[](FixtureModelElement& e) { e.parameters.clear(); e.constantChannels.clear(); }, "No parameters specified"},
        {[](FixtureModelElement& e) { e.patchPoints.clear(); }, "No patch points specified"},
        {[](FixtureModelElement& e) { e.patchPoints[1].patchPoint = NoPatchPoint; }, "Invalid patch point specified"},
        {[](FixtureModelElement& e) { e.patchPoints[0].patchPoint = AllPatchPoints; }, "Invalid patch point specified"},
        {[](FixtureModelElement& e) { e.patchPoints.push_back({2, 0}); }, "Empty patch point specified"},
        {[](FixtureModelElement& e) { e.duplicateChannels.push_back({5, 0}); },
         "Number of channels in element doesn't match total footprint"},
    };
    for (const Case& c : cases) {
        FixtureModelElement e = good;
        c.change(e);
        EXPECT_FALSE(e.validate(error)) << c.message;
        EXPECT_EQ(error, c.message);
    }
    FixtureModelElement unchecked = good;
    unchecked.duplicateChannels.push_back({5, 0});
    // The flag turns off the comparison of used channels with the footprint, so the same extra
    // duplicate that failed above is accepted.
    unchecked.flags = FixtureModelElement::NoFootprintRules;
    EXPECT_TRUE(unchecked.validate(error));
}

// ---- stream forms ----


TEST(FixtureModelStreamTest, UpgradesRenumberedKeysOfOldArchives)
{
    for (quint16 version : {265, 266}) {
        SCOPED_TRACE(version);
        FixtureModel model;
        // The old form packs two parts of the key into one number with a factor of 64, so 12 * 64
        // + 7 splits into 12 and 7. At version 265 the 7 is further renumbered to 65; from 266 it
        // is taken as it stands.
        TestBytes::loadFrom(model, modelBytes(version, specBytes(version, 0, 12 * 64 + 7), {}, 0), version);
        EXPECT_EQ(model.getSpec().key, FixtureModelKey(0, 12, version == 265 ? 65 : 7));
        EXPECT_EQ(model.getPatchGroupName(1), "Fixture");
        // A group number without a stored name gives an empty string.
        EXPECT_EQ(model.getPatchGroupName(2), "");
    }
}

TEST(FixtureModelStreamTest, ConvertsOldElementForms)
{
    using E = FixtureModelElement;
    struct Case
    {
        const char* name;
        quint16 version;
        std::uint16_t flags;
        std::vector<std::pair<std::uint32_t, std::uint8_t>> functions; // function id, type
        std::uint16_t expectedFlags;
        std::map<std::uint32_t, std::uint16_t> expectedHighlights; // by function id
    };
    // Each parameter is written with the values 7 and 99, so the loaded highlight shows which rule
    // was applied: 7 or a full value up to version 255, 99 from 256. Full depends on the type, 255
    // for 8 bits and 0xFFFF for 16. In the first case ids 23, 24 and 25 move up by two to 25, 26
    // and 27; moving them one by one in ascending order would overwrite 25 before it was read.
    const Case cases[] = {
        {"hue, saturation and brightness renumbered", 35, E::HueSaturationBrightness,
         {{23, 0}, {24, 0}, {25, 2}}, E::HueSaturationBrightness, {{25, 7}, {26, 7}, {27, 0xFFFF}}},
        {"subtractive warm/cool cleared", 35, E::WarmCoolMixing | E::WhiteSubtractive | E::HueSaturationBrightness,
         {{23, 0}}, E::WarmCoolMixing, {{23, 255}}},
        {"warm and cool swapped", 35, E::WarmCoolMixing, {{23, 0}, {0, 0}}, E::WarmCoolMixing,
         {{24, 255}, {0, 255}}},
        {"hue renumbering only up to 35", 36, E::HueSaturationBrightness, {{23, 0}, {24, 0}, {25, 0}},
         E::HueSaturationBrightness, {{23, 7}, {24, 7}, {25, 7}}},
        {"highlights without warm/cool", 255, 0, {{0, 2}, {6, 0}, {27, 0}, {8, 0}}, 0,
         {{0, 0xFFFF}, {6, 7}, {27, 255}, {8, 7}}},
        {"highlights with warm/cool", 255, E::WarmCoolMixing, {{6, 0}, {23, 0}, {24, 0}, {27, 0}, {8, 0}},
         E::WarmCoolMixing, {{6, 255}, {23, 255}, {24, 255}, {27, 255}, {8, 7}}},
        {"highlights kept from 256", 256, 0, {{0, 0}, {8, 0}}, 0, {{0, 99}, {8, 99}}},
        {"old hue-table colours removed", 269, E::CmyMixing | E::HueTableElement,
         {{1, 0}, {2, 0}, {3, 0}, {5, 0}, {6, 0}, {0, 0}}, E::DimmableColour | E::HueTableElement, {{0, 99}}},
        {"hue-table colours kept from 270", 270, E::CmyMixing | E::HueTableElement, {{1, 0}},
         E::CmyMixing | E::HueTableElement, {{1, 99}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray parameters;
        for (const auto& [functionId, type] : c.functions)
            parameters += parameterBytes(functionId, type, false, 7, 99, c.version);
        Bytes element;
        elementBytes(element, c.version, parameters, static_cast<quint32>(c.functions.size()), c.flags);
        FixtureModel model;
        TestBytes::loadFrom(model, modelBytes(c.version, specBytes(c.version, 1, 64), element.data, 1), c.version);
        const FixtureModelElement& loaded = model.getElements().at(0);
        EXPECT_EQ(loaded.flags, c.expectedFlags);
        // Collecting all ids into a map and comparing it whole also catches a parameter that was
        // left behind under its old id or not removed.
        std::map<std::uint32_t, std::uint16_t> highlights;
        for (const auto& [functionId, parameter] : loaded.parameters)
            highlights[functionId] = parameter.highlightValue;
        EXPECT_EQ(highlights, c.expectedHighlights);
    }
}

TEST(FixtureModelStreamTest, ReadsEveryElementLayout)
{
    // The versions come mostly in pairs on either side of a layout change, so a boundary that is
    // off by one fails for one of the two.
    for (quint16 version : {61, 62, 72, 73, 113, 114, 119, 120, 143, 144, 167, 168, 791}) {
        SCOPED_TRACE(version);
        Bytes element;
        elementBytes(element, version, parameterBytes(8, 0, false, 7, 99, version), 1, 0);
        const QByteArray spec = specBytes(version, 1, 64);
        auto legacy = std::make_shared<LegacyStreamedData>();
        FixtureModel model;
        {
            // QBuffer works on this array through a pointer, so the array must outlive it.
            // Declared in this order, the stream is destroyed first, then the buffer, then the
            // array.
            QByteArray copy = modelBytes(version, spec, element.data, 1);
            QBuffer buffer(&copy);
            buffer.open(QIODevice::ReadOnly);
            Archive::BinaryInStream in;
            in.setDevice(&buffer);
            in.version = version;
            // The object id and the legacy store have to be attached before load(), because values
            // with no place in the model are put into that store under this id.
            in.setOOBData(Archive::OOBObjectId, QVariant::fromValue<quint32>(42));
            LegacyStreamedData::attachTo(in, legacy);
            model.load(in);
            // Every byte must be consumed. A field read in the wrong version would leave bytes
            // over or run short even if the values checked below happened to match.
            EXPECT_EQ(buffer.bytesAvailable(), 0);
        }
        const FixtureModelElement& e = model.getElements().at(0);
        EXPECT_EQ(e.name, "E");
        EXPECT_EQ(e.elementIndex, 2);
        EXPECT_EQ(e.constantChannels, (std::vector<ConstChanInfo>{{2, 7}}));
        // The duplicates have a gap in their history: versions 114 to 119 carry them, 120 to 143
        // do not, and 144 brings them back. A plain lower bound would misread the versions in the
        // gap.
        const bool duplicates = (version >= 114 && version <= 119) || version >= 144;
        EXPECT_EQ(e.duplicateChannels.size(), duplicates ? 1u : 0u);
        EXPECT_EQ(e.patchPoints, (std::vector<PatchPointData>{{0, 4}}));
        EXPECT_EQ(e.tiltDeflection, 270);
        EXPECT_TRUE(e.invertTilt);
        EXPECT_EQ(model.getPatchMapEntries(), (std::vector<PatchMapEntry>{{3, 0}}));
        EXPECT_EQ(model.getExtraText(), version >= 587 ? "extra" : "");
        EXPECT_EQ(model.getDefinitionFile(), version >= 609 ? "/defs/par.txt" : "");
        const auto& kept = legacy->getModelElementValues();
        // The element values stay available after the stream is gone because the test shares
        // ownership of the store. They form one inner list per element, here a single {11, 22};
        // outside these versions no entry is made, not even an empty one.
        if (version >= 73 && version <= 167) {
            ASSERT_EQ(kept.count(42), 1u);
            EXPECT_EQ(kept.at(42), (std::vector<std::vector<std::uint16_t>>{{11, 22}}));
        } else {
            EXPECT_TRUE(kept.empty());
        }
    }
}

TEST(FixtureModelStreamTest, ReadsHueTablesByVersion)
{
    struct Case
    {
        quint16 version;
        bool id;
        bool name;
    };
    for (const Case& c : {Case{166, false, false}, Case{167, false, true}, Case{168, true, true}}) {
        SCOPED_TRACE(c.version);
        Bytes table;
        table.tag(270);
        if (c.id)
            table.u32(30);
        if (c.name)
            table.str("Hue Table 0");
        // One value more than the table holds: read and dropped.
        table.u8(0).tag(34).u32(2049);
        // The markers 200 and 99 sit on either side of the table's end: entry 2047 is the last one
        // kept and value 2048 is dropped. The surplus byte still has to be read, or whatever
        // follows in the stream would be out of step.
        for (int i = 0; i < 2049; ++i)
            table.u8(static_cast<std::uint8_t>(i == 2047 ? 200 : i == 2048 ? 99 : i % 7));
        FixtureModel model;
        TestBytes::loadFrom(model, modelBytes(c.version, specBytes(c.version, 1, 64), {}, 0, table.data, 1), c.version);
        ASSERT_EQ(model.getHueTables().size(), 1u);
        const HueTable& loaded = model.getHueTables()[0];
        // A table from a version without ids gets 0xFFFFFFFF, not 0, which is a real function id.
        EXPECT_EQ(loaded.id, c.id ? 30u : 0xFFFFFFFFu);
        EXPECT_EQ(loaded.name, c.name ? "Hue Table 0" : "");
        EXPECT_EQ(loaded.whiteValue, 0);
        EXPECT_EQ(loaded.table[6], 6);
        EXPECT_EQ(loaded.table[2047], 200);
    }
    // Up to 255 a parameter of a hue table's function is highlighted in full.
    for (quint16 version : {255, 256}) {
        Bytes table;
        table.tag(270).u32(30).str("Hue Table 0").u8(0).tag(34).u32(0);
        Bytes element;
        // Function 30 gets the full highlight only because a hue table in the same model has that
        // id. The element's own data is not enough to decide this, so the fix-up needs the tables
        // as well.
        elementBytes(element, version, parameterBytes(30, 2, true, 7, 99, version), 1, 0);
        FixtureModel model;
        const QByteArray bytes = modelBytes(version, specBytes(version, 1, 64), element.data, 1, table.data, 1);
        TestBytes::loadFrom(model, bytes, version);
        EXPECT_EQ(model.getElements()[0].parameters.at(30).highlightValue, version == 255 ? 0xFFFF : 99);
    }
}

// Fills the parts that validModel leaves at their defaults. A field forgotten by saving or loading
// would otherwise compare equal, default against default, and the round trip would prove nothing
// about it.
FixtureModel richModel()
{
    FixtureModel model = validModel();
    model.setExtraText("extra");
    model.getSpec().rdmKeys = {{1, 2, 3}};
    FixtureModelElement& e = model.getElements()[0];
    e.constantChannels = {{1, 5}};
    e.duplicateChannels = {{2, 0}};
    e.patchPoints = {{0, 1}, {1, 2}};
    e.secondNumber = 4;
    e.flags = 0x2001;
    model.setPatchMapEntries({{0, 1}, {0, 0}, {1, 2}});
    model.setPatchGroupName(0, "Intensity");
    model.setPatchGroupName(7, "Moving");
    HueTable table;
    table.id = 30;
    table.name = "Hue Table 0";
    table.whiteValue = 5;
    table.table = getHueCurve(HueCurve::Blue);
    model.addHueTable(table);
    model.setDefinitionResourceKey(QUuid("{00000000-0000-0000-0000-000000000002}"));
    model.setDefinitionFile("/x/y.txt");
    return model;
}

// Compares part by part instead of whole models, so that a failure names the part that differs. A
// new part of the model needs a line here, or the round-trip test will not notice its loss.
void expectSameModel(const FixtureModel& a, const FixtureModel& b)
{
    EXPECT_EQ(a.getSpec(), b.getSpec());
    EXPECT_EQ(a.getExtraText(), b.getExtraText());
    EXPECT_EQ(a.getElements(), b.getElements());
    EXPECT_EQ(a.getPatchMapEntries(), b.getPatchMapEntries());
    EXPECT_EQ(a.getPatchGroupNames(), b.getPatchGroupNames());
    EXPECT_EQ(a.getHueTables(), b.getHueTables());
    EXPECT_EQ(a.getDefinitionResourceKey(), b.getDefinitionResourceKey());
    EXPECT_EQ(a.getDefinitionFile(), b.getDefinitionFile());
}

TEST(FixtureModelStreamTest, RoundTripsInBothForms)
{
    const FixtureModel model = richModel();
    FixtureModel binary;
    // Each form loads into its own new model, so nothing left over from the first round trip can
    // hide a value missing in the second.
    TestBytes::loadFrom(binary, TestBytes::saveToBytes(model), Archive::CurrentArchiveVersion);
    expectSameModel(binary, model);
    FixtureModel text;
    TestBytes::textRoundTrip(model, text);
    expectSameModel(text, model);
}

TEST(FixtureModelStreamTest, CountsBeyondTheStreamAreErrors)
{
    // A stream that ends early fails, whether at a count or at a value.
    const QByteArray good = TestBytes::saveToBytes(richModel());
    for (qsizetype cut : {1, 5, 100, 2100}) {
        QByteArray copy = good.left(good.size() - cut);
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        Archive::BinaryInStream in;
        in.setDevice(&buffer);
        in.version = Archive::CurrentArchiveVersion;
        FixtureModel model;
        bool failed = false;
        try {
            model.load(in);
            // A short stream may show itself in two ways, by an exception or by the stream's
            // failure state after load() returns, and either is accepted here.
            failed = in.hasFailed();
        } catch (const std::exception&) {
            failed = true;
        }
        EXPECT_TRUE(failed) << cut;
    }

    // Element count, parameter count and hue-table value count each claiming far more than the stream holds.
    for (const Bytes& bad : {Bytes().tag(121).raw(TestBytes::resetSpecData()).str("").tag(6).u32(0x7FFFFFFF),
                             Bytes().tag(121).raw(TestBytes::resetSpecData()).str("").tag(6).u32(1)
                                 .tag(130).str("E").u16(0).u16(0).tag(8).u32(0xFFFFFFFF)}) {
        FixtureModel loaded;
        // The counts are set by hand because a saved model could not contain them. Any exception
        // type passes, so callers cannot rely on a particular one from this test.
        EXPECT_ANY_THROW(TestBytes::loadFrom(loaded, bad.data, Archive::CurrentArchiveVersion));
    }
    Bytes table;
    table.tag(270).u32(30).str("T").u8(0).tag(34).u32(0xFFFFFFF0);
    FixtureModel loaded;
    EXPECT_ANY_THROW(TestBytes::loadFrom(loaded, modelBytes(791, TestBytes::resetSpecData(), {}, 0, table.data, 1),
                                         Archive::CurrentArchiveVersion));
}

// ---- functions and hue tables ----

TEST(FixtureModelTest, RemapsFunctions)
{
    FixtureModel model;
    model.addElement(element({{0, 2}}, {{FunctionIntensity, param(0, 0)}, {FunctionCyan, param(0, 1)}}));
    HueTable mapped;
    mapped.id = 30;
    HueTable unmapped;
    unmapped.id = 31;
    model.addHueTable(mapped);
    model.addHueTable(unmapped);
    // The capture has to exist before the remapping runs, as it collects the lines logged from
    // then on.
    LogCapture log;
    // Parameters and hue tables share one id space, so a single map serves both. Cyan and table 31
    // are missing from it on purpose; the log lists the parameter first and the table second.
    model.remapFunctions({{FunctionIntensity, 100}, {30, 130}});
    // What the map misses is dropped (parameters) or kept (hue tables), and logged.
    const std::uint32_t terse = Logging::engineLogCode(LogCategory::Project, LogLevel::Terse);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].code, terse);
    EXPECT_EQ(log.lines[0].text, "Fixture model: function " + std::to_string(FunctionCyan) + " not mapped, internal error");
    EXPECT_EQ(log.lines[1].code, terse);
    EXPECT_EQ(log.lines[1].text, "Fixture model: function 31 not mapped, internal error");
    EXPECT_EQ(model.getElements()[0].getFunctionIds(), std::vector<std::uint8_t>{100});
    EXPECT_EQ(model.getHueTables()[0].id, 130u);
    EXPECT_EQ(model.getHueTables()[1].id, 31u);
    EXPECT_TRUE(model.hasHueTable(130));
    EXPECT_FALSE(model.hasHueTable(30));
}

TEST(FixtureModelTest, HueCurvesPassThroughTheirSampleRows)
{
    // Samples lie 256 entries apart. The last is 2047 and not 2048, because the table has 2048
    // entries and 2047 is its final index.
    const std::size_t rows[] = {0, 256, 512, 768, 1024, 1280, 1536, 1792, 2047};
    struct Case
    {
        HueCurve curve;
        std::array<int, 9> levels;
    };
    // Each row lists the levels at the sample entries above. The pairs with and without amber
    // differ only in the first part: at entry 256 red is 0 with amber and still 255 without it,
    // where the amber curve has its 255.
    const Case cases[] = {
        {HueCurve::RedWithAmber, {255, 0, 0, 0, 0, 0, 128, 255, 255}},
        {HueCurve::RedWithoutAmber, {255, 255, 127, 0, 0, 0, 128, 255, 255}},
        {HueCurve::GreenWithAmber, {0, 132, 255, 255, 254, 63, 0, 0, 0}},
        {HueCurve::GreenWithoutAmber, {0, 192, 255, 255, 254, 63, 0, 0, 0}},
        {HueCurve::Blue, {0, 0, 0, 64, 255, 255, 255, 191, 0}},
        {HueCurve::Amber, {0, 255, 127, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto& table = getHueCurve(c.curve);
        for (std::size_t i = 0; i < 9; ++i)
            EXPECT_NEAR(table[rows[i]], c.levels[i], 1) << int(c.curve) << " row " << rows[i];
        // Smooth: no jump between neighbouring entries beyond the steepest sampled slope.
        for (std::size_t i = 1; i < table.size(); ++i)
            EXPECT_LE(std::abs(int(table[i]) - int(table[i - 1])), 3) << int(c.curve) << " entry " << i;
    }
    const auto& amber = getHueCurve(HueCurve::Amber);
    // Amber starts steeply, two steps per entry: 2 at entry 1 and 100 at entry 50. The samples
    // alone would not show this, since they hold only the 0 at the start and the 255 at entry 256.
    EXPECT_EQ(amber[1], 2);
    EXPECT_EQ(amber[50], 100);
}

// Yellow is 16 bits wide and takes channels 2 and 3, which pushes white to 4 and makes the
// footprint 5. The caller's flags are added to the colour flags, so a test can change a single
// condition.
FixtureModel rgbawModel(std::uint16_t extraFlags)
{
    FixtureModel model;
    model.getSpec().key = FixtureModelKey(3, 4, 5);
    model.getSpec().modelClass = FixtureModelSpec::ClassLed;
    FixtureModelElement e = element({{0, 5}}, {{FunctionCyan, param(0, 0)}, {FunctionMagenta, param(0, 1)},
                                               {FunctionYellow, param(2, 2)}, {FunctionWhite, param(0, 4)},
                                               {FunctionIntensity, param(0, 0xFFFF, 0, 0, true)}});
    e.flags = FixtureModelElement::CmyMixing | FixtureModelElement::HasWhite | extraFlags;
    // The strobe element comes first so that the colour element is not at index 0; a conversion
    // that looked only at the first element would miss it.
    model.addElement(element({{0, 1}}, {{FunctionStrobe, param(0, 0)}}));
    model.addElement(e);
    return model;
}

TEST(FixtureModelTest, ConvertsColourMixingToHueTables)
{
    using E = FixtureModelElement;
    // The plain colour element needs converting. Warm/cool mixing, an element already flagged
    // DimmableColour and the DALI class each rule it out on their own.
    EXPECT_TRUE(rgbawModel(0).needsHueTableConversion());
    EXPECT_FALSE(rgbawModel(E::WarmCoolMixing).needsHueTableConversion());
    EXPECT_FALSE(rgbawModel(E::DimmableColour).needsHueTableConversion());
    FixtureModel dali = rgbawModel(0);
    dali.getSpec().modelClass = FixtureModelSpec::ClassDali;
    EXPECT_FALSE(dali.needsHueTableConversion());

    // The explicit return type is required, as the two branches return different types. The prefix
    // is 10 characters long, so "Hue Table 3" leaves "3" and gives id 43.
    const HueTableIdLookup registry = [](const QString& name) -> std::optional<std::uint32_t> {
        if (!name.startsWith("Hue Table "))
            return std::nullopt;
        return 40 + name.mid(10).toUInt();
    };
    FixtureModel model = rgbawModel(E::HasAmber);
    ASSERT_TRUE(model.convertToHueTables(registry));
    EXPECT_EQ(model.getSpec().key, FixtureModelKey(3, 4, 69));
    const FixtureModelElement& e = model.getElements()[1];
    // CmyMixing is replaced by DimmableColour and HueTableElement; the white and amber flags stay.
    // DimmableColour is also what keeps a converted model from asking for conversion again.
    EXPECT_EQ(e.flags, E::HasWhite | E::HasAmber | E::DimmableColour | E::HueTableElement);
    ASSERT_EQ(model.getHueTables().size(), 4u);
    const char* names[] = {"Red", "Green", "Blue", "White"};
    // The tables take over the channels of cyan, magenta, yellow and white in that order. The gap
    // between 2 and 4 is the second byte of the 16-bit yellow, which is also why table 2 alone
    // gets the 0xFFFF range.
    const std::uint16_t offsets[] = {0, 1, 2, 4};
    for (std::uint32_t i = 0; i < 4; ++i) {
        const HueTable& table = model.getHueTables()[i];
        EXPECT_EQ(table.name, QString("Hue Table %1").arg(i));
        EXPECT_EQ(table.id, 40 + i);
        const Parameter& p = e.parameters.at(40 + i);
        EXPECT_EQ(p.patchOffset, offsets[i]);
        ASSERT_EQ(p.ranges.size(), 1u);
        EXPECT_EQ(p.ranges[0], ParamRange(0, i == 2 ? 0xFFFF : 0xFF, names[i], ParamRange::Proportional));
    }
    // The HasAmber flag alone selects the curves made to go with amber. The element has no amber
    // parameter, so there is no fifth table.
    EXPECT_EQ(model.getHueTables()[0].table, getHueCurve(HueCurve::RedWithAmber));
    EXPECT_EQ(model.getHueTables()[1].table, getHueCurve(HueCurve::GreenWithAmber));
    EXPECT_EQ(model.getHueTables()[0].whiteValue, 0);
    // White has a white value of 255 and a curve of zeros, so it takes no part in any hue. The
    // colour tables are the reverse, as red shows with a white value of 0.
    EXPECT_EQ(model.getHueTables()[3].whiteValue, 255);
    EXPECT_EQ(model.getHueTables()[3].table, (std::array<std::uint8_t, HueTableSize>{}));
    // The old colour functions remain as virtual parameters, since their channels now belong to
    // the tables. White is removed altogether instead.
    EXPECT_TRUE(e.parameters.at(FunctionCyan).isVirtual);
    EXPECT_TRUE(e.parameters.at(FunctionYellow).isVirtual);
    EXPECT_EQ(e.parameters.count(FunctionWhite), 0u);

    // Without the registry's names nothing changes but the key's mode.
    FixtureModel unchanged = rgbawModel(0);
    // This lookup knows no names at all, so the conversion reports false and must leave no
    // half-converted state: the elements equal those of a newly built model and no table was
    // added.
    EXPECT_FALSE(unchanged.convertToHueTables([](const QString&) { return std::nullopt; }));
    EXPECT_EQ(unchanged.getElements(), rgbawModel(0).getElements());
    EXPECT_TRUE(unchanged.getHueTables().empty());
}

} // namespace FixtureModelTestFile
