// The data-stream form of the touch page records: byte tables of the written
// forms, the earlier forms read back, repeated keys, a truncation sweep and
// hostile counts, and the equality of the welcome-page records.

#include "model/stations/page_set_data_stream.h"

#include "stream_bytes.h"

#include <QBuffer>
#include <QVariant>

#include <gtest/gtest.h>

namespace PageSetDataStreamTestFile {

using TestBytes::Bytes;
using Touch::FixturePageKey;
using Touch::PageTemplateType;

// Returns the bytes that the stream operator of T writes. The stream version is fixed because Qt
// encodes some types, QVariant among them, differently from version to version; Reader sets the
// same one.
template <class T>
QByteArray written(const T& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_4);
    out << value;
    return bytes;
}

// Keeps the bytes, the stream over them and the flagged stream together for one read. Members are
// initialised in the order they are declared, and the later ones refer to the earlier ones, so
// data must stay first and flagged last.
struct Reader
{
    // Form flag 1 selects the current form, 0 the earlier one.
    explicit Reader(const QByteArray& bytes, std::int32_t formFlag = 1)
        : data(bytes)
        , stream(&data, QIODevice::ReadOnly)
        , flagged{stream, formFlag}
    {
        stream.setVersion(QDataStream::Qt_5_4);
    }
    QByteArray data;
    // Tests look at this stream for status and position, even when the reading went through
    // flagged.
    QDataStream stream;
    FormFlaggedDataStream flagged;
};

// Reads one identifier and also requires that it used up the bytes exactly, so a form with a wrong
// length fails here even if the values look right.
PageIdentifier readIdentifier(const QByteArray& bytes, std::int32_t formFlag)
{
    Reader reader(bytes, formFlag);
    PageIdentifier page;
    reader.flagged >> page;
    EXPECT_EQ(reader.stream.status(), QDataStream::Ok);
    EXPECT_TRUE(reader.stream.atEnd());
    return page;
}

TEST(PageSetDataStream, PageIdentifierBytes)
{
    PageIdentifier welcome;
    welcome.templateType = PageTemplateType::Welcome;
    // 0xcb is 203, the Welcome template, and the 0 after it says that no object follows.
    EXPECT_EQ(written(welcome).toHex(), "cb00");

    PageIdentifier colour;
    colour.templateType = PageTemplateType::ColourOverride;
    colour.object = FixturePageKey{1, 12};
    // The bytes are template 4, a 1 for an object that is present, kind 1, and the id 12 as four
    // bytes with the highest first.
    EXPECT_EQ(written(colour).toHex(), "0401010000000c");
    QByteArray second;
    QDataStream out(&second, QIODevice::WriteOnly);
    // The named function and the stream operator must write the same bytes.
    writeDataStream(colour, out);
    EXPECT_EQ(second, written(colour));

    EXPECT_EQ(readIdentifier(written(colour), 1), colour);
    EXPECT_EQ(readIdentifier(written(welcome), 1), welcome);
}

TEST(PageSetDataStream, EarlierPageIdentifierForm)
{
    // The earlier form is a template byte and a signed 32-bit id. It has no presence byte and no
    // kind.
    struct Case
    {
        std::uint8_t storedTemplate;
        std::int32_t id;
        std::optional<FixturePageKey> object;
        PageTemplateType templateType;
    };
    // An override needs a fixture: template 2 with id 7 gives the object (0, 7), but with id -1 it
    // becomes Invalid. Welcome ignores its id, and Groups is valid without one. Bytes 150 and 5
    // read as Invalid and drop the id.
    const Case cases[] = {
        {2, 7, FixturePageKey{0, 7}, PageTemplateType::IntensityOverride},
        {2, -1, std::nullopt, PageTemplateType::Invalid},
        {203, 7, std::nullopt, PageTemplateType::Welcome},
        {204, -1, std::nullopt, PageTemplateType::Groups},
        {150, 7, std::nullopt, PageTemplateType::Invalid},
        {5, 7, std::nullopt, PageTemplateType::Invalid},
    };
    for (const Case& c : cases) {
        const PageIdentifier page = readIdentifier(Bytes().u8(c.storedTemplate).i32(c.id).data, 0);
        EXPECT_EQ(page.object, c.object) << int(c.storedTemplate) << " " << c.id;
        EXPECT_EQ(page.templateType, c.templateType) << int(c.storedTemplate) << " " << c.id;
    }
}

TEST(PageSetDataStream, OutOfRangeEnumerationsReadAsInvalidOrNeutral)
{
    EXPECT_EQ(readIdentifier(Bytes().u8(150).u8(0).data, 1).templateType, PageTemplateType::Invalid);
    // These four bytes lie outside their enumerations and are taken in the order of the reads
    // below: 9 for the mode, 3 for the orientation, 7 for the quality and 5 for the state.
    Reader reader(Bytes().u8(9).u8(3).u8(7).u8(5).data);
    Touch::WelcomePageZoneMode mode{};
    Touch::Orientation orientation{};
    Touch::GraphicsQuality quality{};
    Touch::SceneState state{};
    reader.stream >> mode >> orientation >> quality >> state;
    EXPECT_EQ(mode, Touch::WelcomePageZoneMode::Nothing);
    EXPECT_EQ(orientation, Touch::Orientation::Unspecified);
    EXPECT_EQ(quality, Touch::GraphicsQuality::Low);
    EXPECT_EQ(state, Touch::SceneState::Inactive);
}

// A set with content in all its parts: two fixture keys of different kind, one of them with two
// entries, two project pages, a text in the second welcome zone, and a chosen page.
PageSet populatedSet()
{
    PageSet pages;
    pages.fixturePages[FixturePageKey{0, 7}] = {{PageTemplateType::SceneRecall, 3}};
    pages.fixturePages[FixturePageKey{1, 5}] = {{PageTemplateType::IntensityMaster, 1},
                                                {PageTemplateType::ColourOverride, 2}};
    pages.projectPages = {{PageTemplateType::Welcome, 0}, {PageTemplateType::Tags, 0}};
    pages.welcomePage.zones[1] = WelcomePageZoneSettings{Touch::WelcomePageZoneMode::Text, QString("Hi")};
    pages.pageIdentifier.templateType = PageTemplateType::Tags;
    return pages;
}

TEST(PageSetDataStream, CurrentFormRoundTripsAndEveryTruncationFails)
{
    const PageSet pages = populatedSet();
    // The first 18 bytes are the key count 2, the key (0, 7) as one byte of kind and four of id,
    // its entry count 1, and the entry as template 0 with the number 3.
    const QByteArray bytes = written(pages);
    // Keys in map order: (0, 7) before (1, 5).
    EXPECT_EQ(bytes.left(4 + 5 + 4 + 5).toHex(), "00000002" "0000000007" "00000001" "0000000003");
    {
        Reader reader(bytes);
        PageSet loaded;
        reader.flagged >> loaded;
        EXPECT_EQ(reader.stream.status(), QDataStream::Ok);
        EXPECT_TRUE(reader.stream.atEnd());
        EXPECT_EQ(loaded, pages);
    }
    // Cuts at each length from 0 to one byte short. Not one prefix may pass as a complete set, so
    // no field at the end is optional.
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        Reader reader(bytes.left(size));
        PageSet loaded;
        reader.flagged >> loaded;
        EXPECT_NE(reader.stream.status(), QDataStream::Ok) << "truncated to " << size;
    }
}

TEST(PageSetDataStream, AKeyNamedTwiceExtendsOneList)
{
    // The key (0, 4) comes twice, first with one entry and then with two. The second list is added
    // behind the first, which gives three entries in stream order.
    const QByteArray bytes = Bytes()
                                 .i32(2)
                                 .u8(0).i32(4).i32(1).u8(0).u32(1)
                                 .u8(0).i32(4).i32(2).u8(1).u32(2).u8(2).u32(0)
                                 .i32(0)                             // no project pages
                                 .u8(0).raw(written(QVariant()))    // zone A
                                 .u8(0).raw(written(QVariant()))    // zone B
                                 .u8(255).u8(0)                     // no chosen page
                                 .data;
    Reader reader(bytes);
    PageSet loaded;
    reader.flagged >> loaded;
    ASSERT_EQ(reader.stream.status(), QDataStream::Ok);
    ASSERT_EQ(loaded.fixturePages.size(), 1u);
    const std::vector<PageTemplateEntry> expected{{PageTemplateType::SceneRecall, 1},
                                                  {PageTemplateType::IntensityMaster, 2},
                                                  {PageTemplateType::IntensityOverride, 0}};
    EXPECT_EQ(loaded.fixturePages.at(FixturePageKey{0, 4}), expected);
    // A new PageSet starts with a project page; the count of 0 in the stream must remove it.
    EXPECT_TRUE(loaded.projectPages.empty());
}

TEST(PageSetDataStream, EarlierFormKeysBySpaceInIdOrder)
{
    // Keys here are bare ids, read as kind 0. The ids come as 5, 3, 5 and end up as two keys
    // sorted by id, with both entries of 5 in one list. Template 2 with id 3 at the end is the
    // earlier identifier form and gives the object (0, 3).
    const QByteArray bytes = Bytes()
                                 .i32(3)
                                 .i32(5).i32(1).u8(1).u32(0)
                                 .i32(3).i32(1).u8(2).u32(0)
                                 .i32(5).i32(1).u8(4).u32(0)
                                 .i32(1).u8(203).u32(0)
                                 .u8(2).raw(written(QVariant(QString("Welcome"))))
                                 .u8(0).raw(written(QVariant()))
                                 .u8(2).i32(3)                       // earlier page identifier
                                 .data;
    // Flag 0 goes down to the nested identifier as well, not only to the fixture keys.
    Reader reader(bytes, 0);
    PageSet loaded;
    reader.flagged >> loaded;
    ASSERT_EQ(reader.stream.status(), QDataStream::Ok);
    ASSERT_EQ(loaded.fixturePages.size(), 2u);
    EXPECT_EQ(loaded.fixturePages.begin()->first, (FixturePageKey{0, 3}));
    EXPECT_EQ(loaded.fixturePages.rbegin()->first, (FixturePageKey{0, 5}));
    EXPECT_EQ(loaded.fixturePages.at(FixturePageKey{0, 5}).size(), 2u);
    EXPECT_EQ(loaded.pageIdentifier.object, (FixturePageKey{0, 3}));
    EXPECT_EQ(loaded.welcomePage.zones[0].value.toString(), "Welcome");
}

TEST(PageSetDataStream, HugeCountsMarkTheStreamCorrupt)
{
    // The first stream fails on a negative key count. The second has no fixture keys, then claims
    // 0x7FFFFFFF project pages but holds only one.
    for (const QByteArray& bytes : {Bytes().i32(-1).data, Bytes().i32(0).i32(0x7FFFFFFF).u8(1).u32(0).data}) {
        Reader reader(bytes);
        PageSet loaded;
        reader.flagged >> loaded;
        // The status must be corrupt data, not a read past the end: the count itself is refused.
        EXPECT_EQ(reader.stream.status(), QDataStream::ReadCorruptData);
        // Neither the default page of a new set nor the one readable entry remains after the
        // failure.
        EXPECT_TRUE(loaded.projectPages.empty());
    }
}

TEST(PageSetDataStream, KeysOrderByKindThenUnsignedId)
{
    // As a signed number 0xFFFFFFFF would be -1 and sort before 7. The order is unsigned, so it
    // comes after 7 but still before the keys of kind 1.
    std::map<FixturePageKey, int> keys{{{1, 5}, 0}, {{0, 0xFFFFFFFFu}, 0}, {{0, 7}, 0}};
    auto it = keys.begin();
    EXPECT_EQ(it->first, (FixturePageKey{0, 7}));
    EXPECT_EQ((++it)->first, (FixturePageKey{0, 0xFFFFFFFFu}));
    EXPECT_EQ((++it)->first, (FixturePageKey{1, 5}));
}

TEST(PageSetDataStream, WelcomeSettingsEquality)
{
    Touch::WelcomePageSettings a;
    a.zones[0] = WelcomePageZoneSettings{Touch::WelcomePageZoneMode::Text, QString("x")};
    a.zones[1] = WelcomePageZoneSettings{Touch::WelcomePageZoneMode::Image, QString("logo")};
    Touch::WelcomePageSettings b = a;
    EXPECT_EQ(a, b);
    // The variants hold separate copies, so they are equal only if the comparison reaches the
    // records' own equality.
    EXPECT_EQ(QVariant::fromValue(a), QVariant::fromValue(b));
    // This changes only the value of a zone; the copy c further down changes only a mode. Either
    // must be enough to make the settings unequal.
    b.zones[1].value = QString("other");
    EXPECT_NE(a, b);
    EXPECT_NE(QVariant::fromValue(a), QVariant::fromValue(b));
    Touch::WelcomePageSettings c = a;
    c.zones[0].mode = Touch::WelcomePageZoneMode::TextAndTime;
    EXPECT_NE(a, c);
    EXPECT_NE(a.zones[0], c.zones[0]);
}

} // namespace PageSetDataStreamTestFile
