/*
 * Checks single parameter values, then named sets of them, then the preset that holds such a set.
 * Builder functions make one value for each kind with a payload, and everyKind puts them in a set
 * together with an empty value. Saved values are compared with hand-built bytes as well as loaded
 * back, so a mistake made alike in saving and loading still shows. The set tests follow the
 * editing of a selection: merging clears the flag of values that differ, and applying writes back
 * only the values that kept it. Reconciling then moves a set to a new list of parameters while
 * chosen values survive.
 */
#include "model/programming/colour_gradient.h"
#include "model/programming/preset_parameter_value.h"
#include "model/programming/preset_parameters.h"
#include "model/programming/custom_preset.h"

#include "archive/stream.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

#include <limits>

using TestBytes::Bytes;

namespace CustomPresetTestFile {

// Fills only the code and the payload that belongs to the kind. The other members keep their
// constructed state, including the unanimous flag, which starts at 1; the selection tests rely on
// that.
PresetParameterValue boolValue(std::uint16_t code, bool b)
{
    PresetParameterValue value;
    value.parameterCode = code;
    value.kind = PresetParameterValue::Bool;
    value.boolValue = b;
    return value;
}

PresetParameterValue integers(std::uint16_t code, std::array<std::int32_t, 4> numbers)
{
    PresetParameterValue value;
    value.parameterCode = code;
    value.kind = PresetParameterValue::Integers;
    value.integers = numbers;
    return value;
}

// This kind has two parts, three doubles and one extra byte. Both are streamed and both count in
// comparisons.
PresetParameterValue reals(std::uint16_t code, std::array<double, 3> numbers, std::uint8_t byte)
{
    PresetParameterValue value;
    value.parameterCode = code;
    value.kind = PresetParameterValue::Reals;
    value.reals = numbers;
    value.realByte = byte;
    return value;
}

PresetParameterValue bytesValue(std::uint16_t code, std::array<std::uint8_t, 3> bytes)
{
    PresetParameterValue value;
    value.parameterCode = code;
    value.kind = PresetParameterValue::Bytes;
    value.bytes = bytes;
    return value;
}

// The stops sit at both ends of the 16-bit range, so a test can add one in between, such as at 100
// or 5, to get a gradient that differs.
ColourGradient twoStops()
{
    ColourGradient gradient;
    gradient.insertStop(0, RGBData{255, 0, 0, 255, 128, 31});
    gradient.insertStop(65535, RGBData{0, 0, 255, 255, 128, 31});
    return gradient;
}

// No kind is assigned here because setGradient also changes the kind to Gradient.
PresetParameterValue gradientValue(std::uint16_t code, const ColourGradient& gradient)
{
    PresetParameterValue value;
    value.parameterCode = code;
    value.setGradient(gradient);
    return value;
}

// Six entries with the codes 1 to 6. The lower-case name of the last one matters: it sorts behind
// the capitalised names, which the stream test checks.
PresetParameters everyKind()
{
    PresetParameters set;
    set.values["Active"] = boolValue(1, true);
    set.values["Count"] = integers(2, {5, -1, 100, 7});
    set.values["Speed"] = reals(3, {0.25, -2, 1e9}, 9);
    set.values["Mode"] = bytesValue(4, {1, 2, 3});
    set.values["Colours"] = gradientValue(5, twoStops());
    PresetParameterValue empty;
    empty.parameterCode = 6;
    set.values["empty"] = empty;
    return set;
}


TEST(PresetParameterValue, ConstructedAndStreamed)
{
    const PresetParameterValue constructed;
    EXPECT_EQ(constructed.kind, 5u);
    EXPECT_EQ(constructed.unanimous, 1);
    // A value of kind 5 is saved as its code and kind only, four bytes in all. The unanimous flag
    // is not part of the stream.
    EXPECT_EQ(TestBytes::saveToBytes(constructed).toHex(), Bytes().u16(0).u16(5).data.toHex());

    // Pairs a value with its exact stream: a 16-bit code, a 16-bit kind and then the payload of
    // that kind alone. Integers take 16 bytes and Reals 25, three doubles and the byte, while a
    // gradient follows behind its own tag.
    struct Case
    {
        PresetParameterValue value;
        QByteArray bytes;
    };
    const Case cases[] = {
        {boolValue(7, true), Bytes().u16(7).u16(0).u8(1).data},
        {integers(8, {1, -2, 3, -4}), Bytes().u16(8).u16(1).i32(1).i32(-2).i32(3).i32(-4).data},
        {reals(9, {0.5, 1, 2}, 3), Bytes().u16(9).u16(2).f64(0.5).f64(1).f64(2).u8(3).data},
        {bytesValue(10, {4, 5, 6}), Bytes().u16(10).u16(3).u8(4).u8(5).u8(6).data},
        {gradientValue(11, twoStops()),
         Bytes().u16(11).u16(4).tag(185).raw(TestBytes::saveToBytes(twoStops())).data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.kind);
        EXPECT_EQ(TestBytes::saveToBytes(c.value).toHex(), c.bytes.toHex());
        PresetParameterValue loaded = gradientValue(1, twoStops()); // the load drops it
        TestBytes::loadFrom(loaded, c.bytes, Archive::CurrentArchiveVersion);
        EXPECT_EQ(loaded, c.value);
        // Because the target started out with a gradient, one that survived the load of another
        // kind would be caught here. Equality alone would miss it, since it ignores payloads of
        // other kinds.
        EXPECT_EQ(loaded.gradient() != nullptr, c.value.kind == PresetParameterValue::Gradient);
        PresetParameterValue text;
        TestBytes::textRoundTrip(c.value, text);
        EXPECT_EQ(text, c.value);
        TestBytes::expectEveryTruncationFails<PresetParameterValue>(c.bytes, Archive::CurrentArchiveVersion);
    }

    // Kinds above 5 carry nothing either.
    PresetParameterValue high;
    TestBytes::loadFrom(high, Bytes().u16(1).u16(900).data, Archive::CurrentArchiveVersion);
    // The unknown number is kept as it was read and is not turned into 5.
    EXPECT_EQ(high.kind, 900u);
}

TEST(PresetParameterValue, EqualityByKind)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Reals compare as floating-point numbers, not as bits. A NaN therefore makes a value unequal
    // even to an identical one, while 0.0 and -0.0 count as equal.
    EXPECT_NE(reals(1, {nan, 0, 0}, 0), reals(1, {nan, 0, 0}, 0));
    EXPECT_EQ(reals(1, {0.0, 1, 2}, 3), reals(1, {-0.0, 1, 2}, 3));
    EXPECT_NE(reals(1, {0, 1, 2}, 3), reals(1, {0, 1, 2}, 4));
    EXPECT_NE(integers(1, {1, 2, 3, 4}), integers(1, {1, 2, 3, 5}));
    EXPECT_NE(integers(1, {1, 2, 3, 4}), integers(2, {1, 2, 3, 4}));
    // Both payloads are all zero, so only the kind can tell these two apart.
    EXPECT_NE(boolValue(1, false), bytesValue(1, {0, 0, 0}));

    // Payloads of other kinds do not count.
    PresetParameterValue a = boolValue(1, true);
    PresetParameterValue b = boolValue(1, true);
    b.integers = {9, 9, 9, 9};
    // The flag does not take part in equality, so tests that care about it have to read it
    // directly.
    b.unanimous = 0;
    EXPECT_EQ(a, b);
    PresetParameterValue e1;
    PresetParameterValue e2;
    // In a Reals value this NaN would break equality. Here the kind is 5, so no payload is looked
    // at.
    e2.reals[0] = nan;
    EXPECT_EQ(e1, e2);

    ColourGradient other = twoStops();
    other.insertStop(100, RGBData{1, 2, 3, 255, 128, 31});
    EXPECT_EQ(gradientValue(1, twoStops()), gradientValue(1, twoStops()));
    EXPECT_NE(gradientValue(1, twoStops()), gradientValue(1, other));
}

TEST(PresetParameterValue, CopiesOwnTheirGradient)
{
    PresetParameterValue original = gradientValue(1, twoStops());
    PresetParameterValue copy = original;
    ASSERT_NE(copy.gradient(), nullptr);
    // Different addresses with equal contents: the copy has a gradient of its own, and changing
    // one cannot reach the other.
    EXPECT_NE(copy.gradient(), original.gradient());
    EXPECT_EQ(copy, original);

    // Starts with a gradient already in place, so the first assignment has to replace one and the
    // second, from a Bool, has to drop it.
    PresetParameterValue assigned = gradientValue(2, ColourGradient());
    assigned = original;
    EXPECT_EQ(assigned, original);
    assigned = boolValue(3, true);
    EXPECT_EQ(assigned.gradient(), nullptr);
    // Assigning a value to itself must leave its code, kind and payload as they were.
    assigned = assigned;
    EXPECT_EQ(assigned, boolValue(3, true));

    // A gradient value without a gradient stands for an empty one.
    PresetParameterValue bare;
    // Setting the kind directly attaches no gradient, unlike setGradient. Comparing and saving
    // must cope with that: the value equals one holding an empty gradient, and it still does after
    // a round trip.
    bare.kind = PresetParameterValue::Gradient;
    EXPECT_EQ(bare, gradientValue(0, ColourGradient()));
    PresetParameterValue read;
    TestBytes::loadFrom(read, TestBytes::saveToBytes(bare), Archive::CurrentArchiveVersion);
    EXPECT_EQ(read, bare);
}

TEST(PresetParameters, StreamsBothForms)
{
    const PresetParameters set = everyKind();
    const QByteArray bytes = TestBytes::saveToBytes(set);
    // Names in case-sensitive order: upper case first.
    EXPECT_TRUE(bytes.startsWith(Bytes().tag(8).u32(6).str("Active").tag(184).u16(1).u16(0).u8(1).str("Colours").data));
    PresetParameters loaded;
    // Loading replaces the contents, so this entry must be gone afterwards; otherwise the sets
    // would differ.
    loaded.values["stale"] = boolValue(1, true);
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_FALSE(loaded.differs(set));
    EXPECT_EQ(loaded.values.rbegin()->first, "empty");

    PresetParameters text;
    TestBytes::textRoundTrip(set, text);
    EXPECT_EQ(text, set);

    TestBytes::expectEveryTruncationFails<PresetParameters>(bytes, Archive::CurrentArchiveVersion);
    // The count promises 268435456 entries and no data follows. The load has to end in an
    // exception.
    PresetParameters huge;
    EXPECT_THROW(TestBytes::loadFrom(huge, Bytes().tag(8).u32(0x10000000).data, 791), std::runtime_error);

    // A repeated name reads into the entry read before.
    const QByteArray repeated = Bytes()
                                    .tag(8)
                                    .u32(2)
                                    .str("x").tag(184).u16(1).u16(1).i32(1).i32(2).i32(3).i32(4)
                                    .str("x").tag(184).u16(2).u16(0).u8(1)
                                    .data;
    PresetParameters twice;
    TestBytes::loadFrom(twice, repeated, 791);
    ASSERT_EQ(twice.values.size(), 1u);
    EXPECT_EQ(twice.values["x"], boolValue(2, true));
    // The second entry is a Bool and writes only its code, kind and flag byte, so the 4 from the
    // first entry is still in the integers. Equality does not see such leftovers, hence the
    // separate check.
    EXPECT_EQ(twice.values["x"].integers[3], 4);
}

TEST(PresetParameters, DiffersMergesAndApplies)
{
    EXPECT_FALSE(PresetParameters().differs(PresetParameters()));
    PresetParameters a = everyKind();
    PresetParameters b = everyKind();
    EXPECT_FALSE(a.differs(b));
    // One changed number out of four, 100 to 101, is enough for the sets to differ. This set is
    // used again below as the second element of a selection.
    b.values["Count"].integers[2] = 101;
    EXPECT_TRUE(a.differs(b));
    // Both sets have six entries with the same values and differ only in the case of one letter,
    // so names must be compared exactly.
    PresetParameters renamed = everyKind();
    renamed.values["active"] = renamed.values["Active"];
    renamed.values.erase("Active");
    EXPECT_TRUE(a.differs(renamed));

    // With itself every flag stays; with an empty set every flag goes.
    PresetParameters self = everyKind();
    self.mergeSelection(everyKind());
    for (const auto& [name, value] : self.values)
        EXPECT_EQ(value.unanimous, 1) << name.toStdString();
    PresetParameters lonely = everyKind();
    lonely.mergeSelection(PresetParameters());
    for (const auto& [name, value] : lonely.values)
        EXPECT_EQ(value.unanimous, 0) << name.toStdString();
    // Only the differing value loses its flag.
    PresetParameters merged = everyKind();
    merged.mergeSelection(b);
    EXPECT_EQ(merged.values["Count"].unanimous, 0);
    EXPECT_EQ(merged.values["Speed"].unanimous, 1);

    // The edited set of a selection: unanimous values apply, mixed ones keep
    // each element's own value, or none.
    PresetParameters edited = merged;
    // A freshly built value has its flag set, so the new speed counts as agreed and will be
    // applied. The count keeps the cleared flag from the merge.
    edited.values["Speed"] = reals(3, {7, 7, 7}, 7);
    edited.values["New"] = boolValue(9, false);
    edited.values["Ghost"] = boolValue(9, false);
    edited.values["Ghost"].unanimous = 0;
    // A name missing from the edited set is removed from the element when the set is applied.
    edited.values.erase("Mode");

    PresetParameters element = everyKind();
    // The 42 differs from the 5 in the edited set, which shows whose value is left after applying.
    element.values["Count"] = integers(2, {42, 0, 0, 0});
    element.applySelection(edited);
    EXPECT_EQ(element.values["Count"], integers(2, {42, 0, 0, 0}));
    EXPECT_EQ(element.values["Speed"], reals(3, {7, 7, 7}, 7));
    EXPECT_EQ(element.values["New"], boolValue(9, false));
    // A mixed value is not created in an element that lacks it, whereas the agreed "New" is added.
    EXPECT_FALSE(element.values.contains("Ghost"));
    EXPECT_FALSE(element.values.contains("Mode"));
    // Six at the start, less "Mode", plus "New".
    EXPECT_EQ(element.values.size(), 6u);
}

TEST(PresetParameters, Reconcile)
{
    PresetParameters current;
    current.values["Count"] = integers(1, {10, 11, 12, 13});
    current.values["Speed"] = reals(2, {1, 2, 3}, 4);
    current.values["Flag"] = boolValue(3, true);
    current.values["Gone"] = boolValue(4, true);
    current.values["Swap"] = boolValue(5, true);

    // The incoming set decides which names exist and which codes and kinds they have. The current
    // set only contributes values, and only for names in the keep set whose kind matches on both
    // sides.
    PresetParameters incoming;
    incoming.values["Count"] = integers(21, {20, 21, 22, 23});
    incoming.values["Speed"] = reals(22, {5, 6, 7}, 8);
    incoming.values["Flag"] = boolValue(23, false);
    incoming.values["Swap"] = integers(24, {1, 1, 1, 1});
    incoming.values["Added"] = bytesValue(25, {1, 2, 3});

    const PresetParameters::KeepSet keep{{"Count", PresetParameterValue::Integers},
                                         {"Speed", PresetParameterValue::Reals},
                                         {"Swap", PresetParameterValue::Bool}};
    EXPECT_TRUE(current.reconcile(incoming, keep));
    // Count, Speed, Flag, Swap and Added. "Gone" is dropped because the incoming set does not have
    // it.
    EXPECT_EQ(current.values.size(), 5u);
    // Only the first number of a kept value survives: 10 comes from the current set, while 21, 22,
    // 23 and the code 21 come from the incoming one. Reals work alike, with 1 kept and 6, 7 and
    // the byte 8 taken over.
    EXPECT_EQ(current.values["Count"], integers(21, {10, 21, 22, 23}));
    EXPECT_EQ(current.values["Speed"], reals(22, {1, 6, 7}, 8));
    EXPECT_EQ(current.values["Flag"], boolValue(23, false)); // not kept
    EXPECT_EQ(current.values["Swap"], integers(24, {1, 1, 1, 1})); // kinds differ
    EXPECT_EQ(current.values["Added"], bytesValue(25, {1, 2, 3}));
    EXPECT_FALSE(current.values.contains("Gone"));

    // A kept gradient stays the element's own.
    ColourGradient mine = twoStops();
    mine.insertStop(5, RGBData{1, 1, 1, 255, 128, 31});
    PresetParameters withGradient;
    withGradient.values["Colours"] = gradientValue(1, mine);
    PresetParameters newGradient;
    newGradient.values["Colours"] = gradientValue(2, twoStops());
    withGradient.reconcile(newGradient, {{"Colours", PresetParameterValue::Gradient}});
    // Unlike the numbers, a gradient is kept whole with all three stops; just the code changes to
    // 2.
    EXPECT_EQ(withGradient.values["Colours"], gradientValue(2, mine));
}

TEST(CustomPreset, StreamsClonesAndNames)
{
    CustomPreset preset;
    // Names are held to a single line: setName turns the line break into a space.
    preset.setName("two\nlines");
    EXPECT_EQ(preset.name, "two lines");
    preset.text = "text";
    // This text is left out of the stream, so it is empty after a load, but a clone carries it
    // over.
    preset.runtimeText = "runtime";
    preset.parameters = everyKind();

    const QByteArray bytes = TestBytes::saveToBytes(preset);
    const QByteArray parameters = TestBytes::saveToBytes(preset.parameters);
    EXPECT_EQ(bytes.toHex(), Bytes().str("two lines").str("text").tag(183).raw(parameters).data.toHex());

    CustomPreset loaded;
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.name, "two lines");
    EXPECT_EQ(loaded.text, "text");
    EXPECT_TRUE(loaded.runtimeText.isEmpty());
    EXPECT_EQ(loaded.parameters, preset.parameters);

    // Old presets carry a byte array between the text and the parameters.
    // (Their colours have the old sixth byte, so these parameters hold none.)
    preset.parameters.values.erase("Colours");
    const QByteArray parametersWithoutColours = TestBytes::saveToBytes(preset.parameters);
    // The byte array is a 32-bit length and its contents. A reader that did not skip it would take
    // the length for the tag of the parameters.
    const QByteArray old = Bytes().str("old").str("t").u32(3).raw("abc").tag(183).raw(parametersWithoutColours).data;
    CustomPreset fromOld;
    TestBytes::loadFrom(fromOld, old, 60);
    EXPECT_EQ(fromOld.name, "old");
    EXPECT_EQ(fromOld.parameters, preset.parameters);
    CustomPreset at70;
    TestBytes::loadFrom(at70, Bytes().str("n").str("t").tag(183).raw(parametersWithoutColours).data, 70);
    EXPECT_EQ(at70.parameters, preset.parameters);
    // Versions 69 and 70 stand on the two sides of the layout change: the bytes with the array are
    // used at 69, those without it at 70.
    TestBytes::expectEveryTruncationFails<CustomPreset>(old, 69);

    // Brings back the gradient erased above, which the last check needs.
    preset.parameters = everyKind();
    const auto copy = preset.clone();
    // The clone comes back through a base type, so the cast both proves its real type and gives
    // access to the members.
    const auto* cloned = dynamic_cast<const CustomPreset*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(cloned->runtimeText, "runtime");
    EXPECT_EQ(cloned->parameters, preset.parameters);
    EXPECT_NE(cloned->parameters.values.at("Colours").gradient(), preset.parameters.values.at("Colours").gradient());
}

} // namespace CustomPresetTestFile
