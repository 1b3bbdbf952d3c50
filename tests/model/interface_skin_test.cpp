/*
 * Checks skin properties, skins, skin sets and the built-in property tables, together with their
 * saved forms. A property has a key, a label and a value, and number properties add a unit and a
 * range; a skin files properties by key, and a skin set files skins by name. The tables describe
 * which properties an item type has and what they start with. Expected streams are built by hand
 * with Bytes and entry(), then compared with what saveToBytes writes or passed to loadFrom. What
 * happens to a key that occurs twice depends on the way in, and the tests pin each case.
 */
#include "archive/member_io.h"
#include "model/interfaces/skin_transition.h"
#include "model/interfaces/interface_skin.h"
#include "model/interfaces/interface_skin_set.h"
#include "model/interfaces/skin_property_key.h"
#include "model/interfaces/skin_item_type.h"
#include "model/interfaces/skin_property_kind.h"
#include "model/interfaces/skin_property.h"
#include "model/interfaces/int_skin_property.h"
#include "model/interfaces/double_skin_property.h"
#include "model/interfaces/plain_skin_property.h"
#include "model/interfaces/skin_properties.h"
#include "pellin_core/diagnostics.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

#include <vector>

using TestBytes::Bytes;

namespace InterfaceSkinTestFile {

// The binary form of a QVariant, as the archive writes it.
QByteArray variantBytes(const QVariant& value)
{
    // The buffer writes straight into this array, so the array is declared first and outlives it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    out << value;
    return bytes;
}

// One property entry of a skin: kind, then key, label and value between tags 151.
Bytes& entry(Bytes& b, std::uint32_t kind, const QString& key, const QString& label, const QVariant& value)
{
    // Unit, range and step are not part of an entry. A skin read from a stream therefore has
    // number properties with default ranges.
    return b.u32(kind).tag(151).str(key).str(label).raw(variantBytes(value));
}

const SkinProperties& table(int itemType)
{
    const SkinProperties* found = SkinProperties::forItemType(itemType);
    // Throwing fails the calling test with a message, where a null pointer would end the whole
    // run.
    if (!found)
        throw std::runtime_error("no table");
    return *found;
}


// Valid kinds are 1 to 6. The numbers on both sides of that range and a negative one give a null
// pointer and no exception, so callers have to check.
TEST(SkinProperty, CreatedByKind)
{
    EXPECT_EQ(createSkinProperty(0), nullptr);
    EXPECT_EQ(createSkinProperty(7), nullptr);
    EXPECT_EQ(createSkinProperty(-1), nullptr);
    for (int kind = 1; kind <= 6; ++kind) {
        std::unique_ptr<SkinProperty> property = createSkinProperty(kind);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->kind(), kind);
        // The archive code follows from the kind: kind 1 has 152 and kind 6 has 157. A new kind
        // put in between would move the codes behind it.
        EXPECT_EQ(property->typeCode(), 151u + kind);
        EXPECT_FALSE(property->getValue().isValid());
    }
    // Kind 2 holds a double and kind 1 an int. Both start with an upper limit of 99 until a range
    // is given.
    auto number = createSkinProperty(2);
    const auto* real = dynamic_cast<const DoubleSkinProperty*>(number.get());
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->getMinimum(), 0.0);
    EXPECT_EQ(real->getMaximum(), 99.0);
    EXPECT_EQ(real->getStep(), 1.0);
    auto integer = createSkinProperty(1);
    EXPECT_EQ(static_cast<IntSkinProperty&>(*integer).getMaximum(), 99);
}

TEST(SkinProperty, AssignCopiesTheRangeOnlyBetweenNumbersOfOneClass)
{
    // After key, label and value come unit, minimum, maximum and the second text.
    IntSkinProperty source("radius", "Corner radius", 5, "px", 1, 20, "second");
    IntSkinProperty target;
    target.assign(source);
    EXPECT_EQ(target.getKey(), "radius");
    EXPECT_EQ(target.getValue(), QVariant(5));
    EXPECT_EQ(target.getUnit(), "px");
    EXPECT_EQ(target.getMaximum(), 20);
    EXPECT_EQ(target.getSecondText(), "second");

    // Label and value fields are common to the property classes, but a range belongs to its class.
    // The int source ends at 20, yet the double target keeps 99.
    DoubleSkinProperty real;
    real.assign(source);
    EXPECT_EQ(real.getLabel(), "Corner radius");
    EXPECT_EQ(real.getMaximum(), 99.0); // range of another class is not taken
}

TEST(SkinProperty, RecordFormRoundTripsTheRange)
{
    DoubleSkinProperty property("opacity", "Opacity", 0.25, "", 0.0, 1.0, 0.1);
    const QByteArray bytes = TestBytes::saveToBytes(property);
    // On its own a number property does write its range: unit, minimum, maximum and step follow
    // the value. That is the difference from its entry in a skin.
    EXPECT_EQ(bytes, Bytes().str("opacity").str("Opacity").raw(variantBytes(0.25)).str("").f64(0).f64(1).f64(0.1).data);
    DoubleSkinProperty loaded;
    TestBytes::loadFrom(loaded, bytes, 791);
    EXPECT_EQ(loaded.getStep(), 0.1);
    EXPECT_EQ(loaded.getValue(), QVariant(0.25));
}

TEST(SkinProperties, BuiltInTables)
{
    // Item type 5 is left out because the page switcher has no table. Adding a built-in property
    // means raising the size here.
    const std::map<int, std::size_t> sizes = {{1, 22}, {2, 30}, {3, 6}, {4, 31}, {6, 14}, {7, 15}};
    const auto& tables = SkinProperties::getPropertiesByItemType();
    for (const auto& [itemType, size] : sizes) {
        SCOPED_TRACE(itemType);
        // This stops the test with a clear message before at() would throw for a missing table.
        ASSERT_EQ(tables.count(itemType), 1u);
        EXPECT_EQ(tables.at(itemType)->getProperties().size(), size);
        for (const auto& [key, property] : tables.at(itemType)->getProperties())
            EXPECT_EQ(property->getKey(), key);
    }
    EXPECT_EQ(SkinProperties::forItemType(SkinItemType::PageSwitcher), nullptr);
    EXPECT_EQ(SkinProperties::forItemType(0), nullptr);
    EXPECT_EQ(SkinProperties::forItemType(8), nullptr);

    // The same key can have another label in another table. Spelling counts, down to the capital
    // letter in "Background Opacity", because a skin refuses a property whose label differs from
    // the one it holds.
    EXPECT_EQ(table(2).property("radius")->getLabel(), "Track radius");
    EXPECT_EQ(table(1).property("radius")->getLabel(), "Corner radius");
    EXPECT_EQ(table(6).property("backgroundOpacity")->getLabel(), "Background Opacity");
    EXPECT_EQ(table(4).property("backgroundOpacity")->getLabel(), "Background opacity");
    EXPECT_EQ(table(2).property("captionFontBold")->getLabel(), "Caption bold text");
    EXPECT_EQ(table(2).property("valueFontFamily")->getValue(), QVariant(QStringLiteral("DejaVu Sans")));
    EXPECT_EQ(table(1).property("textColour_pressed")->getLabel(), "Text colour (pressed)");

    const auto& period = dynamic_cast<const IntSkinProperty&>(*table(1).property("opacityAnimationPeriod"));
    EXPECT_EQ(period.getUnit(), "msecs");
    // This is the largest 32-bit int, in effect no upper limit. The period needs its own range,
    // since its start value 1000 is far above the default 99.
    EXPECT_EQ(period.getMaximum(), 2147483647);
    EXPECT_EQ(period.getValue(), QVariant(1000));
    const auto& width = dynamic_cast<const IntSkinProperty&>(*table(2).property("trackBorderWidth"));
    EXPECT_EQ(width.getUnit(), "px");
    EXPECT_EQ(width.getMaximum(), 99);
    const auto& opacity = dynamic_cast<const DoubleSkinProperty&>(*table(2).property("handleOpacity"));
    EXPECT_EQ(opacity.getValue(), QVariant(0.75));
    EXPECT_EQ(opacity.getMaximum(), 1.0);
    EXPECT_EQ(opacity.getStep(), 0.1);

    // Only the clock's images have a value.
    for (const auto& [itemType, size] : sizes) {
        // For other item types an image property exists without a value, so readers must be ready
        // for an invalid QVariant.
        for (const auto& [key, property] : table(itemType).getProperties()) {
            if (property->kind() == SkinPropertyKind::Image) {
                EXPECT_EQ(property->getValue().isValid(), itemType == SkinItemType::Clock) << key.toStdString();
            }
        }
    }
    EXPECT_EQ(table(7).property("faceImage")->getValue(), QVariant(QStringLiteral("qrc:/default_clock_face.svg")));
}

TEST(SkinProperties, AddKeepsTheFirstPropertyOfAKey)
{
    // The constructor files the table under its item type, so forItemType finds it at once. 99 is
    // used because the type must not have a table yet.
    SkinProperties extra(99);
    EXPECT_EQ(SkinProperties::forItemType(99), &extra);
    extra.add(std::make_unique<BoolSkinProperty>("flag", "First", true));
    // The second add is dropped without an error, label and value included. A skin loaded from a
    // stream does the opposite and keeps the last entry.
    extra.add(std::make_unique<BoolSkinProperty>("flag", "Second", false));
    ASSERT_EQ(extra.getProperties().size(), 1u);
    EXPECT_EQ(extra.property("flag")->getLabel(), "First");
}

TEST(SkinPropertiesDeathTest, ASecondTableOfAnItemTypeStopsTheProgram)
{
    // In this style the child process starts the test program afresh instead of carrying on from a
    // fork, which is the more robust choice when threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The print sink is set inside the statement, so it changes the child alone. It sends the
    // assertion text to stderr, the stream that the pattern is matched against.
    EXPECT_DEATH(
        {
            Pellin::setDebugPrintSink([](const char* text) { std::fputs(text, stderr); });
            SkinProperties second(SkinItemType::Button);
        },
        "Assert: 'iElements == lookup.end\\(\\)' is FALSE");
}

TEST(InterfaceSkin, SetPropertyTakesOnlyMatchingValues)
{
    InterfaceSkin skin("Blue", 1);
    // The first property of a key is filed and a pointer to it returned. A later one with the same
    // kind and label just hands over its value, so the pointer stays the same. With another label
    // or kind nothing changes and the result is null.
    SkinProperty* filed = skin.setProperty(std::make_unique<ColourSkinProperty>("textColour", "Text colour", "white"));
    ASSERT_NE(filed, nullptr);
    EXPECT_EQ(skin.setProperty(std::make_unique<ColourSkinProperty>("textColour", "Text colour", "black")), filed);
    EXPECT_EQ(skin.value("textColour"), QVariant(QStringLiteral("black")));
    EXPECT_EQ(skin.setProperty(std::make_unique<ColourSkinProperty>("textColour", "Colour", "red")), nullptr);
    EXPECT_EQ(skin.setProperty(std::make_unique<StringSkinProperty>("textColour", "Text colour", "red")), nullptr);
    EXPECT_EQ(skin.value("textColour"), QVariant(QStringLiteral("black")));
    EXPECT_EQ(skin.propertyKind("textColour"), SkinPropertyKind::Colour);

    // setValue changes existing properties and does not create them. Without a property there is
    // no kind to give the value, so the call has no effect.
    skin.setValue("missing", 3);
    EXPECT_FALSE(skin.hasProperty("missing"));
    EXPECT_FALSE(skin.value("missing").isValid());
    EXPECT_EQ(skin.propertyKind("missing"), 0);
    skin.removeProperty("textColour");
    EXPECT_FALSE(skin.hasProperty("textColour"));

    // A line break in the name becomes a space.
    skin.setName("Two\nlines");
    EXPECT_EQ(skin.getName(), "Two lines");
}

TEST(InterfaceSkin, CopiesKeepTheRangeButTheStreamDoesNot)
{
    InterfaceSkin skin("Big", 1);
    skin.setProperty(std::make_unique<IntSkinProperty>("borderWidth", "Border width", 4, "px", 1, 10));
    // A copy in memory takes over the unit px and the range 1 to 10, and it owns a property object
    // of its own.
    const InterfaceSkin copy(skin);
    const auto& copied = dynamic_cast<const IntSkinProperty&>(*copy.property("borderWidth"));
    EXPECT_EQ(copied.getUnit(), "px");
    EXPECT_EQ(copied.getMaximum(), 10);
    EXPECT_NE(&copied, skin.property("borderWidth"));

    // The same property read from a stream keeps its value 4 but comes back with no unit and 0 to
    // 99, as a skin's entries do not hold them.
    InterfaceSkin loaded;
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(copy), 791);
    const auto& reloaded = dynamic_cast<const IntSkinProperty&>(*loaded.property("borderWidth"));
    EXPECT_EQ(reloaded.getValue(), QVariant(4));
    EXPECT_EQ(reloaded.getUnit(), "");
    EXPECT_EQ(reloaded.getMinimum(), 0);
    EXPECT_EQ(reloaded.getMaximum(), 99);
}

TEST(InterfaceSkin, StreamForm)
{
    InterfaceSkin skin("Red", 6);
    // textShadow is added first but written second, since properties go out in the order of their
    // keys. The expected bytes rely on that.
    skin.setProperty(std::make_unique<BoolSkinProperty>("textShadow", "Text shadow", true));
    skin.setProperty(std::make_unique<ColourSkinProperty>("borderColour", "Border colour", "red"));
    skin.setTransition(SkinTransition{200, 5});
    Bytes expected;
    // Name, item type and the number of properties come before the entries; the transition closes
    // the skin behind tag 147.
    expected.str("Red").u32(6).u32(2);
    entry(expected, 5, "borderColour", "Border colour", QStringLiteral("red"));
    entry(expected, 3, "textShadow", "Text shadow", true);
    expected.tag(147).i32(200).i32(5);
    EXPECT_EQ(TestBytes::saveToBytes(skin), expected.data);

    InterfaceSkin text;
    TestBytes::textRoundTrip(skin, text);
    EXPECT_EQ(text.getName(), "Red");
    EXPECT_EQ(text.getItemType(), 6);
    EXPECT_EQ(text.value("textShadow"), QVariant(true));
    EXPECT_EQ(text.propertyKind("borderColour"), SkinPropertyKind::Colour);
    EXPECT_EQ(text.getTransition(), (SkinTransition{200, 5}));
    TestBytes::expectEveryTruncationFails<InterfaceSkin>(expected.data, 791);
}

TEST(InterfaceSkin, LoadKeepsTheLastEntryOfAKey)
{
    Bytes b;
    b.str("Twice").u32(1).u32(2);
    // The two entries share a key but differ in label, kind and value. The later one replaces the
    // earlier as a whole, which setProperty would have refused.
    entry(b, 5, "textColour", "First", QStringLiteral("white"));
    entry(b, 4, "textColour", "Second", QStringLiteral("DejaVu Sans"));
    b.tag(147).i32(300).i32(3);
    InterfaceSkin skin;
    TestBytes::loadFrom(skin, b.data, 791);
    ASSERT_EQ(skin.getProperties().size(), 1u);
    EXPECT_EQ(skin.property("textColour")->getLabel(), "Second");
    EXPECT_EQ(skin.propertyKind("textColour"), SkinPropertyKind::String);
}

TEST(InterfaceSkin, UnknownPropertyKindIsALoadError)
{
    // One value lies below the valid kinds and one above. The last has all bits set and would be
    // -1 if read as signed.
    for (std::uint32_t kind : {0u, 7u, 0xFFFFFFFFu}) {
        Bytes b;
        b.str("Bad").u32(1).u32(1);
        // Apart from the kind the entry is well formed, so the kind is what makes the load throw.
        entry(b, kind, "radius", "Corner radius", 5);
        b.tag(147).i32(300).i32(3);
        InterfaceSkin skin;
        EXPECT_THROW(TestBytes::loadFrom(skin, b.data, 791), std::runtime_error) << kind;
    }
}

TEST(InterfaceSkinSet, SkinsByName)
{
    // The flag of skin() decides what happens for an unknown name: false gives null, true creates
    // a skin of the set's item type with the default transition. An existing skin is returned as
    // it is.
    InterfaceSkinSet set(2);
    EXPECT_EQ(set.skin("A", false), nullptr);
    InterfaceSkin* created = set.skin("Line\nfeed", true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->getName(), "Line\nfeed"); // created under the name as given
    EXPECT_EQ(created->getItemType(), 2);
    EXPECT_EQ(created->getTransition(), SkinTransition());
    EXPECT_EQ(set.skin("Line\nfeed", true), created);

    set.insertSkin(std::make_unique<InterfaceSkin>("A", 2));
    set.insertSkin(std::make_unique<InterfaceSkin>("B", 2));
    // The new name is already taken. Three skins become two, and one of them is called B.
    set.renameSkin("A", "B");
    ASSERT_EQ(set.getSkins().size(), 2u);
    EXPECT_EQ(set.skin("A", false), nullptr);
    EXPECT_EQ(set.skin("B", false)->getName(), "B");
    set.renameSkin("Missing", "C");
    EXPECT_EQ(set.getSkins().size(), 2u);
    // renameSkin turns the line break into a space and files the skin under that cleaned name,
    // unlike skin(), which uses the name as given. A lookup must use "C D".
    set.renameSkin("B", "C\nD");
    EXPECT_NE(set.skin("C D", false), nullptr);
    set.removeSkin("C D");
    // Removing an unknown name does nothing, so the skin with the line break is the one left.
    set.removeSkin("Missing");
    EXPECT_EQ(set.getSkins().size(), 1u);
}

TEST(InterfaceSkinSet, StreamForms)
{
    InterfaceSkinSet empty(4);
    EXPECT_EQ(TestBytes::saveToBytes(empty), Bytes().u32(4).u32(0).data);

    InterfaceSkinSet set(1);
    set.skin("Night", true)->setProperty(std::make_unique<ColourSkinProperty>("textColour", "Text colour", "white"));
    // Day is created after Night but written before it, because skins go out in the order of their
    // names.
    set.skin("Day", true);
    const QByteArray bytes = TestBytes::saveToBytes(set);
    Bytes expected;
    // Each skin follows a tag 148. One without properties still writes its item type, the count 0
    // and the default transition 300, 3.
    expected.u32(1).u32(2).tag(148).str("Day").u32(1).u32(0).tag(147).i32(300).i32(3).tag(148).str("Night").u32(1).u32(1);
    entry(expected, 5, "textColour", "Text colour", QStringLiteral("white"));
    expected.tag(147).i32(300).i32(3);
    EXPECT_EQ(bytes, expected.data);

    InterfaceSkinSet loaded;
    TestBytes::loadFrom(loaded, bytes, 791);
    EXPECT_EQ(loaded.getItemType(), 1);
    // The const access has an overload without the flag, as it cannot create a skin.
    EXPECT_EQ(std::as_const(loaded).skin("Night")->value("textColour"), QVariant(QStringLiteral("white")));
    InterfaceSkinSet text;
    TestBytes::textRoundTrip(set, text);
    EXPECT_EQ(text.getSkins().size(), 2u);
    TestBytes::expectEveryTruncationFails<InterfaceSkinSet>(bytes, 791);

    // A copy is deep.
    InterfaceSkinSet copy(set);
    copy.skin("Night", false)->setValue("textColour", "black");
    EXPECT_EQ(std::as_const(set).skin("Night")->value("textColour"), QVariant(QStringLiteral("white")));

    // A stored count beyond what the stream holds is refused before anything is made.
    InterfaceSkinSet huge;
    // The count promises more than two thousand million skins and no bytes follow.
    EXPECT_THROW(TestBytes::loadFrom(huge, Bytes().u32(1).u32(0x7FFFFFFF).data, 791), std::runtime_error);
}

TEST(SkinPropertyKey, OrderAndStream)
{
    // The item type is compared first, so "z" under type 1 comes before "a" under type 2.
    EXPECT_LT(SkinPropertyKey(1, "z"), SkinPropertyKey(2, "a"));
    // Keys compare by character code: "Z" is 90 and "a" is 97. An order that ignored case would
    // put them the other way round.
    EXPECT_LT(SkinPropertyKey(1, "Z"), SkinPropertyKey(1, "a"));
    const SkinPropertyKey key(5, "showTime");
    EXPECT_EQ(TestBytes::saveToBytes(key), Bytes().u32(5).str("showTime").data);
    SkinPropertyKey loaded;
    TestBytes::textRoundTrip(key, loaded);
    EXPECT_EQ(loaded, key);
}

} // namespace InterfaceSkinTestFile
