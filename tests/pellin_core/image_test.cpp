/*
 * Checks an image class that either allocates its pixels or refers to memory of the caller, in one
 * plane or several. The tests create images, then look at row length, byte count and raw bytes.
 * Refused requests are recognised by unchanged properties or a null image, as initialise is called
 * without using any result.
 */
#include "pellin_core/image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace ImageTestFile {

TEST(Image, AllocatedRowsAreAlignedToFourBytes)
{
    struct Case
    {
        int width, height, format;
        int bytesPerLine, byteCount;
    };
    // Rows are padded to a multiple of four bytes: three grey pixels take 3 bytes and use 4, so
    // two rows need 8. Pixels of 32 bits are aligned already, 3 * 4 = 12.
    const Case cases[] = {
        {3, 2, Image::FormatGrayscale8, 4, 8},
        {3, 2, Image::FormatRgb32, 12, 24},
        {5, 1, Image::FormatArgb32, 20, 20},
        {8, 3, Image::FormatGrayscale8, 8, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " format " << c.format);
        const Image image(c.width, c.height, c.format);
        EXPECT_FALSE(image.isNull());
        EXPECT_EQ(image.getPlaneCount(), 1);
        EXPECT_EQ(image.bytesPerLine(0), c.bytesPerLine);
        EXPECT_EQ(image.byteCount(0), c.byteCount);
        // Asking for a plane beyond the last one is allowed and gives a null pointer or 0.
        EXPECT_EQ(image.bits(1), nullptr);
        EXPECT_EQ(image.bytesPerLine(1), 0);
        EXPECT_EQ(image.byteCount(1), 0);
        for (int i = 0; i < c.byteCount; ++i)
            ASSERT_EQ(image.bits(0)[i], 0);
    }
}

TEST(Image, InvalidRequestsChangeNothing)
{
    Image image(3, 2, Image::FormatRgb32);
    const std::uint8_t* before = image.bits();
    // Besides zero and negative sizes there are sizes too large to count: 70000 * 70000 is 4.9
    // billion pixels, more than a 32-bit int holds.
    for (const std::array<int, 3>& request : {std::array<int, 3>{0, 2, 4}, {3, 0, 4}, {-1, 2, 4}, {3, 2, 13},
                                              {3, 268435456, 24}, {0x7FFFFFFF, 2, 4}, {70000, 70000, 5}}) {
        image.initialise(request[0], request[1], request[2]);
        EXPECT_EQ(image.getWidth(), 3);
        EXPECT_EQ(image.getHeight(), 2);
        EXPECT_EQ(image.getFormat(), Image::FormatRgb32);
        // The same address shows that a refused request keeps the old buffer, so pointers taken
        // before it still hold.
        EXPECT_EQ(image.bits(), before);
    }
    EXPECT_TRUE(Image().isNull());
    EXPECT_TRUE(Image(0, 2, Image::FormatGrayscale8).isNull());
}

TEST(Image, ReinitialisingKeepsTheLeadingBytes)
{
    Image image(4, 1, Image::FormatGrayscale8);
    std::memcpy(image.bits(), "\x01\x02\x03\x04", 4);
    // Twice the height takes the buffer from 4 to 8 bytes. The old bytes stay in front and the new
    // ones are zero.
    image.initialise(4, 2, Image::FormatGrayscale8);
    ASSERT_EQ(image.byteCount(), 8);
    const std::uint8_t expected[] = {1, 2, 3, 4, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(image.bits(), expected, 8), 0);
}

TEST(Image, CopiesShareThePixels)
{
    Image a(2, 2, Image::FormatGrayscale8);
    const Image b = a;
    // There is no copy on write: a change through one image shows in its copies, even const ones.
    a.bits()[0] = 9;
    EXPECT_EQ(b.bits()[0], 9);
    EXPECT_EQ(b.bits(), a.bits());
}

TEST(Image, CallerOwnedPixels)
{
    // Declared before the images that point into it, so the memory outlives them.
    std::array<std::uint8_t, 64> pixels{};
    const Image aligned(pixels.data(), 3, 2, Image::FormatGrayscale8);
    EXPECT_EQ(aligned.bytesPerLine(), 4); // 0 stands for the aligned value
    EXPECT_EQ(aligned.bits(), pixels.data());

    const Image padded(pixels.data(), 3, 2, 16, Image::FormatRgb32);
    EXPECT_EQ(padded.bytesPerLine(), 16);
    EXPECT_EQ(padded.byteCount(), 32);

    Image image;
    // Three pixels of four bytes need 12, so a row length of 11 is refused, and an image that was
    // null stays null.
    image.initialise(pixels.data(), 3, 2, 11, Image::FormatRgb32); // shorter than a row
    EXPECT_TRUE(image.isNull());
    image.initialise(nullptr, 3, 2, 12, Image::FormatRgb32);
    EXPECT_TRUE(image.isNull());
    image.initialise(pixels.data(), 3, 2, 12, Image::FormatYuv420Planar);
    EXPECT_TRUE(image.isNull());
}

TEST(Image, PlanarImagesReferToTheirPlanes)
{
    std::array<std::uint8_t, 16> y{}, u{}, v{};
    // In this format the two colour planes have half the width and height, hence row lengths of 4,
    // 2 and 2.
    Image image({y.data(), u.data(), v.data()}, 4, 4, {4, 2, 2}, Image::FormatYuv420Planar);
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(image.getPlaneCount(), 3);
    EXPECT_EQ(image.bits(2), v.data());
    EXPECT_EQ(image.bytesPerLine(1), 2);
    EXPECT_EQ(image.byteCount(0), 0); // planar images have no byte count
    EXPECT_EQ(Image::depthForFormat(Image::FormatYuv420Planar), 0);

    // Lists of different lengths and packed formats are refused.
    image.initialise({y.data()}, 8, 8, {4, 2}, Image::FormatYuv444Planar);
    // The width is still 4 and not 8, which shows that the request was refused.
    EXPECT_EQ(image.getWidth(), 4);
    image.initialise({y.data()}, 8, 8, {4}, Image::FormatGrayscale8);
    EXPECT_EQ(image.getWidth(), 4);
    // No planes: only the size and format change.
    image.initialise(std::vector<void*>(), 2, 2, std::vector<int>(), Image::FormatYuv422Planar);
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getFormat(), Image::FormatYuv422Planar);
    EXPECT_EQ(image.getPlaneCount(), 3);
}

TEST(Image, Fill)
{
    Image rgb(3, 2, Image::FormatRgb32);
    rgb.fill(0x00123456);
    for (int i = 0; i < 6; ++i) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, rgb.bits() + 4 * i, 4);
        // The 32-bit format without alpha forces the top byte to 0xFF, while the ARGB format below
        // stores the given zero alpha as it is.
        EXPECT_EQ(pixel, 0xFF123456u);
    }
    Image argb(3, 2, Image::FormatArgb32);
    argb.fill(0x00123456);
    std::uint32_t pixel = 0;
    // Byte 20 is where the sixth and last pixel begins, 5 * 4.
    std::memcpy(&pixel, argb.bits() + 20, 4);
    EXPECT_EQ(pixel, 0x00123456u);

    Image grey(3, 2, Image::FormatGrayscale8);
    // Only the lowest byte of the value, 0x7F, is used for grey.
    grey.fill(0xABCDEF7F);
    for (int i = 0; i < grey.byteCount(); ++i)
        EXPECT_EQ(grey.bits()[i], 0x7F); // padding included

    // Caller-owned rows with padding: every pixel filled, the padding left alone.
    std::array<std::uint8_t, 32> pixels{};
    Image padded(pixels.data(), 2, 2, 16, Image::FormatArgb32);
    padded.fill(0x01020304);
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 2; ++x) {
            std::memcpy(&pixel, pixels.data() + row * 16 + 4 * x, 4);
            EXPECT_EQ(pixel, 0x01020304u);
        }
        // Two pixels fill bytes 0 to 7 of a 16-byte row. The rest belongs to the caller and has to
        // stay zero, unlike the padding of an allocated image.
        for (int pad = 8; pad < 16; ++pad)
            EXPECT_EQ(pixels[row * 16 + pad], 0);
    }
}

} // namespace ImageTestFile
