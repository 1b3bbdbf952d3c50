/*
 * Builds compositions, content targets, masks and adjustments, then checks how instances are
 * numbered and how the objects are written to and read from archive streams. Expected streams are
 * put together by hand with Bytes, field after field, and compared with the saved bytes; a load is
 * mostly judged by saving the loaded object again. Binary loads go through loadWithLegacy, which
 * sets the version, object id and legacy record before the load and refuses leftover bytes. The
 * mask comparisons depend on pixel rows padded to four bytes, as maskPixels lays them out.
 */
#include "model/core/output_mask.h"
#include "model/core/content_target_instance.h"
#include "model/core/content_target.h"
#include "model/core/composition.h"
#include "model/core/adjustment.h"

#include "archive/binary_stream.h"
#include "model/legacy_streamed_data.h"
#include "stream_bytes.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstring>

using TestBytes::Bytes;

namespace CompositionsTestFile {

// A fixed id rather than a created one, so that the expected bytes of an image mask are the same
// on each run.
const QUuid maskImage("{9a1b2c3d-4e5f-4a6b-8c7d-0e1f2a3b4c5d}");

// Loads with the object id and a legacy-data record as the array reader sets them.
template <class T>
std::shared_ptr<LegacyStreamedData> loadWithLegacy(T& object, const QByteArray& bytes, quint16 version,
                                                   std::uint32_t objectId = 6)
{
    // Shared between the stream and the caller: the stream is gone on return, while the caller can
    // still look up what an old form filed in the record.
    auto legacy = std::make_shared<LegacyStreamedData>();
    // QBuffer takes a pointer to a non-const array and reads from it in place, so the copy must
    // outlive the buffer.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    Archive::BinaryInStream in;
    in.setDevice(&buffer);
    // The version has to be set before load, since it decides which fields are read from the
    // bytes.
    in.version = version;
    in.setOOBData(Archive::OOBObjectId, QVariant::fromValue<quint32>(objectId));
    LegacyStreamedData::attachTo(in, legacy);
    object.load(in);
    // A loader that skips a field can still give plausible values in the fields before it. Bytes
    // left at the end reveal that, so they stop the test.
    if (buffer.bytesAvailable() != 0)
        throw std::runtime_error("bytes left unread");
    // The mask's size hand-over leaves the load's legacy record in place.
    EXPECT_EQ(LegacyStreamedData::fromStream(in), legacy);
    return legacy;
}

// Gives a grayscale image's memory, padding included, with the byte at offset i equal to seed + i,
// so a shifted or dropped byte shows up in a comparison.
QByteArray maskPixels(int width, int height, std::uint8_t seed)
{
    // Rounds a row up to a multiple of four bytes. Width 10 gives (80 + 31) / 8 = 13, and clearing
    // the low two bits leaves 12; width 2 gives 5, then 4.
    const int row = ((width * 8 + 31) / 8) & ~3;
    QByteArray bytes(row * height, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(seed + i);
    return bytes;
}

// Appends a map of instances in stream form: the count, then for a key k the key byte and a record
// with point (k, -k) and flags k. Key 2 therefore reads back as point (2, -2) with flags 2.
Bytes& instancesMap(Bytes& b, std::initializer_list<std::uint8_t> keys)
{
    b.tag(8).u32(static_cast<std::uint32_t>(keys.size()));
    // The key is promoted to int before the minus sign, so -key is a true negative and does not
    // wrap as an unsigned byte would.
    for (std::uint8_t key : keys)
        b.u8(key).tag(257).f64(key).f64(-key).u8(key);
    return b;
}


// An instance id is the target type times 16 plus the slot within the target: type 3, slot 0 is
// 48, and type 1, slot 0 is 16.
TEST(Composition, AddingAndRemovingInstances)
{
    Composition composition;
    // 255 is the composition's answer for no instance, both in searches and when an instance
    // cannot be added.
    EXPECT_EQ(composition.find_first(), 255);
    EXPECT_EQ(composition.addInstance(3, QSize(640, 480), QPointF(1, 2)), 48);
    ASSERT_TRUE(composition.hasInstanceOfType(3));
    EXPECT_EQ(composition.getContentTarget(3)->size, QSize(640, 480));
    EXPECT_EQ(composition.getContentTarget(3)->getInstance(0)->point, QPointF(1, 2));
    // Fills slots 1 to 7. The target exists by now, so the size passed here is ignored and the
    // first call's 640 x 480 stays, as checked below.
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(composition.addInstance(3, QSize(1, 1), QPointF()), 48 + i);
    EXPECT_EQ(composition.addInstance(3, QSize(1, 1), QPointF()), 255); // a ninth one
    EXPECT_EQ(composition.getContentTarget(3)->instances.size(), 8u);
    EXPECT_EQ(composition.getContentTarget(3)->size, QSize(640, 480));
    EXPECT_EQ(composition.contentTargetInstanceCount(), 8);

    // Used by itself, a target answers bare slot numbers without the type, and -1 instead of 255
    // for none.
    ContentTarget target;
    EXPECT_EQ(target.addInstance(), 0);
    EXPECT_EQ(target.addInstance(), 1);
    // A new instance takes the lowest free slot, so the freed slot 0 is handed out again before
    // slot 2.
    target.removeInstance(0);
    EXPECT_EQ(target.addInstance(), 0);
    // Inserting into a taken slot is refused, while slot 5 may be filled with 2 to 4 still empty.
    // The searches below must step over that gap.
    EXPECT_FALSE(target.insertInstance(1, ContentTargetInstance()));
    EXPECT_TRUE(target.insertInstance(5, ContentTargetInstance()));
    EXPECT_EQ(target.find_first(), 0);
    EXPECT_EQ(target.find_last(), 5);
    EXPECT_EQ(target.find_next(1), 5);
    EXPECT_EQ(target.find_next(5), -1);
    EXPECT_EQ(target.find_prev(5), 1);
    EXPECT_EQ(target.find_prev(0), -1);

    // Removing the last instance of a target removes the target.
    Composition small;
    const std::uint8_t id = small.addInstance(1, QSize(10, 10), QPointF());
    EXPECT_EQ(id, 16);
    EXPECT_TRUE(small.exists(id));
    small.removeInstance(id);
    EXPECT_FALSE(small.hasInstanceOfType(1));
    EXPECT_EQ(small.contentTargetInstanceCount(), 0);
}

TEST(Composition, WalkingTheInstancesInOrder)
{
    Composition composition;
    composition.addInstance(1, QSize(1, 1), QPointF());
    composition.addInstance(1, QSize(1, 1), QPointF());
    ContentTarget empty;
    composition.insertTarget(2, empty); // a target without instances is passed over
    // The type is taken even though its target holds no instances, so a second insert is refused.
    EXPECT_FALSE(composition.insertTarget(2, empty));
    composition.addInstance(5, QSize(1, 1), QPointF());

    EXPECT_EQ(composition.find_first(), 16);
    EXPECT_EQ(composition.find_next(16), 17);
    // Slot 1 is the last of type 1 and type 2 is empty, so the walk goes on to type 5, slot 0: 5 *
    // 16 = 80.
    EXPECT_EQ(composition.find_next(17), 80);
    EXPECT_EQ(composition.find_next(80), 255);
    // The walk does not start from an id whose type has no target, even though 80 would come after
    // 48.
    EXPECT_EQ(composition.find_next(0x30), 255); // no target of type 3
    EXPECT_EQ(composition.find_last(), 80);
    EXPECT_EQ(composition.find_prev(80), 17);
    EXPECT_EQ(composition.find_prev(16), 255);
    EXPECT_EQ(composition.contentTargetInstanceCount(), 3);

    ContentTargetInstance instance;
    // The first argument is a bit mask, not a bit number: 0x05 sets bits 0 and 2, and clearing
    // 0x01 leaves 0x04.
    instance.setFlag(0x05, true);
    instance.setFlag(0x01, false);
    EXPECT_EQ(instance.flags, 0x04);
}

// Pins the current binary form byte by byte, with one target per mask kind that stores pixels,
// then sends the same object through a load, the text form, a clone and an assignment.
TEST(Composition, StreamFormWithMasksInBothForms)
{
    Composition composition;
    composition.setObjectId(3);
    composition.setUserNumber(2);
    composition.setUserName("Show");
    composition.setController(7);
    composition.addInstance(0, QSize(10, 3), QPointF(4, 5));
    ContentTarget* target = composition.getContentTarget(0);
    // These fields get values other than their defaults, so a field left out or swapped in the
    // stream changes the bytes. The second target keeps the defaults.
    target->rotation = 90;
    target->position = QPointF(1.5, 2.5);
    target->firstSwitch = true;
    target->value = 77;
    target->setting = 3;
    target->mask.kind = OutputMask::ParameterMask;
    target->mask.parameter1 = 8;
    target->mask.parameter2 = 9;
    target->mask.pixels = Image(10, 3, Image::FormatGrayscale8);
    const QByteArray pixels = maskPixels(10, 3, 1);
    ASSERT_EQ(pixels.size(), 36); // rows of 12
    std::memcpy(target->mask.pixels.bits(), pixels.constData(), 36);
    composition.addInstance(4, QSize(2, 2), QPointF(0, 0));
    ContentTarget* second = composition.getContentTarget(4);
    second->mask.kind = OutputMask::ImageMask;
    second->mask.image = maskImage;
    second->mask.fileName = "mask.png";
    second->mask.pixels = Image(2, 2, Image::FormatGrayscale8);
    std::memcpy(second->mask.pixels.bits(), maskPixels(2, 2, 50).constData(), 8);

    // A name record and the controller come first, then a map of two targets keyed by type. Within
    // a target the order is size, rotation, position, two switches, value, setting, mask and
    // instances.
    Bytes expected;
    expected.tag(441).u32(2).str("Show").u32(7).tag(8).u32(2);
    expected.u8(0).tag(253).i32(10).i32(3).i32(90).f64(1.5).f64(2.5).u8(1).u8(0).u32(77).u8(3);
    // A parameter mask stores its two parameter bytes after kind and flag, where an image mask
    // stores the image id and file name. The pixels follow without a length, so the reader must
    // work it out from the target's size.
    expected.tag(402).u8(1).u8(0).u8(8).u8(9).raw(pixels);
    expected.tag(8).u32(1).u8(0).tag(257).f64(4).f64(5).u8(0);
    expected.u8(4).tag(253).i32(2).i32(2).i32(0).f64(0).f64(0).u8(0).u8(0).u32(0).u8(1);
    expected.tag(402).u8(2).u8(0).raw(maskImage.toRfc4122()).str("mask.png").raw(maskPixels(2, 2, 50));
    expected.tag(8).u32(1).u8(0).tag(257).f64(0).f64(0).u8(0);
    const QByteArray saved = TestBytes::saveToBytes(composition);
    // Compared as hex so that a failure prints readable bytes.
    EXPECT_EQ(saved.toHex(), expected.data.toHex());

    Composition binary;
    loadWithLegacy(binary, saved, Archive::CurrentArchiveVersion);
    EXPECT_EQ(TestBytes::saveToBytes(binary), saved);
    EXPECT_EQ(binary.getContentTarget(0)->mask.pixels.byteCount(), 36);

    Composition text;
    // The text form is not compared itself; it is enough that the object read from it saves to the
    // same binary bytes.
    TestBytes::textRoundTrip(composition, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), saved);

    // Copies share the mask pixels.
    const auto copy = composition.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    // Compares addresses, not contents: equal bytes in separate memory would fail here.
    EXPECT_EQ(static_cast<const Composition&>(*copy).getContentTarget(0)->mask.pixels.bits(),
              composition.getContentTarget(0)->mask.pixels.bits());
    Composition assigned;
    assigned = composition;
    EXPECT_EQ(TestBytes::saveToBytes(assigned), saved);
}

// Writes the same composition as it was stored at versions on both sides of the format changes,
// and checks that fields a version lacks end up with their defaults.
TEST(Composition, OlderForms)
{
    struct Case
    {
        quint16 version;
        // Stored rotations are multiplied by 360 before version 150: a stored 1 loads as 360 and a
        // stored 2 as 720. From 150 the number is taken as it is.
        std::int32_t storedRotation;
        std::int32_t rotation;
        // For the versions that move the position, half of the size less one is subtracted: 0 -
        // (100 - 1) / 2 = -49.5 and 0 - (50 - 1) / 2 = -24.5.
        QPointF position;
        // True where the version's stream holds the field. The flags drive both the bytes written
        // and the values expected.
        bool switches, value, setting, mask;
        std::uint32_t userNumber;
    };
    // Size 100 x 50 stored at (0, 0): before 175 the position moves to the centre convention.
    const Case cases[] = {
        {791, 1, 1, {0, 0}, true, true, true, true, 5},
        {300, 1, 1, {0, 0}, true, true, true, true, 5},
        {299, 1, 1, {0, 0}, true, true, false, true, 5},
        {176, 1, 1, {0, 0}, true, true, false, true, 5},
        {175, 1, 1, {0, 0}, true, false, false, true, 5},
        {174, 1, 1, {-49.5, -24.5}, true, false, false, true, 5},
        {150, 1, 1, {-49.5, -24.5}, true, false, false, false, 5},
        {149, 1, 360, {-49.5, -24.5}, true, false, false, false, 5},
        {120, 2, 720, {-49.5, -24.5}, true, false, false, false, 5},
        {119, 1, 360, {-49.5, -24.5}, false, false, false, false, 5},
        {62, 1, 360, {-49.5, -24.5}, false, false, false, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes b;
        // From 300 the number and name form a tagged record, number first. Before that they are
        // untagged and the name comes first.
        if (c.version >= 300)
            b.tag(441).u32(c.userNumber).str("Old");
        else
            b.str("Old").u32(c.userNumber);
        b.u32(7).tag(8).u32(1).u8(1).tag(253).i32(100).i32(50).i32(c.storedRotation).f64(0).f64(0);
        if (c.switches)
            b.u8(1).u8(1);
        if (c.value)
            b.u32(66);
        if (c.setting)
            b.u8(4);
        if (c.mask)
            b.tag(402).u8(0).u8(1);
        instancesMap(b, {0, 2});

        Composition composition;
        loadWithLegacy(composition, b.data, c.version);
        EXPECT_EQ(composition.getUserNumber(), c.userNumber);
        EXPECT_EQ(composition.getUserName(), "Old");
        EXPECT_EQ(composition.getController(), 7u);
        const ContentTarget* target = composition.getContentTarget(1);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->rotation, c.rotation);
        EXPECT_EQ(target->position, c.position);
        EXPECT_EQ(target->firstSwitch, c.switches);
        // The expected values for absent fields are 0 for the value, 1 for the setting and false
        // for the mask flag.
        EXPECT_EQ(target->value, c.value ? 66u : 0u);
        EXPECT_EQ(target->setting, c.setting ? 4 : 1);
        EXPECT_EQ(target->mask.flag, c.mask);
        EXPECT_EQ(target->instances.size(), 2u);
        // The slot numbers are the map keys, so the instance stored under 2 is not moved down to
        // slot 1.
        EXPECT_EQ(target->getInstance(2)->point, QPointF(2, -2));
        EXPECT_EQ(target->getInstance(2)->flags, 2);
    }
    // Before 62 there are no targets.
    Composition oldest;
    // The bytes end after the controller number, so a loader that looked for targets here would
    // run out of data.
    loadWithLegacy(oldest, Bytes().str("A").u32(1).u32(7).data, 61);
    EXPECT_TRUE(oldest.getTargets().empty());
}

TEST(OutputMask, PixelsFollowTheTargetSize)
{
    // A mask whose pixel image no longer matches its target (the target was
    // resized) is still written as its loader reads it.
    ContentTarget target;
    // The target is 6 x 2 while its mask image is 4 x 3. Since the stream has no pixel size,
    // writing the image as it is would give 12 bytes where the loader expects 16.
    target.size = QSize(6, 2);
    target.mask.kind = OutputMask::ParameterMask;
    target.mask.pixels = Image(4, 3, Image::FormatGrayscale8);
    target.mask.pixels.fill(0x11);
    const QByteArray saved = [&] {
        Composition composition;
        composition.insertTarget(0, target);
        return TestBytes::saveToBytes(composition);
    }();
    Composition loaded;
    loadWithLegacy(loaded, saved, Archive::CurrentArchiveVersion);
    const Image& pixels = loaded.getContentTarget(0)->mask.pixels;
    ASSERT_EQ(pixels.byteCount(), 16); // rows of 8
    // The four old columns are kept, the two new ones are zero and the last two bytes are padding.
    // The image's third row is dropped, as the target has two.
    const std::uint8_t firstRow[] = {0x11, 0x11, 0x11, 0x11, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(pixels.bits(), firstRow, 8), 0);

    // A target of no size carries no pixel bytes.
    target.size = QSize(-1, -1);
    Composition unsized;
    unsized.insertTarget(0, target);
    Composition back;
    loadWithLegacy(back, TestBytes::saveToBytes(unsized), Archive::CurrentArchiveVersion);
    EXPECT_TRUE(back.getContentTarget(0)->mask.pixels.isNull());

    OutputMask mask;
    mask.kind = OutputMask::ImageMask;
    mask.flag = true;
    mask.fileName = "m.png";
    mask.image = maskImage;
    mask.parameter1 = 3;
    mask.pixels = Image(2, 2, Image::FormatGrayscale8);
    // Clearing resets the kind, parameters, names and pixels but leaves the flag, which is
    // independent of the mask's content.
    mask.clear();
    EXPECT_EQ(mask.kind, OutputMask::NoMask);
    EXPECT_TRUE(mask.flag);
    EXPECT_TRUE(mask.fileName.isEmpty());
    EXPECT_TRUE(mask.image.isNull());
    EXPECT_EQ(mask.parameter1, 0);
    EXPECT_TRUE(mask.pixels.isNull());
}

TEST(OutputMask, AMaskLargerThanTheStreamIsAStreamError)
{
    Bytes b;
    // The claimed size needs 100000 rows of 100000 bytes, ten thousand million in all, which does
    // not fit 32 bits, while 64 bytes follow. The load must fail with a runtime error, and
    // std::bad_alloc is not one.
    b.tag(441).u32(0).str("").u32(0).tag(8).u32(1).u8(0).tag(253).i32(100000).i32(100000).i32(0).f64(0).f64(0);
    b.u8(0).u8(0).u32(0).u8(1).tag(402).u8(1).u8(0).u8(0).u8(0).raw(QByteArray(64, '\0'));
    Composition composition;
    EXPECT_THROW(loadWithLegacy(composition, b.data, 791), std::runtime_error);
}

TEST(Adjustment, StreamForms)
{
    Adjustment adjustment;
    adjustment.setObjectId(1);
    adjustment.setUserNumber(4);
    adjustment.setUserName("Wall");
    adjustment.controller = 2;
    adjustment.point = QPointF(3, 4);
    adjustment.size = QSize(5, 2);
    adjustment.rotation = 1;
    adjustment.position = QPointF(6, 7);
    adjustment.mask.kind = OutputMask::ParameterMask;
    adjustment.mask.pixels = Image(5, 2, Image::FormatGrayscale8);
    std::memcpy(adjustment.mask.pixels.bits(), maskPixels(5, 2, 9).constData(), 16);
    // These fractions are exact in binary, so widening the floats to doubles gives exactly the
    // values written in the expected stream.
    adjustment.factors = {0.5f, 1.0f, 1.5f, 2.0f};
    adjustment.adjustmentSwitch = true;

    Bytes expected;
    expected.tag(441).u32(4).str("Wall").u32(2).f64(3).f64(4).i32(5).i32(2).i32(1).f64(6).f64(7);
    expected.tag(402).u8(1).u8(0).u8(0).u8(0).raw(maskPixels(5, 2, 9));
    expected.f64(0.5).f64(1.0).f64(1.5).f64(2.0).u8(1); // floats are stored as doubles
    const QByteArray saved = TestBytes::saveToBytes(adjustment);
    EXPECT_EQ(saved.toHex(), expected.data.toHex());

    Adjustment binary;
    loadWithLegacy(binary, saved, 791);
    EXPECT_EQ(TestBytes::saveToBytes(binary), saved);
    Adjustment text;
    TestBytes::textRoundTrip(adjustment, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), saved);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const Adjustment&>(*adjustment.clone())), saved);

    // Version 174: the corner convention and the mask record; the rotation is never turned.
    Bytes v174;
    // Unlike a composition of that age, an adjustment stores its number before its name. The
    // stream ends after the four factors, so the switch stays false.
    v174.u32(4).str("").u32(2).f64(3).f64(4).i32(100).i32(50).i32(1).f64(0).f64(0).tag(402).u8(0).u8(0);
    v174.f64(1).f64(1).f64(1).f64(1);
    Adjustment old;
    loadWithLegacy(old, v174.data, 174);
    EXPECT_EQ(old.position, QPointF(-49.5, -24.5));
    EXPECT_EQ(old.rotation, 1);
    EXPECT_FALSE(old.adjustmentSwitch);

    // Before 174 the older two-value mask form is filed for the upgrade when not zero.
    for (std::uint32_t first : {0u, 3u}) {
        Bytes v100;
        // Two 32-bit values stand where later versions have the mask record. The first is 0 or 3,
        // the second 0.
        v100.u32(4).str("A").u32(2).f64(3).f64(4).i32(10).i32(10).i32(1).f64(0).f64(0).u32(first).u32(0);
        v100.f64(1).f64(1).f64(1).f64(1);
        Adjustment older;
        const auto legacy = loadWithLegacy(older, v100.data, 100, 6);
        EXPECT_EQ(older.getUserName(), "A");
        EXPECT_EQ(older.rotation, 1);
        // The bit is the object id given to the load, 6, and is set for 3 but not for 0. The mask
        // itself takes the value as its first parameter while its kind stays at none.
        EXPECT_EQ(Pellin::safeBitvectorTest(legacy->getOldMaskAdjustments(), 6), first != 0);
        EXPECT_EQ(older.mask.kind, OutputMask::NoMask);
        EXPECT_EQ(older.mask.parameter1, first);
        EXPECT_EQ(older.mask.parameter2, 0);
    }
}

TEST(HmzTargetBase, TargetResetsFillTheMaskKeepingAnImageOfTheSize)
{
    // An adjustment serves as the object here, as it has the shared reset methods. The name and
    // image are set first to show that the indexed reset clears them.
    Adjustment target;
    target.mask.fileName = QStringLiteral("logo.png");
    target.mask.image = QUuid::createUuid();
    target.setIndexedTarget(QSize(5, 3), 2, 7);
    EXPECT_EQ(target.mask.kind, OutputMask::ParameterMask);
    EXPECT_EQ(target.mask.parameter1, 2);
    EXPECT_EQ(target.mask.parameter2, 7);
    EXPECT_TRUE(target.mask.fileName.isEmpty());
    EXPECT_TRUE(target.mask.image.isNull());
    ASSERT_EQ(target.mask.pixels.getWidth(), 5);
    ASSERT_EQ(target.mask.pixels.getHeight(), 3);
    EXPECT_EQ(target.mask.pixels.getFormat(), Image::FormatGrayscale8);
    // Kept to tell a refilled image from a new one: the address must be the same after the next
    // reset.
    const std::uint8_t* kept = target.mask.pixels.bits();
    // Steps by bytesPerLine, not by width, because rows can be longer than their five pixels.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(kept[y * target.mask.pixels.bytesPerLine() + x], 255);

    // The same size keeps the image and fills it again.
    target.mask.pixels.bits()[0] = 0;
    target.mask.fileName = QStringLiteral("panel");
    // The named reset takes the file name already in the mask and does not clear it, so the name
    // has to be set before this call.
    target.setNamedTarget(QSize(5, 3));
    EXPECT_EQ(target.mask.kind, OutputMask::ImageMask);
    EXPECT_EQ(target.mask.fileName, QStringLiteral("panel"));
    EXPECT_EQ(target.mask.pixels.bits(), kept);
    EXPECT_EQ(kept[0], 255);
    // Another size replaces it; no size leaves no pixels.
    target.setNamedTarget(QSize(2, 2));
    EXPECT_EQ(target.mask.pixels.getWidth(), 2);
    // A width of zero is enough to leave no image, whatever the height.
    target.setIndexedTarget(QSize(0, 4), 1, 1);
    EXPECT_TRUE(target.mask.pixels.isNull());
}

} // namespace CompositionsTestFile
