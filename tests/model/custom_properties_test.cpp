/*
 * Checks a store of texts keyed by array, property name and object id. A property has to exist
 * before setPropertyValue can give an object a value for it, and objects without a value read as
 * an empty text. The tests cover editing, moving all values of an object at once, the stream
 * layout before and after its change, and the limits that follow from the widths of the stored
 * counts. Each test builds its own store, so none depends on another.
 */
#include "model/core/custom_properties.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace CustomPropertiesTestFile {

// supportedArrays returns the ids in this order, which is not numeric, while the saved form has
// the lower id first.
constexpr Archive::ArrayId Fixtures = 2;
constexpr Archive::ArrayId Layouts = 23;
constexpr Archive::ArrayId Timelines = 14;

// The set is made for 2000 places, so the ids passed in have to stay below that.
Pellin::Bitvector idSet(std::initializer_list<std::uint32_t> ids)
{
    Pellin::Bitvector set = Pellin::makeBitvector(2000);
    for (std::uint32_t id : ids)
        set.set(id);
    return set;
}


TEST(CustomProperties, PropertiesAndValues)
{
    CustomProperties properties;
    EXPECT_EQ(CustomProperties::supportedArrays(), (std::vector<Archive::ArrayId>{Fixtures, Layouts, Timelines}));
    EXPECT_EQ(properties.getNumProperties(Fixtures), 0u);

    // Nothing is created for a property that was not added before; the value is ignored.
    properties.setPropertyValue(Layouts, 1, "Floor", "Ground");
    EXPECT_EQ(properties.getNumProperties(Layouts), 0u);

    properties.addProperty(Fixtures, "Zone");
    properties.addProperty(Fixtures, "Circuit");
    // The list is sorted by name; "Zone" was added first.
    EXPECT_EQ(properties.getPropertyList(Fixtures), (std::vector<QString>{"Circuit", "Zone"}));
    properties.setPropertyValue(Fixtures, 4, "Zone", "North");
    properties.addProperty(Fixtures, "Zone"); // keeps its values
    EXPECT_EQ(properties.getPropertyValue(Fixtures, 4, "Zone"), "North");
    // Setting an empty text removes the value, so the object ends up with no entries at all and
    // not with an empty one.
    properties.setPropertyValue(Fixtures, 4, "Zone", "");
    EXPECT_EQ(properties.getPropertyValue(Fixtures, 4, "Zone"), "");
    EXPECT_TRUE(properties.getObjectProperties(Fixtures, 4).empty());

    // The form with a set writes one text to several objects. Reading gives a text only when all
    // the objects share it: object 3 has none, so {1, 2, 3} reads as empty.
    properties.setPropertyValue(Fixtures, "Zone", idSet({1, 2}), "East");
    EXPECT_EQ(properties.getPropertyValue(Fixtures, "Zone", idSet({1, 2})), "East");
    EXPECT_EQ(properties.getPropertyValue(Fixtures, "Zone", idSet({1, 2, 3})), "");
    EXPECT_EQ(properties.getPropertyValue(Fixtures, "Nothing", idSet({1, 2})), "");

    properties.setPropertyValue(Fixtures, 1, "Circuit", "C1");
    properties.addProperty(Fixtures, "Old");
    properties.setPropertyValue(Fixtures, 7, "Old", "moved");
    // Renaming to a name in use replaces that property as a whole. Object 7 brings "moved" along,
    // and the "C1" of object 1 is lost, not merged.
    properties.renameProperty(Fixtures, "Old", "Circuit");
    EXPECT_EQ(properties.getPropertyList(Fixtures), (std::vector<QString>{"Circuit", "Zone"}));
    EXPECT_EQ(properties.getPropertyValue(Fixtures, 7, "Circuit"), "moved");
    EXPECT_EQ(properties.getPropertyValue(Fixtures, 1, "Circuit"), "");

    properties.removeProperty(Fixtures, "Zone");
    EXPECT_EQ(properties.getPropertyList(Fixtures), (std::vector<QString>{"Circuit"}));
}

TEST(CustomProperties, ObjectProperties)
{
    CustomProperties properties;
    properties.addProperty(Fixtures, "Zone");
    properties.addProperty(Fixtures, "Circuit");
    properties.setPropertyValue(Fixtures, 1, "Zone", "North");
    properties.setPropertyValue(Fixtures, 1, "Circuit", "C1");
    properties.setPropertyValue(Fixtures, 2, "Zone", "South");

    // Copying only fills gaps: object 2 has no circuit and receives "C1", but its own zone "South"
    // stays.
    properties.copyObjectProperties(Fixtures, 1, 2);
    EXPECT_EQ(properties.getObjectProperties(Fixtures, 2),
              (CustomProperties::PropertyMap{{"Circuit", "C1"}, {"Zone", "South"}}));

    // Taking returns the values and removes them from the object. The properties themselves
    // remain, so the same map can be put back afterwards.
    const auto taken = properties.takeObjectProperties(Fixtures, 1);
    EXPECT_EQ(taken, (CustomProperties::PropertyMap{{"Circuit", "C1"}, {"Zone", "North"}}));
    EXPECT_TRUE(properties.getObjectProperties(Fixtures, 1).empty());
    properties.setObjectProperties(Fixtures, 1, taken);
    EXPECT_EQ(properties.getObjectProperties(Fixtures, 1), taken);

    // Existing values stay; missing properties are made; empty texts are skipped.
    properties.setObjectProperties(Fixtures, 2, {{"Zone", "West"}, {"Colour", "Red"}, {"Empty", ""}});
    EXPECT_EQ(properties.getPropertyValue(Fixtures, 2, "Zone"), "South");
    EXPECT_EQ(properties.getPropertyValue(Fixtures, 2, "Colour"), "Red");
    // Zone, Circuit and Colour; the empty text made no property.
    EXPECT_EQ(properties.getNumProperties(Fixtures), 3u);

    // Missing properties are made only in an array that already has some. Layouts has none, so
    // nothing is stored, unlike "Colour" in the fixtures above.
    properties.setObjectProperties(Layouts, 1, {{"Floor", "1"}});
    EXPECT_EQ(properties.getNumProperties(Layouts), 0u);
}

TEST(CustomProperties, LoadsByArchiveVersion)
{
    // One fixture property with three values: the value count is one byte up to version 22.
    auto stream = [](bool wideCount) {
        Bytes b;
        // One array with id 2 and one property; the values follow as pairs of object id and text.
        b.u8(1).u32(2).u8(1).str("Zone");
        if (wideCount)
            b.u16(3);
        else
            b.u8(3);
        b.u32(1).str("A").u32(5).str("B").u32(9).str("C");
        return b.data;
    };
    struct Case
    {
        quint16 version;
        bool wideCount;
    };
    // 22 and 23 are the last version with the narrow count and the first with the wide one. A
    // count read at the wrong width would shift the ids and texts behind it, which is why all
    // three values are checked.
    for (const Case& c : {Case{20, false}, Case{22, false}, Case{23, true}, Case{791, true}}) {
        SCOPED_TRACE(c.version);
        CustomProperties properties;
        TestBytes::loadFrom(properties, stream(c.wideCount), c.version);
        EXPECT_EQ(properties.getObjectProperties(Fixtures, 5), (CustomProperties::PropertyMap{{"Zone", "B"}}));
        EXPECT_EQ(properties.getPropertyValue(Fixtures, 9, "Zone"), "C");
        EXPECT_EQ(properties.getPropertyValue(Fixtures, 1, "Zone"), "A");
    }

    CustomProperties empty;
    // A property without values is still a property and must survive loading.
    TestBytes::loadFrom(empty, Bytes().u8(1).u32(23).u8(1).str("Floor").u16(0).data, 791);
    EXPECT_EQ(empty.getPropertyList(Layouts), (std::vector<QString>{"Floor"}));

    CustomProperties truncated;
    // The count announces 60000 values and the data ends there, so the load has to throw.
    EXPECT_THROW(TestBytes::loadFrom(truncated, Bytes().u8(1).u32(2).u8(1).str("Zone").u16(60000).data, 791),
                 std::runtime_error);
}

TEST(CustomProperties, SaveForm)
{
    CustomProperties properties;
    // Added in reverse on purpose, Layouts before Fixtures and object 9 before 5. The saved bytes
    // are in ascending order of both ids, so they do not depend on the order of editing.
    properties.addProperty(Layouts, "Floor");
    properties.addProperty(Fixtures, "Zone");
    properties.setPropertyValue(Fixtures, 9, "Zone", "B");
    properties.setPropertyValue(Fixtures, 5, "Zone", "A");

    Bytes expected;
    // The counts of arrays and properties take one byte each, that of values two. Timelines has no
    // properties and does not appear, so the first count is 2.
    expected.u8(2).u32(2).u8(1).str("Zone").u16(2).u32(5).str("A").u32(9).str("B");
    expected.u32(23).u8(1).str("Floor").u16(0);
    const QByteArray saved = TestBytes::saveToBytes(properties);
    EXPECT_EQ(saved.toHex(), expected.data.toHex());

    CustomProperties binary;
    TestBytes::loadFrom(binary, saved, Archive::CurrentArchiveVersion);
    EXPECT_EQ(binary.getAll(), properties.getAll());
    CustomProperties text;
    TestBytes::textRoundTrip(properties, text);
    EXPECT_EQ(text.getAll(), properties.getAll());

    const auto copy = properties.clone();
    EXPECT_EQ(dynamic_cast<const CustomProperties&>(*copy).getAll(), properties.getAll());
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
}

TEST(CustomProperties, LimitsOfTheStoredCounts)
{
    CustomProperties properties;
    // 255 is the largest number the one-byte property count can hold, so the next new name is
    // refused.
    for (int i = 0; i < 255; ++i)
        ASSERT_TRUE(properties.addProperty(Fixtures, QString::number(i)));
    EXPECT_FALSE(properties.addProperty(Fixtures, "one too many"));
    EXPECT_TRUE(properties.addProperty(Fixtures, "7")); // an existing one is fine
    EXPECT_EQ(properties.getNumProperties(Fixtures), 255u);
    // This way of making properties obeys the same limit: the new one is left out and the call
    // does not fail.
    properties.setObjectProperties(Fixtures, 1, {{"new", "x"}});
    EXPECT_EQ(properties.getNumProperties(Fixtures), 255u);

    // The ids 100 to 353 are 254 arrays, which with Fixtures makes 255, again the most that one
    // byte can count. They also show that addProperty accepts ids outside supportedArrays.
    for (Archive::ArrayId kind = 100; kind < 354; ++kind)
        ASSERT_TRUE(properties.addProperty(kind, "p"));
    EXPECT_FALSE(properties.addProperty(500, "p"));

    CustomProperties values;
    values.addProperty(Timelines, "Many");
    Pellin::Bitvector all = Pellin::makeBitvector(70000);
    all.set();
    // 70000 objects exceed what a 16-bit count can hold. The call returns false but is not undone:
    // values are stored up to the maximum.
    EXPECT_FALSE(values.setPropertyValue(Timelines, "Many", all, "v"));
    EXPECT_EQ(values.getAll().at(Timelines).at("Many").size(), CustomProperties::MaxValuesPerProperty);
    EXPECT_TRUE(values.setPropertyValue(Timelines, 0, "Many", "changed")); // replacing is fine
    EXPECT_NO_THROW(TestBytes::saveToBytes(values));

    // Data loaded on top of existing data can exceed them: that save fails rather than cut a count.
    CustomProperties merged = values;
    // Loading adds to what is there instead of clearing it. Object 69999 puts the property over
    // the maximum, which only the save then reports.
    TestBytes::loadFrom(merged, Bytes().u8(1).u32(Timelines).u8(1).str("Many").u16(1).u32(69999).str("x").data, 791);
    EXPECT_THROW(TestBytes::saveToBytes(merged), std::runtime_error);
}

} // namespace CustomPropertiesTestFile
