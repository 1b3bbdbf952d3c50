/*
 * Feeds hand-built byte streams of many archive versions to a Layout and checks what arrives, then
 * covers default values, cloning, equality and the BackgroundElement form. The helpers head and
 * tail build the parts around the background, and layoutCases joins them with each background form
 * and the expected result. Backgrounds in an older form do not end up in the layout's element
 * list: loading puts them in a LegacyStreamedData record, where they are found by the array and
 * object ids given to the stream.
 */
#include "model/core/layout_properties.h"
#include "model/core/layout.h"
#include "model/core/background_element.h"

#include "archive/binary_stream.h"
#include "model/legacy_streamed_data.h"
#include "stream_bytes.h"

#include <QBuffer>
#include <QUuid>

#include <gtest/gtest.h>

using TestBytes::Bytes;

namespace LayoutTestFile {

constexpr Archive::ArrayId LayoutArray = 23;
constexpr std::uint32_t LayoutId = 6;

const QUuid imageId("{6f1c2a4e-9b3d-4e5f-8a7b-0c1d2e3f4a5b}");

// Appends the 16 bytes of the id in RFC 4122 order without a length, and returns the same builder
// so that calls can be chained.
Bytes& uuid(Bytes& b, const QUuid& id)
{
    return b.raw(id.toRfc4122());
}

// Loads like the array reader: the object and array ids and a legacy-data
// record in the stream's out-of-band values. Every byte must be read.
template <class T>
void loadWithLegacy(T& object, const QByteArray& bytes, quint16 version, LegacyStreamedData& legacy)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    Archive::BinaryInStream in;
    in.setDevice(&buffer);
    in.version = version;
    in.setOOBData(Archive::OOBObjectId, QVariant::fromValue<quint32>(LayoutId));
    in.setOOBData(Archive::OOBArrayId, QVariant::fromValue<quint32>(LayoutArray));
    // The caller owns the record, here a local variable of the test, so the shared pointer gets a
    // deleter that does nothing; the default one would delete an object that was not created with
    // new.
    auto shared = std::shared_ptr<LegacyStreamedData>(&legacy, [](LegacyStreamedData*) {});
    LegacyStreamedData::attachTo(in, shared);
    object.load(in);
    ASSERT_EQ(buffer.bytesAvailable(), 0) << "bytes left unread";
}

enum class Legacy { None, Reference, Image };

// One stored form: the bytes with their version, and the values a Layout must hold after loading
// them.
struct LayoutCase
{
    const char* name;
    quint16 version;
    QByteArray bytes;
    std::uint32_t userNumber;
    QString userName;
    std::vector<std::uint32_t> elements;
    QPoint spacing;
    QPoint subdivisions;
    bool asymmetric;
    std::int32_t spaceId;
    Legacy legacy;
};

// The user id and the properties up to the background form of each era.
Bytes head(quint16 version)
{
    Bytes b;
    if (version >= 300)
        b.tag(441).u32(5).str("Ground");
    else
        b.u32(5).str("Ground");
    b.tag(169).i32(1200).i32(900).u32(0xFF102030);
    return b;
}

// Grid, spacing and the space id after the background form.
Bytes& tail(Bytes& b, quint16 version)
{
    b.u8(0).u32(0xFF445566);
    if (version >= 763)
        b.i32(300).i32(200).i32(5).i32(3).u8(1);
    else
        b.i32(300).i32(5);
    // Older streams end without a space id, and the layout then reports -1.
    if (version >= 300)
        b.u32(4);
    return b;
}

// The versions sit on both sides of each change of form: 763 and 762, 303 and 302, 300 and 299, 62
// and 61, 13 and 12. Moving one of them away from its boundary would let an off-by-one version
// check go unnoticed.
std::vector<LayoutCase> layoutCases()
{
    std::vector<LayoutCase> cases;
    const QPoint square(300, 300);
    const QPoint squareSub(5, 5);
    for (quint16 v : {791, 763}) {
        Bytes b = head(v);
        b.tag(6).u32(2).u32(7).u32(9);
        tail(b, v);
        cases.push_back({"separate x and y grid", v, b.data, 5, "Ground", {7, 9}, {300, 200}, {5, 3}, true, 4,
                         Legacy::None});
    }
    // A single 300 and a single 5 are stored here, and loading uses each for both axes: spacing
    // (300, 300), subdivisions (5, 5).
    for (quint16 v : {762, 700, 303}) {
        Bytes b = head(v);
        b.tag(6).u32(1).u32(11);
        tail(b, v);
        cases.push_back({"one grid value for both axes", v, b.data, 5, "Ground", {11}, square, squareSub, false, 4,
                         Legacy::None});
    }
    // No element ids are stored in this form, so the list stays empty and the image goes to the
    // legacy record.
    for (quint16 v : {302, 300}) {
        Bytes b = head(v);
        uuid(b, imageId).str("plan.png").u8(3);
        tail(b, v);
        cases.push_back({"background image by uuid", v, b.data, 5, "Ground", {}, square, squareSub, false, 4,
                         Legacy::Image});
    }
    for (quint16 v : {299, 200, 62}) {
        Bytes b = head(v);
        uuid(b, imageId).str("plan.png").u8(3);
        tail(b, v);
        cases.push_back({"loose user id and no space", v, b.data, 5, "Ground", {}, square, squareSub, false, -1,
                         Legacy::Image});
    }
    {
        // A null uuid means no image: the name and the byte after it are still read, but no legacy
        // entry results.
        Bytes b = head(200);
        uuid(b, QUuid()).str("plan.png").u8(3);
        tail(b, 200);
        cases.push_back({"null image uuid", 200, b.data, 5, "Ground", {}, square, squareSub, false, -1, Legacy::None});
    }
    for (quint16 v : {61, 13}) {
        Bytes b = head(v);
        b.u32(77).u8(2);
        tail(b, v);
        cases.push_back({"background reference", v, b.data, 5, "Ground", {}, square, squareSub, false, -1,
                         Legacy::Reference});
    }
    {
        // 0xFFFFFFFF stands for no reference, so the value 2 behind it is read and dropped.
        Bytes b = head(40);
        b.u32(0xFFFFFFFF).u8(2);
        tail(b, 40);
        cases.push_back({"no background reference", 40, b.data, 5, "Ground", {}, square, squareSub, false, -1,
                         Legacy::None});
    }
    {
        // The name has to be consumed to reach the grid fields, though nothing is kept of it.
        Bytes b = head(12);
        b.str("old.bmp").u8(2);
        tail(b, 12);
        cases.push_back({"discarded background name", 12, b.data, 5, "Ground", {}, square, squareSub, false, -1,
                         Legacy::None});
    }
    return cases;
}


TEST(Layout, LoadsEveryStoredForm)
{
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.version);
        // A new record per case, since the size checks below expect at most one entry.
        LegacyStreamedData legacy;
        Layout layout;
        loadWithLegacy(layout, c.bytes, c.version, legacy);
        EXPECT_EQ(layout.getUserNumber(), c.userNumber);
        EXPECT_EQ(layout.getUserName(), c.userName);
        const LayoutProperties& p = layout.getProperties();
        EXPECT_EQ(p.size, QSize(1200, 900));
        EXPECT_EQ(layout.getBackgroundColour(), 0xFF102030u);
        EXPECT_EQ(p.backgroundElements, c.elements);
        EXPECT_FALSE(layout.isGridVisible());
        EXPECT_EQ(layout.getGridColour(), 0xFF445566u);
        EXPECT_EQ(p.gridSpacing, c.spacing);
        EXPECT_EQ(p.gridSubdivisions, c.subdivisions);
        EXPECT_EQ(p.asymmetricGrid, c.asymmetric);
        EXPECT_EQ(layout.getSpaceId(), c.spaceId);

        const auto& references = legacy.getLayoutBackgroundReferences();
        const auto& images = legacy.getLayoutBackgroundImages();
        EXPECT_EQ(references.size(), c.legacy == Legacy::Reference ? 1u : 0u);
        EXPECT_EQ(images.size(), c.legacy == Legacy::Image ? 1u : 0u);
        if (c.legacy == Legacy::Reference) {
            const auto& reference = references.at(LayoutArray).at(LayoutId);
            EXPECT_EQ(reference.reference, 77u);
            EXPECT_EQ(reference.value, 2);
        }
        if (c.legacy == Legacy::Image) {
            // References sit in nested maps, array first and then layout; images use one map with
            // both ids packed into a single key.
            const auto& element = images.at(LegacyStreamedData::layoutKey(LayoutArray, LayoutId));
            EXPECT_EQ(element->image, imageId);
            EXPECT_EQ(element->fileName, "plan.png");
            EXPECT_EQ(element->extraByte, 3);
            // Scale, position and clip are not in these bytes; the element has these values
            // without reading them.
            EXPECT_EQ(element->scale, 10.0);
            EXPECT_EQ(element->position, QPointF(0, 0));
            EXPECT_EQ(element->clip, QRectF(0, 0, 0, 0));
        }
    }
}

TEST(Layout, NewLayoutSavesItsDefaults)
{
    Bytes expected;
    // QDataStream writes a null string differently from an empty one, so this also fixes the
    // default user name as null.
    expected.tag(441).u32(0).nullStr();
    expected.tag(169).i32(8000).i32(6000).u32(0xFFFFFFFF).tag(6).u32(0).u8(1).u32(0xFFA0A0A4);
    expected.i32(240).i32(240).i32(4).i32(4).u8(0);
    // The space id of -1 as an unsigned value.
    expected.u32(0xFFFFFFFF);
    EXPECT_EQ(TestBytes::saveToBytes(Layout()).toHex(), expected.data.toHex());
}

TEST(Layout, RoundTripsAndClones)
{
    Layout layout;
    layout.setObjectId(3);
    layout.setUserNumber(12);
    // setUserName turns the line break into a space, so the saved name is a single line.
    layout.setUserName("First\nfloor");
    layout.setBackgroundColour(0xFF000000);
    layout.setGridVisible(false);
    layout.setGridColour(0xFF123456);
    layout.setGridSpacing(QPoint(100, 50));
    layout.getProperties().gridSubdivisions = QPoint(2, 8);
    layout.getProperties().asymmetricGrid = true;
    // Not in numeric order, so a load or save that sorted the ids would fail the comparisons.
    layout.getProperties().backgroundElements = {4, 1, 9};
    layout.setSpaceId(17);
    EXPECT_EQ(layout.getUserName(), "First floor");

    const auto copy = layout.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    const QByteArray saved = TestBytes::saveToBytes(layout);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const Layout&>(*copy)), saved);

    Layout binary;
    TestBytes::loadFrom(binary, saved, Archive::CurrentArchiveVersion);
    EXPECT_EQ(TestBytes::saveToBytes(binary), saved);
    EXPECT_EQ(binary.getProperties(), layout.getProperties());
    // Checked on its own because LayoutProperties equality ignores this flag.
    EXPECT_TRUE(binary.getProperties().asymmetricGrid);
}

TEST(LayoutProperties, EqualityLeavesOutTheAsymmetricFlag)
{
    LayoutProperties a;
    LayoutProperties b;
    b.asymmetricGrid = true;
    EXPECT_EQ(a, b);
    b.backgroundElements = {1};
    EXPECT_NE(a, b);
    a.backgroundElements = {1};
    a.gridSubdivisions = QPoint(4, 5);
    EXPECT_NE(a, b);
}

TEST(LayoutProperties, AnImpossibleElementCountIsAStreamError)
{
    Bytes b = head(791);
    // The count promises 1073741824 ids of four bytes each, but only one follows.
    b.tag(6).u32(0x40000000).u32(1);
    LegacyStreamedData legacy;
    Layout layout;
    EXPECT_THROW(loadWithLegacy(layout, b.data, 791, legacy), std::runtime_error);
}

TEST(BackgroundElement, StreamFormAndCopies)
{
    BackgroundElement element;
    element.setObjectId(2);
    element.image = imageId;
    element.fileName = "site.jpg";
    element.scale = 2.5;
    element.position = QPointF(-10, 20.25);
    element.clip = QRectF(1, 2, 300, 400);
    element.extraByte = 9;

    Bytes expected;
    uuid(expected, imageId).str("site.jpg").f64(2.5).f64(-10).f64(20.25).f64(1).f64(2).f64(300).f64(400).u8(9);
    EXPECT_EQ(TestBytes::saveToBytes(element).toHex(), expected.data.toHex());

    // The same bytes give the same element at 1, 300 and 791.
    for (quint16 v : {1, 300, 791}) {
        BackgroundElement loaded;
        TestBytes::loadFrom(loaded, expected.data, v);
        EXPECT_EQ(loaded, element);
    }
    BackgroundElement text;
    TestBytes::textRoundTrip(element, text);
    EXPECT_EQ(text, element);

    const auto copy = element.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(static_cast<const BackgroundElement&>(*copy), element);
}

TEST(BackgroundElement, PositionAndClipCompareFuzzilyScaleExactly)
{
    BackgroundElement a;
    a.position = QPointF(1.0, 2.0);
    a.clip = QRectF(0, 0, 10, 10);

    BackgroundElement b = a;
    b.position = QPointF(1.0 + 1e-13, 2.0);
    EXPECT_EQ(a, b);
    b.clip = QRectF(1e-13, 0, 10, 10); // against zero: within 10^-12
    EXPECT_EQ(a, b);
    // Ten times the tolerance, so the rectangles now differ.
    b.clip = QRectF(1e-11, 0, 10, 10);
    EXPECT_NE(a, b);

    BackgroundElement c = a;
    // The same 1e-13 that position accepted is already a difference for scale.
    c.scale = 1.0 + 1e-13;
    EXPECT_NE(a, c);
    BackgroundElement d = a;
    d.extraByte = 1;
    EXPECT_NE(a, d);
    BackgroundElement e = a;
    e.fileName = "x";
    EXPECT_NE(a, e);
}

} // namespace LayoutTestFile
