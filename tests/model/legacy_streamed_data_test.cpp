/*
 * Checks the records that take up data from older archive versions. Single records are loaded from
 * hand-built bytes and compared field by field, including the order in which patch records sort.
 * The last test attaches a LegacyStreamedData to an input stream, gets the same object back
 * through fromStream, and fills its tables directly to check their keys.
 */
#include "model/core/background_element.h"
#include "model/legacy_streamed_data.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <set>

using TestBytes::Bytes;

TEST(LegacyStreamedData, RetiredRecordsHaveTheirInitialValues)
{
    const LegacyStreamedData::PatchRecord patch;
    EXPECT_EQ(patch.a, 0xFFFFFFFFu);
    EXPECT_EQ(patch.b, 256u);
    EXPECT_EQ(patch.c, 0);
    EXPECT_EQ(patch.d, 1);
    const LegacyStreamedData::DaliPatchRecord dali;
    EXPECT_EQ(dali.a, -1);
    EXPECT_EQ(dali.b, 256u);
    EXPECT_EQ(LegacyStreamedData::Skin().flag, 0);
}

TEST(LegacyStreamedData, PatchRecords)
{
    LegacyStreamedData::PatchRecord patch;
    TestBytes::loadFrom(patch, Bytes().u32(7).u32(0xFFFFFFFF).u16(3).u16(4).data, 100);
    EXPECT_EQ(patch.a, 7u);
    EXPECT_EQ(patch.b, 0xFFFFFFFFull); // widened, not sign-extended
    EXPECT_EQ(patch.c, 3);
    EXPECT_EQ(patch.d, 4);

    using Patch = LegacyStreamedData::PatchRecord;
    // Ordered by a, then c, then b, then d.
    EXPECT_LT((Patch{1, 5, 0, 0}), (Patch{1, 6, 0, 0}));
    EXPECT_LT((Patch{1, 9, 0, 0}), (Patch{2, 1, 0, 0}));
    // c is compared before b although it comes after it in the record: 0 against 1 decides, and
    // the larger b of 9 does not matter.
    EXPECT_LT((Patch{1, 9, 0, 0}), (Patch{1, 1, 1, 0}));
    EXPECT_LT((Patch{1, 1, 1, 0}), (Patch{1, 1, 1, 1}));
    EXPECT_LT((Patch{0xFFFFFFFF, 0, 0, 0}), (Patch{0xFFFFFFFF, 0, 0xFFFF, 0})); // unsigned
    std::set<Patch> records{{2, 1, 0, 0}, {1, 6, 0, 0}, {1, 5, 0, 0}};
    EXPECT_EQ(records.begin()->b, 5u);

    LegacyStreamedData::DaliPatchRecord dali;
    TestBytes::loadFrom(dali, Bytes().u32(0xFFFFFFFE).u32(0x80000000).data, 100);
    // a is signed here, so 0xFFFFFFFE reads as -2; b is not, so 0x80000000 stays positive.
    EXPECT_EQ(dali.a, -2);
    EXPECT_EQ(dali.b, 0x80000000ull);
}

TEST(LegacyStreamedData, ContentMaskByArchiveVersion)
{
    auto tail = [](Bytes& b, std::int32_t rotation) {
        b.f64(1.5).f64(2.5).i32(640).i32(480).i32(rotation).f64(-3).f64(4).u32(11).u32(12);
        // These factors are exact in binary, so narrowing them back to float still allows the
        // plain equality check.
        for (double f : {0.25, 0.5, 0.75, 1.0})
            b.f64(f); // floats are stored as doubles
    };
    struct Case
    {
        quint16 version;
        bool named;
        std::int32_t stored;
        std::int32_t rotation;
    };
    // Up to 149 the rotation is stored in whole turns and loading multiplies it by 360: 2 gives
    // 720 and -1 gives -360. From 150 on it is taken as stored, so 90 stays 90. The name is
    // present from 77 on.
    const Case cases[] = {{76, false, 2, 720}, {77, true, 2, 720}, {120, true, 2, 720}, {149, true, -1, -360},
                          {150, true, 90, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes b;
        if (c.named)
            b.str("Target");
        tail(b, c.stored);
        LegacyStreamedData::ContentMask mask;
        TestBytes::loadFrom(mask, b.data, c.version);
        EXPECT_EQ(mask.name, c.named ? QString("Target") : QString());
        EXPECT_EQ(mask.point, QPointF(1.5, 2.5));
        EXPECT_EQ(mask.size, QSize(640, 480));
        EXPECT_EQ(mask.rotation, c.rotation);
        EXPECT_EQ(mask.position, QPointF(-3, 4));
        EXPECT_EQ(mask.firstValue, 11u);
        EXPECT_EQ(mask.secondValue, 12u);
        EXPECT_EQ(mask.factors, (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
    }
}

TEST(LegacyStreamedData, WebUsersAndSkins)
{
    LegacyStreamedData::WebUser user;
    // The data is preceded by its length, 3, and has no terminator; the flag follows at once.
    TestBytes::loadFrom(user, Bytes().u32(3).raw("abc").u8(9).data, 100);
    EXPECT_EQ(user.data, QByteArray("abc"));
    EXPECT_EQ(user.flag, 9);

    LegacyStreamedData::Skin skin;
    TestBytes::loadFrom(skin, Bytes().str("Dark").u8(1).data, 100);
    EXPECT_EQ(skin.name, "Dark");
    EXPECT_EQ(skin.flag, 1);
}

TEST(LegacyStreamedData, TablesOfALoadReachedThroughTheStream)
{
    Archive::BinaryInStream in;
    EXPECT_EQ(LegacyStreamedData::fromStream(in), nullptr);
    auto data = std::make_shared<LegacyStreamedData>();
    LegacyStreamedData::attachTo(in, data);
    ASSERT_EQ(LegacyStreamedData::fromStream(in), data);

    data->addLayoutBackgroundReference(23, 4, {77, 1});
    EXPECT_EQ(data->getLayoutBackgroundReferences().at(23).at(4).reference, 77u);
    data->addLayoutBackgroundImage(23, 4, std::make_shared<BackgroundElement>());
    // The layout id 4 goes in the upper 32 bits and the array id 23 in the lower, giving
    // 17179869207.
    EXPECT_EQ(data->getLayoutBackgroundImages().count((std::uint64_t(4) << 32) | 23), 1u);
    data->addOldMaskAdjustment(150);
    // 0xFFFFFFFF is not recorded: 150 remains the only bit set.
    data->addOldMaskAdjustment(0xFFFFFFFF);
    EXPECT_TRUE(Pellin::safeBitvectorTest(data->getOldMaskAdjustments(), 150));
    EXPECT_EQ(data->getOldMaskAdjustments().count(), 1u);
    data->addMediaClipResourceKey(3, 99);
    EXPECT_EQ(data->getMediaClipResourceKeys().at(3), 99u);
}
