/*
 * Runs addLegacyAdjustments on legacy data built in memory and checks the Adjustment objects it
 * leaves in the database. The version passed in decides how much happens: stored controller
 * records become adjustments at 171 but not at 172, while adjustments marked as having an old mask
 * are still rebuilt at 173. Tests fill the inherited legacy object first, run the conversion
 * inside an edit, and then read back the committed objects.
 */
#include "upgrade/adjustment_upgrade.h"
#include "upgrade_project.h"

#include "model/core/adjustment.h"

#include <vector>

namespace AdjustmentUpgradeTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

class AdjustmentUpgrade : public UpgradeProject
{
protected:
    // The last two arguments decide the expected mask: 0 and 0 give NoMask, while 2 and 7 give a
    // ParameterMask with those parameters. The other values are fixed, so tests can compare them
    // field by field.
    static LegacyOutputData::ContentMask record(const QString& name, std::uint32_t first, std::uint32_t second)
    {
        LegacyOutputData::ContentMask mask;
        mask.name = name;
        mask.point = QPointF(1.5, 2.5);
        mask.size = QSize(40, 20);
        mask.rotation = 90;
        mask.position = QPointF(3, 4);
        mask.firstValue = first;
        mask.secondValue = second;
        mask.factors = {0.5f, 1.0f, 1.5f, 2.0f};
        return mask;
    }

    // Reads committed objects, so call it after the edit has ended. Tests index the result in the
    // order the records were added.
    std::vector<Archive::ConstObjectPtr<Adjustment>> adjustments() const
    {
        std::vector<Archive::ConstObjectPtr<Adjustment>> all;
        for (auto it = Archive::ObjectIterator<Adjustment>::begin(db); it.next();)
            all.push_back(committed<Adjustment>(it.getObjectId()));
        return all;
    }
};

TEST_F(AdjustmentUpgrade, ControllerRecordsBecomeAdjustmentsUpTo171)
{
    legacy.addVideoTarget(3, 0, record(QStringLiteral("Wall"), 0, 0));
    legacy.addVideoTarget(3, 4, record(QStringLiteral("Floor"), 2, 7));

    // This run has to come first, because the empty check would fail once the 171 run has added
    // its objects.
    edit([&] { addLegacyAdjustments(172, db, legacy); });
    EXPECT_TRUE(adjustments().empty());

    edit([&] { addLegacyAdjustments(171, db, legacy); });
    const auto all = adjustments();
    ASSERT_EQ(all.size(), 2u);
    const Adjustment& plain = *all[0];
    EXPECT_EQ(plain.getUserNumber(), 1u);
    EXPECT_EQ(plain.getUserName(), QStringLiteral("Wall"));
    EXPECT_EQ(plain.controller, 3u);
    EXPECT_EQ(plain.point, QPointF(1.5, 2.5));
    EXPECT_EQ(plain.size, QSize(40, 20));
    EXPECT_EQ(plain.rotation, 90);
    EXPECT_EQ(plain.position, QPointF(3, 4));
    EXPECT_EQ(plain.mask.kind, OutputMask::NoMask);
    EXPECT_EQ(plain.factors, (std::array<float, 4>{0.5f, 1.0f, 1.5f, 2.0f}));

    const Adjustment& indexed = *all[1];
    // User numbers are one above the record's key: key 0 became 1 and key 4 becomes 5.
    EXPECT_EQ(indexed.getUserNumber(), 5u);
    EXPECT_EQ(indexed.mask.kind, OutputMask::ParameterMask);
    EXPECT_EQ(indexed.mask.parameter1, 2);
    EXPECT_EQ(indexed.mask.parameter2, 7);
    EXPECT_EQ(indexed.mask.pixels.getWidth(), 40);
    EXPECT_EQ(indexed.mask.pixels.getHeight(), 20);
}

TEST_F(AdjustmentUpgrade, RotationsPassThroughSinglePrecision)
{
    auto large = record(QString(), 0, 0);
    large.rotation = 16777217; // 2^24 + 1: the last bit does not survive a float
    legacy.addVideoTarget(1, 0, large);
    auto negative = record(QString(), 0, 0);
    negative.rotation = -360;
    legacy.addVideoTarget(1, 1, negative);
    edit([&] { addLegacyAdjustments(171, db, legacy); });
    const auto all = adjustments();
    ASSERT_EQ(all.size(), 2u);
    // Floats near 2^24 are 2 apart, so 16777217 lies halfway and rounds to the even neighbour,
    // 16777216.
    EXPECT_EQ(all[0]->rotation, 16777216);
    EXPECT_EQ(all[1]->rotation, -360);
}

TEST_F(AdjustmentUpgrade, MarkedAdjustmentsGetTheTargetOfTheirOldValuesAtEveryVersion)
{
    Archive::ObjectId marked = -1, unmarked = -1;
    edit([&] {
        auto adjustment = std::make_shared<Adjustment>();
        adjustment->size = QSize(6, 3);
        adjustment->mask.parameter1 = 1;
        adjustment->mask.parameter2 = 4;
        marked = add(adjustment);
        // A copy with the same size and parameters, so only the mark can account for a different
        // result.
        unmarked = add(std::make_shared<Adjustment>(*adjustment));
    });
    legacy.addOldMaskAdjustment(marked);
    legacy.addOldMaskAdjustment(77); // gone: skipped

    // 173 is past the records' limit but still had the old target form.
    edit([&] { addLegacyAdjustments(173, db, legacy); });
    const auto rebuilt = committed<Adjustment>(marked);
    EXPECT_EQ(rebuilt->mask.kind, OutputMask::ParameterMask);
    EXPECT_EQ(rebuilt->mask.parameter1, 1);
    EXPECT_EQ(rebuilt->mask.parameter2, 4);
    EXPECT_EQ(rebuilt->mask.pixels.getWidth(), 6);
    EXPECT_EQ(committed<Adjustment>(unmarked)->mask.kind, OutputMask::NoMask);

    // A second run gives the same target.
    const auto before = snapshot();
    edit([&] { addLegacyAdjustments(173, db, legacy); });
    EXPECT_EQ(snapshot(), before);
}

TEST_F(AdjustmentUpgrade, AFullAdjustmentArrayEndsThePass)
{
    // Keys 0 to 100 make 101 records, more than the array takes.
    for (std::uint8_t key = 0; key < 101; ++key)
        legacy.addVideoTarget(1, key, record(QString(), 0, 0));
    // Opened directly and never committed, so adjustments added before the throw are dropped.
    Archive::EditContext transaction(db);
    EXPECT_THROW(addLegacyAdjustments(171, db, legacy), Archive::archive_exception);
}

} // namespace AdjustmentUpgradeTestFile
