/*
 * Checks the registry that maps a property UUID to a value type and a name, the value type
 * enumeration, and the key that joins a UUID with array, object and instance numbers. The registry
 * is reached through static functions, so what registerProperty adds goes into state shared by the
 * whole process. Keys are tested for validity, ordering and use in variants, then for their binary
 * and text forms, where a hand-built byte sequence fixes the binary layout.
 */
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/interaction_value_type.h"
#include "model/interfaces/interaction_property_key.h"
#include "model/interfaces/interaction_property_registry.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace InteractionPropertiesTestFile {

// Appends a UUID as one 32-bit, two 16-bit and eight single-byte parts. It writes no tag, so the
// caller decides what surrounds it, and it returns the same buffer for chaining.
Bytes& uuid(Bytes& bytes, const QUuid& id)
{
    bytes.u32(id.data1).u16(id.data2).u16(id.data3);
    for (unsigned char b : id.data4)
        bytes.u8(b);
    return bytes;
}


// The model library is linked statically into this test: the fourteen kinds
// must be there without any registration call.
TEST(InteractionPropertyRegistry, HoldsTheFourteenKinds)
{
    // The value type is kept as a plain integer so that the table fixes the stored numbers too;
    // renumbering the enumeration would fail here even if the names still matched.
    struct Kind
    {
        const char* uuid;
        int valueType;
        const char* name;
        QUuid constant;
    };
    namespace P = InteractionProperties;
    const Kind kinds[] = {
        {"{87F9E8AF-93B0-47B1-832C-9E9DC1A1AB33}", 6, "Active Scene", P::ActiveScene},
        {"{210A5523-430A-400D-B183-A18F491EA7E2}", 5, "Active Tag", P::ActiveTag},
        {"{B22F4BB2-4F34-444A-A355-B95CF908BF65}", 4, "Analog Input", P::AnalogInput},
        {"{F00F4350-334B-4526-9983-17F662CB6BF0}", 4, "DALI Direct Level", P::DaliDirectLevel},
        {"{53456BFA-E1D5-4990-8F1D-08ED6DD63FD7}", 2, "DALI Level Down", P::DaliLevelDown},
        {"{EDF1E96E-6DED-40A3-99DC-66ECE3CA5B4A}", 2, "DALI Level Off", P::DaliLevelOff},
        {"{C9E4E4C4-9BE6-4314-A86C-16A719B72D37}", 2, "DALI Level Up", P::DaliLevelUp},
        {"{22BB1D1A-AA08-4F5A-A12F-EFD2D0E1859E}", 3, "DALI Scene", P::DaliScene},
        {"{E77B6098-2736-4B04-9778-A3169B5AF289}", 2, "Digital Input", P::DigitalInput},
        {"{05015E8D-1FD7-41E7-AEC1-679683048065}", 2, "Digital Output", P::DigitalOutput},
        {"{A7BA8027-CDDE-44F3-B691-17485261C51C}", 2, "Emergency", P::Emergency},
        {"{DE930A3E-1497-43E0-A374-964D0F61E6FF}", 4, "Intensity Master", P::IntensityMaster},
        {"{C70EB734-EFDE-419F-B09F-B3FF91021A7E}", 2, "Push Button", P::PushButton},
        {"{EA0BE6D1-45DD-41CB-9477-E4781BDF2CCF}", 2, "Suppress Schedule", P::SuppressSchedule},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const QUuid id = QUuid::fromString(QLatin1String(kind.uuid));
        // Parsing the text form and comparing it with the constant catches a mistyped digit in
        // either one.
        EXPECT_EQ(id, kind.constant);
        EXPECT_EQ(static_cast<int>(InteractionPropertyRegistry::valueTypeOf(id)), kind.valueType);
        EXPECT_EQ(InteractionPropertyRegistry::nameOf(id), QString::fromLatin1(kind.name));
    }

    const QUuid unknown = QUuid::fromString(QLatin1String("{00000000-0000-4000-8000-000000000001}"));
    const QUuid otherUnknown = QUuid::fromString(QLatin1String("{00000000-0000-4000-8000-000000000002}"));
    EXPECT_EQ(InteractionPropertyRegistry::valueTypeOf(unknown), InteractionValueType::Unknown);
    EXPECT_TRUE(InteractionPropertyRegistry::nameOf(unknown).isEmpty());
    EXPECT_TRUE(InteractionPropertyRegistry::nameOf(QUuid()).isEmpty());
    // Two unregistered ids both resolve to Unknown and so count as having the same type. A caller
    // that needs a real match has to rule out Unknown itself.
    EXPECT_TRUE(InteractionPropertyRegistry::sameValueType(unknown, otherUnknown));
    EXPECT_FALSE(InteractionPropertyRegistry::sameValueType(unknown, P::PushButton));
    // Push Button and Emergency are different kinds, but both have value type 2, and sameValueType
    // compares nothing else.
    EXPECT_TRUE(InteractionPropertyRegistry::sameValueType(P::PushButton, P::Emergency));
}

TEST(InteractionPropertyRegistry, RegistersFurtherKinds)
{
    // The id is given as text and comes back parsed, ready for lookups. The name is given as a
    // callable, and nameOf returns the text it produces.
    const QUuid id = InteractionPropertyRegistry::registerProperty("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}",
                                                                   InteractionValueType::Number,
                                                                   [] { return QStringLiteral("Counter"); });
    EXPECT_EQ(id, QUuid::fromString(QLatin1String("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}")));
    EXPECT_EQ(InteractionPropertyRegistry::valueTypeOf(id), InteractionValueType::Number);
    EXPECT_EQ(InteractionPropertyRegistry::nameOf(id), "Counter");
    // DALI Scene has value type 3, which is Number, so the new kind is compatible with a built-in
    // one.
    EXPECT_TRUE(InteractionPropertyRegistry::sameValueType(id, InteractionProperties::DaliScene));
}

TEST(InteractionValueType, TextsAndDataStream)
{
    const char* texts[] = {"Unknown", "Any", "On/Off", "Number", "Level", "Tag", "Scene"};
    // The array index is the enumerator's number, so the order of the texts matters: 2 is On/Off
    // and 6 is Scene. The value 7 lies just past the last enumerator and yields an empty text
    // instead of failing.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(valueTypeText(static_cast<InteractionValueType>(i)), QString::fromLatin1(texts[i]));
    EXPECT_TRUE(valueTypeText(static_cast<InteractionValueType>(7)).isEmpty());

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << InteractionValueType::Scene;
    }
    // The enumeration travels as a full 32-bit value, so Scene takes four bytes holding 6.
    EXPECT_EQ(bytes, Bytes().u32(6).data);
    QDataStream in(bytes);
    InteractionValueType read = InteractionValueType::Unknown;
    in >> read;
    EXPECT_EQ(read, InteractionValueType::Scene);
    EXPECT_LT(InteractionValueType::OnOff, InteractionValueType::Scene);
}

TEST(InteractionPropertyKey, PredicatesAndOrder)
{
    const InteractionPropertyKey none;
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(none.isValid());

    // Null and invalid are different states: a key with a kind but no provider array is not null,
    // yet it can't be used.
    const InteractionPropertyKey noArray(InteractionProperties::PushButton, 0xFFFFFFFF, 3);
    EXPECT_FALSE(noArray.isNull());
    EXPECT_FALSE(noArray.isValid());

    // These keys differ only in the instance number, which sameProvider ignores but equality and
    // ordering take into account.
    const InteractionPropertyKey input1(InteractionProperties::DigitalInput, 19, 2, 1);
    const InteractionPropertyKey input2(InteractionProperties::DigitalInput, 19, 2, 2);
    EXPECT_TRUE(input1.isValid());
    EXPECT_TRUE(input1.sameProvider(input2));
    EXPECT_FALSE(input1 == input2);
    EXPECT_TRUE(input1 < input2);
    EXPECT_FALSE(input2 < input1);

    // Provider ids compare unsigned: none sorts after every id.
    const InteractionPropertyKey low(InteractionProperties::DigitalInput, 19, 0x7FFFFFFF);
    // Compared as signed values, 0xFFFFFFFF would be -1 and would sort before 0x7FFFFFFF.
    const InteractionPropertyKey high(InteractionProperties::DigitalInput, 19, 0xFFFFFFFF);
    EXPECT_TRUE(low < high);
    EXPECT_TRUE((InteractionPropertyKey(InteractionProperties::DigitalInput, 46, 0))
                < (InteractionPropertyKey(InteractionProperties::DigitalInput, 0xFFFFFFFF, 0)));
    // The kind decides first.
    const bool kindOrder = InteractionProperties::ActiveScene < InteractionProperties::PushButton;
    // The first key has the larger provider numbers, 99 against 1, so the result can equal the
    // UUID order only if the kind is compared before them. The expected value is computed because
    // it depends on how QUuid orders its values.
    EXPECT_EQ(InteractionPropertyKey(InteractionProperties::ActiveScene, 99, 99)
                  < InteractionPropertyKey(InteractionProperties::PushButton, 1, 1),
              kindOrder);

    // Keys travel in variants with their own equality.
    EXPECT_EQ(QVariant::fromValue(input1), QVariant::fromValue(InteractionPropertyKey(input1)));
    EXPECT_NE(QVariant::fromValue(input1), QVariant::fromValue(input2));
}

TEST(InteractionPropertyKey, StreamForms)
{
    const InteractionPropertyKey key(InteractionProperties::PushButton, 19, 4, 7);
    Bytes expected;
    // A key saved by itself starts directly with the UUID; tag 521 appears only when a binding
    // stores it as a member.
    uuid(expected, InteractionProperties::PushButton).u32(19).u32(4).u32(7);
    EXPECT_EQ(TestBytes::saveToBytes(key).toHex(), expected.data.toHex());

    for (const InteractionPropertyKey& original : {key, InteractionPropertyKey()}) {
        // The targets start with unrelated values in each field, so a field that loading left
        // untouched would show up. The second original is the null key, which has to survive both
        // forms as well.
        InteractionPropertyKey binary(InteractionProperties::Emergency, 1, 2, 3);
        TestBytes::loadFrom(binary, TestBytes::saveToBytes(original), 791);
        EXPECT_EQ(binary, original);
        InteractionPropertyKey text(InteractionProperties::Emergency, 1, 2, 3);
        TestBytes::textRoundTrip(original, text);
        EXPECT_EQ(text, original);
    }
}

} // namespace InteractionPropertiesTestFile
