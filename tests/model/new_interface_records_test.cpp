// The records of what a new touch interface and its pages look like: their
// stored bytes, defaults, older forms and the clearing of references.

#include "model/core/new_interface_data.h"
#include "model/interfaces/interface_configuration.h"
#include "model/interfaces/interface_font.h"
#include "model/interfaces/interface_page.h"
#include "model/interfaces/interface_page_switcher.h"
#include "model/interfaces/new_interface_templates.h"

#include "archive/access.h"
#include "archive/project_database.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

namespace NewInterfaceRecordsTestFile {

using TestBytes::Bytes;

// A page with every field set, and its bytes in the current form.
NewInterfacePageData populatedPage()
{
    // The numbers differ from field to field, so two fields stored in each other's place would
    // change the bytes or fail the comparison after loading.
    NewInterfacePageData page;
    page.name = "P";
    page.firstNumber = 1;
    page.firstBytes = "ab";
    page.secondNumber = 2;
    page.homePage = true;
    page.backgroundText = "bg";
    page.thirdNumber = 3;
    page.smallValue = 7;
    // Empty but not null: Qt stores this as length 0, whereas a null byte array is stored as
    // 0xFFFFFFFF.
    page.secondBytes = QByteArray("", 0);
    page.secondText = "t";
    page.firstSmallValue = 4;
    page.secondSmallValue = 5;
    page.signedValue = -6;
    page.pageSwitcher = 8;
    // Deliberately not in ascending order, so a container that sorts would be noticed.
    page.ids = {9, 3};
    page.navigationButtons = {{3, 10}, {1, 11}};
    return page;
}

// Covers the fields up to the page switcher. The identifiers and navigation buttons that follow
// are left to the callers, because the identifiers are stored differently by archive version and
// some tests need a broken ending.
Bytes pageFieldBytes()
{
    return Bytes()
        .str("P")
        .u32(1)
        .u32(2)
        .raw("ab")
        .u32(2)
        .u8(1)
        .str("bg")
        .nullStr() // the null gradient: null name, no stops
        .u32(0)
        .u32(3)
        .u8(7)
        .u32(0) // an empty byte array
        .str("t")
        .u8(4)
        .u8(5)
        .i32(-6)
        .u32(8);
}

Bytes buttonBytes()
{
    // A list header with tag 6 and count 2, then for each button its own tag 272, a one-byte type
    // and a 32-bit target.
    return Bytes().tag(6).u32(2).tag(272).u8(3).u32(10).tag(272).u8(1).u32(11);
}

TEST(NewInterfaceRecords, PageBytesInTheCurrentForm)
{
    // The identifiers are a list here, tag 6, and keep their order: 9 before 3.
    const QByteArray expected = pageFieldBytes().tag(6).u32(2).u32(9).u32(3).raw(buttonBytes().data).data;
    EXPECT_EQ(TestBytes::saveToBytes(populatedPage()).toHex(), expected.toHex());
    NewInterfacePageData loaded;
    TestBytes::loadFrom(loaded, expected, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded, populatedPage());
    TestBytes::expectEveryTruncationFails<NewInterfacePageData>(expected, Archive::CurrentArchiveVersion);
}

TEST(NewInterfaceRecords, ArchivesUpTo439StoreTheIdentifiersAsASet)
{
    // Tag 9 marks a set. Its members are written as 12, 2, 7 and come out as 2, 7, 12, since they
    // pass through a sorted container before landing in the list. The buttons after them must
    // still load, which shows that the set was read to its exact end.
    const QByteArray stored = pageFieldBytes().tag(9).u32(3).u32(12).u32(2).u32(7).raw(buttonBytes().data).data;
    NewInterfacePageData loaded;
    TestBytes::loadFrom(loaded, stored, 439);
    EXPECT_EQ(loaded.ids, (std::vector<std::uint32_t>{2, 7, 12}));
    EXPECT_EQ(loaded.navigationButtons, populatedPage().navigationButtons);
    // From 440 on the same place holds the list.
    NewInterfacePageData later;
    // The same bytes now carry tag 9 where tag 6 is due, so the load has to throw instead of
    // taking the set for a list.
    EXPECT_THROW(TestBytes::loadFrom(later, stored, 440), std::exception);
}

TEST(NewInterfaceRecords, ADefaultRecordRoundTripsWithOneDefaultPage)
{
    const NewInterfaceData fresh;
    ASSERT_EQ(fresh.pages.size(), 1u);
    const QByteArray bytes = TestBytes::saveToBytes(fresh);
    // Saved separately and spliced into the record below, so the framing of the record and the
    // content of a page are checked apart. Two of the 0xFFFFFFFF values in the page are not
    // numbers but the lengths of its null byte arrays.
    const QByteArray defaultPage = TestBytes::saveToBytes(NewInterfacePageData());
    // Name, setting byte, the two 16-bit values, three texts, then the page list, in which each
    // page carries its own tag 271, and last the identifier set under tag 9.
    const QByteArray expected = Bytes()
                                    .nullStr()
                                    .u8(1)
                                    .u16(0)
                                    .u16(0)
                                    .nullStr()
                                    .nullStr()
                                    .nullStr()
                                    .tag(6)
                                    .u32(1)
                                    .tag(271)
                                    .raw(defaultPage)
                                    .tag(9)
                                    .u32(0)
                                    .data;
    EXPECT_EQ(bytes.toHex(), expected.toHex());
    // The page defaults as stored: no numbers (0xFFFFFFFF), small value 3, no switcher.
    EXPECT_EQ(defaultPage.toHex(),
              Bytes()
                  .nullStr()
                  .u32(0xFFFFFFFFu)
                  .u32(0xFFFFFFFFu)
                  .u32(0xFFFFFFFFu)
                  .u8(0)
                  .nullStr()
                  .nullStr()
                  .u32(0)
                  .u32(0xFFFFFFFFu)
                  .u8(3)
                  .u32(0xFFFFFFFFu)
                  .nullStr()
                  .u8(0)
                  .u8(0)
                  .i32(0)
                  .u32(0xFFFFFFFFu)
                  .tag(6)
                  .u32(0)
                  .tag(6)
                  .u32(0)
                  .data.toHex());

    NewInterfaceData loaded;
    // A new record already holds one default page. Removing it ensures that the page compared
    // below came from the stream and not from the constructor.
    loaded.pages.clear();
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    ASSERT_EQ(loaded.pages.size(), 1u);
    EXPECT_EQ(loaded.pages[0], NewInterfacePageData());
    EXPECT_EQ(loaded, fresh);
}

TEST(NewInterfaceRecords, Version372HasNoSixteenBitValues)
{
    NewInterfaceData data;
    data.name = "N";
    data.firstValue = 500;
    data.secondValue = 600;
    // A full page followed by a default one: if the first were read a byte too far or too short,
    // the second would not come out right.
    data.pages = {populatedPage(), NewInterfacePageData()};
    data.ids = {4, 1};

    const QByteArray current = TestBytes::saveToBytes(data);
    NewInterfaceData loaded;
    TestBytes::loadFrom(loaded, current, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded, data);
    TestBytes::expectEveryTruncationFails<NewInterfaceData>(current, Archive::CurrentArchiveVersion);

    // Here the three texts follow the setting byte directly; the two 16-bit values that the
    // current form puts between them are absent.
    const QByteArray old = Bytes()
                               .str("N")
                               .u8(2)
                               .str("a")
                               .str("b")
                               .str("c")
                               .tag(6)
                               .u32(0)
                               .tag(9)
                               .u32(1)
                               .u32(5)
                               .data;
    NewInterfaceData fromOld;
    // Nonzero beforehand, because a load that merely skipped the absent values would leave 1 and 2
    // standing. They have to become 0.
    fromOld.firstValue = 1;
    fromOld.secondValue = 2;
    TestBytes::loadFrom(fromOld, old, 372);
    EXPECT_EQ(fromOld.firstValue, 0);
    EXPECT_EQ(fromOld.secondValue, 0);
    EXPECT_EQ(fromOld.settingByte, 2u);
    EXPECT_EQ(fromOld.thirdText, "c");
    // The stored count of 0 also removes the default page the record started with.
    EXPECT_TRUE(fromOld.pages.empty());
    EXPECT_EQ(fromOld.ids, (std::set<std::uint32_t>{5}));
}

TEST(NewInterfaceRecords, HugeCountsAreRefusedBeforeAllocating)
{
    // The stream ends right after a page count of 0x7FFFFFFF, so there is nothing to fill the
    // pages from and the load must throw.
    const QByteArray pages = Bytes().str("N").u8(1).u16(0).u16(0).str("").str("").str("").tag(6).u32(0x7FFFFFFF).data;
    NewInterfaceData data;
    EXPECT_THROW(TestBytes::loadFrom(data, pages, Archive::CurrentArchiveVersion), std::exception);
    // The identifier list is valid and empty, which takes the reader as far as the button count,
    // the largest a 32-bit field can hold.
    const QByteArray buttons = pageFieldBytes().tag(6).u32(0).tag(6).u32(0xFFFFFFFFu).data;
    NewInterfacePageData page;
    EXPECT_THROW(TestBytes::loadFrom(page, buttons, Archive::CurrentArchiveVersion), std::exception);
}

TEST(NewInterfaceRecords, ClearingReferences)
{
    NewInterfacePageData page;
    // Target 20 appears under types 3, 1 and 2, but clearing it affects type 3 alone. That button
    // stays in its place with target 0xFFFFFFFF, so the order and number of buttons do not change.
    page.navigationButtons = {{3, 20}, {1, 20}, {3, 21}, {2, 20}};
    page.clearNavigationTarget(20);
    EXPECT_EQ(page.navigationButtons,
              (std::vector<NavigationButtonData>{{3, 0xFFFFFFFFu}, {1, 20}, {3, 21}, {2, 20}}));

    page.pageSwitcher = 30;
    // An id other than the one held leaves the page switcher alone.
    page.clearPageSwitcher(31);
    EXPECT_EQ(page.pageSwitcher, 30u);
    page.clearPageSwitcher(30);
    EXPECT_EQ(page.pageSwitcher, NewInterfacePageData::None);
}

// Gives each test its own project database, filled through add(). The conversion under test takes
// just a configuration id, so it depends on the current database that SetUp() selects.
class NewInterfaceFromInterface : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both auto-save settings are off, and the project's array definitions tell the database
        // which object arrays it has.
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                         Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    // The array is chosen by the static type T, which callers name explicitly. Each call adds its
    // object in an edit context of its own and commits it before returning.
    template <class T>
    static void add(Archive::ObjectId id, std::shared_ptr<T> object)
    {
        Archive::EditContext context;
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(object));
        context.commit();
    }

    Archive::DatabaseId db = 0;
};

TEST_F(NewInterfaceFromInterface, TakesTheConfigurationAndItsPages)
{
    auto configuration = std::make_shared<InterfaceConfiguration>();
    configuration->setName("Lobby panel");
    // Position -1 appends, so page 11 comes first and page 10 second. The record must follow this
    // order and not that of the ids.
    configuration->insertPage(11, -1);
    configuration->insertPage(10, -1);
    configuration->addPageSwitcher(30);
    configuration->setHomePageId(10);
    configuration->setFontId(0, 40);
    // The configuration refers to its font, switcher and pages by id and is added before them;
    // they must all be in place by the time of the conversion.
    add<InterfaceConfiguration>(1, configuration);

    auto font = std::make_shared<InterfaceFont>();
    font->setName("Sans");
    font->setFilePath("fonts/sans.ttf");
    add<InterfaceFont>(40, font);

    auto switcher = std::make_shared<InterfacePageSwitcher>();
    switcher->setFirstSetting(6);
    switcher->setSecondSetting(7);
    add<InterfacePageSwitcher>(30, switcher);

    auto home = std::make_shared<InterfacePage>();
    home->setUserName("Home");
    home->setConfigurationId(1);
    // The linked objects cross over in the record: the first, 100, becomes secondNumber and the
    // second, 200, becomes firstNumber.
    home->setFirstLinkedObjectId(100);
    home->setSecondLinkedObjectId(200);
    home->setBackgroundColour("#102030");
    home->setBackgroundGradientSetting(5);
    home->setByteSetting(2);
    home->setTextSetting("text");
    home->setControlIds({8, 4});
    NavigationButtons buttons;
    buttons.firstSetting = 1;
    buttons.secondSetting = 2;
    // Only the types are given here. In the record each button gets target 0, so 3, 1 becomes {3,
    // 0}, {1, 0}.
    buttons.entries = {3, 1};
    home->setNavigationButtons(buttons);
    add<InterfacePage>(10, home);

    auto other = std::make_shared<InterfacePage>();
    other->setUserName("Other");
    other->setConfigurationId(1);
    // With a switcher assigned, the two small values of this page come from the switcher's
    // settings, 6 and 7. The home page has none and takes them from its navigation buttons, 1 and
    // 2.
    other->setPageSwitcherId(30);
    Gradient gradient;
    gradient.setName("g");
    gradient.setStops({{0.0, RGBData()}});
    other->setBackgroundGradient(gradient);
    add<InterfacePage>(11, other);

    const NewInterfaceData data = newInterfaceDataFromConfiguration(1);
    EXPECT_EQ(data.name, "Lobby panel");
    EXPECT_EQ(data.settingByte, 1u);
    // The configuration was given no size, so 480 by 272 is what the conversion itself supplies.
    EXPECT_EQ(data.firstValue, 480);
    EXPECT_EQ(data.secondValue, 272);
    EXPECT_EQ(data.firstText, "Sans");
    EXPECT_EQ(data.secondText, "fonts/sans.ttf");
    // These are the page switchers of the configuration; the page ids do not appear in the set.
    EXPECT_EQ(data.ids, (std::set<std::uint32_t>{30}));
    ASSERT_EQ(data.pages.size(), 2u);

    const NewInterfacePageData& second = data.pages[1];
    EXPECT_EQ(second.name, "Home");
    EXPECT_TRUE(second.homePage);
    EXPECT_EQ(second.firstNumber, 200u);
    EXPECT_EQ(second.secondNumber, 100u);
    EXPECT_EQ(second.thirdNumber, 5u);
    EXPECT_EQ(second.smallValue, 2u);
    EXPECT_EQ(second.secondText, "text");
    EXPECT_EQ(second.backgroundText, "#102030");
    EXPECT_EQ(second.navigationButtons, (std::vector<NavigationButtonData>{{3, 0}, {1, 0}}));
    EXPECT_EQ(second.firstSmallValue, 1u);
    EXPECT_EQ(second.secondSmallValue, 2u);
    EXPECT_EQ(second.ids, (std::vector<std::uint32_t>{8, 4}));

    const NewInterfacePageData& first = data.pages[0];
    EXPECT_EQ(first.name, "Other");
    EXPECT_FALSE(first.homePage);
    EXPECT_EQ(first.gradient, gradient);
    EXPECT_TRUE(first.backgroundText.isEmpty()); // a gradient background keeps no colour
    EXPECT_EQ(first.pageSwitcher, 30u);
    EXPECT_EQ(first.firstSmallValue, 6u);
    EXPECT_EQ(first.secondSmallValue, 7u);

    // An id with no configuration behind it yields a default record instead of an error.
    const NewInterfaceData missing = newInterfaceDataFromConfiguration(99);
    EXPECT_EQ(missing, NewInterfaceData());
}

} // namespace NewInterfaceRecordsTestFile
