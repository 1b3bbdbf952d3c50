#include "model/core/gradient.h"
#include "model/core/gradient_generation_settings.h"
#include "model/register_project_model_types.h"

#include "archive/stream.h"

#include "stream_bytes.h"

#include <QBuffer>
#include <QDataStream>
#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

using TestBytes::Bytes;

namespace GradientTestFile {

RGBData colour(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
{
    RGBData c;
    c.red = r;
    c.green = g;
    c.blue = b;
    c.alpha = a;
    c.temperature = 128;
    c.mask = 31;
    return c;
}

// Frames a gradient so that the helpers can stream it by itself.
struct Holder
{
    ARCHIVE_RECORD_CODE(Holder, 186)
    void load(Archive::InStream& in) { in >> gradient; }
    void save(Archive::OutStream& out) const { out << gradient; }
    Gradient gradient;
};


TEST(Gradient, NullAndSharing)
{
    Gradient a;
    Gradient b;
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a.name().isNull());
    EXPECT_TRUE(a.stops().empty());

    // Changed once, even to nothing, a gradient is no longer null; it still equals the null one.
    b.setName(QString(""));
    EXPECT_FALSE(b.isNull());
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a.isNull());

    // A copy shares until one side changes; the other side never sees the change.
    Gradient original;
    original.setName("sunset");
    original.setStops({{0.0, colour(255, 0, 0)}, {1.0, colour(0, 0, 255)}});
    Gradient copy = original;
    EXPECT_EQ(&copy.stops(), &original.stops());
    copy.setName("dawn");
    copy.setStops({{0.5, colour(1, 2, 3)}});
    EXPECT_EQ(original.name(), "sunset");
    EXPECT_EQ(original.stops().size(), 2u);
    EXPECT_EQ(copy.name(), "dawn");
    EXPECT_NE(copy, original);

    // Assigning a shared value or itself changes nothing.
    Gradient third = original;
    third = original;
    third = third;
    EXPECT_EQ(third, original);
    EXPECT_EQ(&third.stops(), &original.stops());

    // Setting a gradient's stops from its own set leaves them as they are.
    third.setStops(third.stops());
    EXPECT_EQ(third.stops().size(), 2u);
}

TEST(Gradient, CopiesOnSeveralThreads)
{
    Gradient shared;
    shared.setName("shared");
    shared.setStops({{0.25, colour(9, 8, 7)}});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&shared] {
            for (int i = 0; i < 2000; ++i) {
                Gradient copy = shared;
                Gradient other;
                other = copy;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(shared.name(), "shared");
    ASSERT_EQ(shared.stops().size(), 1u);
    EXPECT_EQ(shared.stops().begin()->second, colour(9, 8, 7));
}

TEST(Gradient, EqualityTolerance)
{
    struct Case
    {
        double a;
        double b;
        bool equal;
    };
    const Case cases[] = {
        {0.3, 0.3 + 1e-14, true},
        {0.3, 0.3 + 1e-9, false},
        {0.0, 1e-300, false},
        {0.0, 0.0, true},
        {1e-300, 1e-300 * (1 + 1e-13), true},
    };
    for (const Case& c : cases) {
        Gradient x;
        Gradient y;
        x.setStops({{c.a, colour(1, 2, 3)}});
        y.setStops({{c.b, colour(1, 2, 3)}});
        EXPECT_EQ(x == y, c.equal) << c.a << " " << c.b;
        EXPECT_EQ(x != y, !c.equal);
    }

    // Colours must match in all six bytes; names must match exactly.
    Gradient x;
    Gradient y;
    RGBData warmer = colour(1, 2, 3);
    warmer.temperature = 129;
    x.setStops({{0.5, colour(1, 2, 3)}});
    y.setStops({{0.5, warmer}});
    EXPECT_NE(x, y);
    y = x;
    y.setName("a");
    EXPECT_NE(x, y);
}

TEST(Gradient, StreamForm)
{
    // Two stops at one position with different colours are both kept, in colour order.
    Gradient gradient;
    gradient.setName("ramp");
    RGBData odd = colour(1, 2, 3, 4);
    odd.temperature = 200;
    odd.mask = 7;
    gradient.setStops({{0.5, colour(9, 0, 0)}, {0.5, colour(2, 0, 0)}, {0.25, odd}});
    ASSERT_EQ(gradient.stops().size(), 3u);

    Holder holder;
    holder.gradient = gradient;
    const QByteArray expected = Bytes()
                                    .str("ramp")
                                    .u32(3)
                                    .f64(0.25)
                                    .u32(0x04010203)
                                    .f64(0.5)
                                    .u32(0xFF020000)
                                    .f64(0.5)
                                    .u32(0xFF090000)
                                    .data;
    EXPECT_EQ(TestBytes::saveToBytes(holder).toHex(), expected.toHex());

    // Temperature and mask are not stored: stops come back with 128 and all components.
    Holder loaded;
    TestBytes::loadFrom(loaded, expected, 791);
    EXPECT_FALSE(loaded.gradient.isNull());
    EXPECT_EQ(loaded.gradient.name(), "ramp");
    std::vector<Gradient::Stop> stops(loaded.gradient.stops().begin(), loaded.gradient.stops().end());
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[0].second, colour(1, 2, 3, 4));
    EXPECT_EQ(stops[1].second, colour(2, 0, 0));
    EXPECT_EQ(stops[2].second, colour(9, 0, 0));

    Holder text;
    TestBytes::textRoundTrip(loaded, text);
    EXPECT_EQ(text.gradient, loaded.gradient);
}

TEST(Gradient, ReadingKeepsWhatIsNotStored)
{
    Holder holder;
    holder.gradient.setName("kept");
    holder.gradient.setStops({{0.1, colour(1, 1, 1)}});
    const Gradient before = holder.gradient;

    // A null name and a count of 0 leave the name and the stops as they were.
    TestBytes::loadFrom(holder, Bytes().nullStr().u32(0).data, 791);
    EXPECT_EQ(holder.gradient, before);

    // A repeated stop is dropped, and so is one whose position is not a number.
    TestBytes::loadFrom(holder,
                        Bytes()
                            .str("")
                            .u32(3)
                            .f64(0.5)
                            .u32(0xFF000001)
                            .f64(0.5)
                            .u32(0xFF000001)
                            .f64(std::numeric_limits<double>::quiet_NaN())
                            .u32(0xFF000002)
                            .data,
                        791);
    EXPECT_EQ(holder.gradient.name(), "");
    ASSERT_EQ(holder.gradient.stops().size(), 1u);
    EXPECT_EQ(holder.gradient.stops().begin()->first, 0.5);
    EXPECT_EQ(before.name(), "kept");

    // A count the stream cannot hold is an error, not an allocation.
    Holder crafted;
    EXPECT_THROW(TestBytes::loadFrom(crafted, Bytes().str("x").u32(0x10000000).f64(0).data, 791), std::exception);
}

TEST(Gradient, TravelsInAVariant)
{
    Tarnel::registerProjectModelTypes();
    const QMetaType type = QMetaType::fromName("Gradient");
    ASSERT_TRUE(type.isValid());
    EXPECT_EQ(type, QMetaType::fromType<Gradient>());

    Gradient gradient;
    gradient.setName("variant");
    gradient.setStops({{0.0, colour(10, 20, 30, 40)}, {1.0, colour(50, 60, 70)}});
    const QVariant value = QVariant::fromValue(gradient);

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << value;
    }
    QVariant read;
    QDataStream in(bytes);
    in >> read;
    ASSERT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(read.metaType(), type);
    EXPECT_EQ(read.value<Gradient>(), gradient);
    EXPECT_TRUE(read == value); // the registered equality

    // A short data stream ends the read without touching the stops.
    Gradient target;
    target.setStops({{0.5, colour(1, 1, 1)}});
    const Gradient before = target;
    QByteArray truncated;
    {
        QDataStream out(&truncated, QIODevice::WriteOnly);
        out << QString("t") << quint32(1000) << 0.25;
    }
    QDataStream shortIn(truncated);
    shortIn >> target;
    EXPECT_NE(shortIn.status(), QDataStream::Ok);
    EXPECT_EQ(target.stops(), before.stops());
}

TEST(Gradient, GeneratedStops)
{
    std::vector<RGBData> colours{colour(255, 0, 0), colour(0, 255, 0), colour(0, 0, 255)};

    GradientGenerationSettings settings;
    settings.seed = 77;
    settings.colourCount = 0;
    EXPECT_TRUE(generateGradientStops(settings, colours).empty());

    settings.colourCount = 1;
    Gradient::Stops one = generateGradientStops(settings, colours);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.begin()->first, 0.0);
    EXPECT_EQ(one.begin()->second, colours[0]);

    settings.colourCount = 3;
    const Gradient::Stops three = generateGradientStops(settings, colours);
    std::vector<Gradient::Stop> list(three.begin(), three.end());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], (Gradient::Stop{0.0, colours[0]}));
    EXPECT_EQ(list[1], (Gradient::Stop{0.5, colours[1]}));
    EXPECT_EQ(list[2], (Gradient::Stop{1.0, colours[2]}));

    // With spread 1 each position is a draw of the minimal standard
    // generator (x = x * 48271 mod 2^31 - 1, u = (x - 1) / (2^31 - 2)); a
    // seed that reduces to 0 starts from 1, like seed 1.
    settings.positionSpread = 1.0;
    for (std::uint32_t seed : {0u, 1u, 2147483647u}) {
        settings.seed = seed;
        const Gradient::Stops drawn = generateGradientStops(settings, colours);
        std::uint64_t x = 1;
        std::vector<double> expected;
        for (int i = 0; i < 3; ++i) {
            x = x * 48271 % 2147483647;
            expected.push_back(double(x - 1) / 2147483646.0);
        }
        std::vector<double> positions;
        for (const RGBData& c : colours) {
            for (const Gradient::Stop& stop : drawn) {
                if (stop.second == c)
                    positions.push_back(stop.first);
            }
        }
        ASSERT_EQ(positions.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(positions[i], expected[i], 1e-15) << seed;
    }

    // The same settings always give the same stops; another seed other ones.
    settings.seed = 12345;
    settings.positionSpread = 0.4;
    EXPECT_EQ(generateGradientStops(settings, colours), generateGradientStops(settings, colours));
    GradientGenerationSettings other = settings;
    other.seed = 54321;
    EXPECT_NE(generateGradientStops(settings, colours), generateGradientStops(other, colours));
    for (const Gradient::Stop& stop : generateGradientStops(settings, colours)) {
        EXPECT_GE(stop.first, 0.0);
        EXPECT_LE(stop.first, 1.0);
    }
}

} // namespace GradientTestFile
