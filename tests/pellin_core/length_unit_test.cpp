/*
 * Pins the conversion factors, names, suffixes and decimal places of the length units, and the
 * behaviour of the strategy object that holds a current unit. One table drives the checks for the
 * known units, while separate tests cover exact floating-point results, a value outside the
 * enumeration, streaming and comparison through QVariant, and the change signal.
 */
#include "pellin_core/length_strategy.h"
#include "pellin_core/length_unit.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QVariant>

#include <gtest/gtest.h>

using Pellin::LengthUnit;

namespace LengthUnitTestFile {

struct UnitRow
{
    LengthUnit unit;
    // Millimetres in one unit, so 2 ft must come to 609.6 mm and convert back to 2. None counts as
    // 1 and passes lengths through.
    double millimetresPerUnit;
    const char* name;
    QString suffix;
    int decimalPlaces;
};

const UnitRow UnitRows[] = {
    {LengthUnit::None, 1.0, "None", QString(), 0},
    {LengthUnit::Millimeters, 1.0, "Millimeters", "mm", 0},
    {LengthUnit::Centimeters, 10.0, "Centimeters", "cm", 1},
    {LengthUnit::Meters, 1000.0, "Meters", "m", 3},
    {LengthUnit::Feet, 304.8, "Feet", "ft", 2},
    {LengthUnit::Inches, 25.4, "Inches", QString(QChar(0x2033)), 0},
};

TEST(LengthUnit, TableOfNamesSuffixesAndPlaces)
{
    for (const UnitRow& row : UnitRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Pellin::getLengthUnitName(row.unit), QString::fromLatin1(row.name));
        EXPECT_EQ(Pellin::getLengthUnitSuffix(row.unit), row.suffix);
        EXPECT_EQ(Pellin::decimalPlacesForUnit(row.unit), row.decimalPlaces);
        EXPECT_DOUBLE_EQ(Pellin::toMillimeters(2.0, row.unit), 2.0 * row.millimetresPerUnit);
        EXPECT_DOUBLE_EQ(Pellin::fromMillimeters(2.0 * row.millimetresPerUnit, row.unit), 2.0);
    }
    // The inch suffix is the one double-prime character, not the letters "in".
    EXPECT_EQ(Pellin::getLengthUnitSuffix(LengthUnit::Inches).size(), 1);
}

TEST(LengthUnit, FeetConvertInTheFixedOrder)
{
    // Multiplied in three steps on the way in, one division on the way out.
    const double in = ((1.0 * 12.0) * 2.54) * 10.0;
    // Compared with EXPECT_EQ, not EXPECT_DOUBLE_EQ, so the last bit counts: floating-point
    // products depend on the order of the steps, and folding them into one factor may change the
    // result.
    EXPECT_EQ(Pellin::toMillimeters(1.0, LengthUnit::Feet), in);
    EXPECT_EQ(Pellin::fromMillimeters(in, LengthUnit::Feet), in / 304.8);
    EXPECT_EQ(Pellin::toMillimeters(3.0, LengthUnit::Inches), (3.0 * 2.54) * 10.0);
}

TEST(LengthUnit, UnknownUnitConvertsToZeroAndHasNoTexts)
{
    // One past Inches, which streams as 5 below. Conversions answer 0 here rather than passing the
    // length through as None does.
    const auto unknown = static_cast<LengthUnit>(6);
    EXPECT_EQ(Pellin::fromMillimeters(123.0, unknown), 0.0);
    EXPECT_EQ(Pellin::toMillimeters(123.0, unknown), 0.0);
    EXPECT_TRUE(Pellin::getLengthUnitName(unknown).isEmpty());
    EXPECT_TRUE(Pellin::getLengthUnitSuffix(unknown).isEmpty());
    EXPECT_EQ(Pellin::decimalPlacesForUnit(unknown), 0);
}

TEST(LengthUnit, MetaTypeStreamsAsSixteenBitsAndCompares)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << QVariant::fromValue(LengthUnit::Feet);
    }
    // A QVariant of a custom type is stored under its type name, so reading it back needs the type
    // to be known by that name and to have stream operators.
    QDataStream in(bytes);
    QVariant back;
    in >> back;
    ASSERT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(back.value<LengthUnit>(), LengthUnit::Feet);
    EXPECT_EQ(QMetaType::fromName("Pellin::LengthUnit"), QMetaType::fromType<LengthUnit>());

    QByteArray raw;
    {
        QDataStream out(&raw, QIODevice::WriteOnly);
        out << LengthUnit::Inches;
    }
    // QDataStream writes the high byte first by default, so Inches with the value 5 becomes the
    // bytes 00 05. A changed enumerator value or width would show here.
    EXPECT_EQ(raw, QByteArray::fromHex("0005"));

    // Less means that the values are ordered; for types it can't compare, QVariant answers
    // Unordered.
    EXPECT_EQ(QVariant::compare(QVariant::fromValue(LengthUnit::Meters), QVariant::fromValue(LengthUnit::Feet)),
              QPartialOrdering::Less);
    EXPECT_EQ(QVariant::fromValue(LengthUnit::Meters), QVariant::fromValue(LengthUnit::Meters));
}

TEST(DefaultLengthStrategy, EmitsOnlyOnRealChange)
{
    Pellin::DefaultLengthStrategy strategy(LengthUnit::Millimeters);
    int emitted = 0;
    QObject::connect(&strategy, &Pellin::LengthStrategy::unitChanged, [&] { ++emitted; });

    EXPECT_FALSE(strategy.setUnit(LengthUnit::Millimeters));
    EXPECT_EQ(emitted, 0);

    EXPECT_TRUE(strategy.setUnit(LengthUnit::Feet));
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(strategy.getUnit(), LengthUnit::Feet);
    EXPECT_EQ(strategy.getDecimalPlaces(), 2);
    EXPECT_EQ(strategy.getSuffix(), QStringLiteral("ft"));

    // Through the abstract interface, as widgets use it.
    Pellin::LengthStrategy& base = strategy;
    // base is the same object, so the counter goes on from 1 to 2.
    EXPECT_TRUE(base.setUnit(LengthUnit::Meters));
    EXPECT_EQ(emitted, 2);
    EXPECT_EQ(base.getSuffix(), QStringLiteral("m"));
    EXPECT_EQ(base.getDecimalPlaces(), 3);
}

} // namespace LengthUnitTestFile
