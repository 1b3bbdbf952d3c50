#include "archive/access.h"
#include "model/stations/page_template_entry.h"
#include "model/stations/welcome_page_zone_settings.h"
#include "model/stations/page_object.h"
#include "model/stations/page_identifier.h"
#include "model/stations/page_set.h"
#include "model/stations/station_model.h"
#include "model/stations/touch_station.h"
#include "model/stations/station.h"
#include "model/stations/theme.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <QDataStream>

using TestBytes::Bytes;
using Touch::PageTemplateType;
using Touch::WelcomePageZoneMode;

namespace StationTestFile {

// A variant in the binary stream's form (data-stream version 16).
QByteArray variantBytes(const QVariant& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_4);
    stream << value;
    return bytes;
}

const QUuid someUuid("{01020304-0506-0708-090a-0b0c0d0e0f10}");

QByteArray uuidBytes()
{
    QByteArray bytes;
    for (int i = 1; i <= 16; ++i)
        bytes.append(char(i));
    return bytes;
}

Bytes& entries(Bytes& b, quint16 v, std::initializer_list<std::pair<std::uint8_t, std::uint32_t>> list)
{
    b.tag(6).u32(static_cast<std::uint32_t>(list.size()));
    for (auto [type, options] : list) {
        b.u8(type);
        if (v >= 371)
            b.u32(options);
    }
    return b;
}

Bytes& zone(Bytes& b, std::uint8_t mode, const QVariant& value)
{
    return b.tag(555).u8(mode).raw(variantBytes(value));
}

Bytes& welcome(Bytes& b, std::uint8_t mode0, const QVariant& value0)
{
    b.tag(554);
    zone(b, mode0, value0);
    return zone(b, 0, QVariant());
}

PageTemplateEntry entry(PageTemplateType type, std::uint32_t options = 0)
{
    return PageTemplateEntry{type, options};
}


TEST(PageSet, DefaultsAndStreamForm)
{
    const PageSet pageSet;
    EXPECT_TRUE(pageSet.fixturePages.empty());
    EXPECT_EQ(pageSet.projectPages, (std::vector<PageTemplateEntry>{entry(PageTemplateType::Welcome)}));
    EXPECT_EQ(pageSet.pageIdentifier, PageIdentifier());
    EXPECT_EQ(pageSet.welcomePage.zones[0], (WelcomePageZoneSettings{WelcomePageZoneMode::TextAndTime, "Welcome"}));
    EXPECT_EQ(pageSet.welcomePage.zones[1], WelcomePageZoneSettings());
    EXPECT_TRUE(pageSet.imageZoneTexts().empty());

    Bytes expected;
    expected.tag(8).u32(0);
    entries(expected, 791, {{203, 0}});
    expected.tag(550).u8(255).tag(37).u8(0);
    welcome(expected, 2, QString("Welcome"));
    EXPECT_EQ(TestBytes::saveToBytes(pageSet), expected.data);
}

TEST(PageSet, RepairsOlderStreams)
{
    struct Case
    {
        const char* name;
        quint16 version;
        QByteArray bytes;
        PageSet::FixturePages fixturePages;
        std::vector<PageTemplateEntry> projectPages;
        PageIdentifier identifier;
        WelcomePageZoneSettings zone0{WelcomePageZoneMode::TextAndTime, QString("Welcome")};
    };
    std::vector<Case> cases;
    const PageTemplateEntry tags = entry(PageTemplateType::Tags);
    const PageTemplateEntry spaces = entry(PageTemplateType::Spaces);
    const PageTemplateEntry welcomePage = entry(PageTemplateType::Welcome);
    {
        // 441: Welcome appended after Tags and Spaces; fixture pages keyed by id alone.
        Bytes b;
        b.tag(8).u32(1).u32(7);
        entries(b, 441, {{0, 1}});
        entries(b, 441, {{200, 0}, {202, 0}});
        b.tag(550).u8(255).u32(0xFFFFFFFF);
        cases.push_back({"441 without Welcome", 441, b.data, {{{0, 7}, {entry(PageTemplateType::SceneRecall, 1)}}},
                         {tags, spaces, welcomePage}, PageIdentifier()});
    }
    {
        Bytes b;
        b.tag(8).u32(0);
        entries(b, 441, {{203, 0}, {200, 0}});
        b.tag(550).u8(255).u32(0xFFFFFFFF);
        cases.push_back({"441 with Welcome first", 441, b.data, {}, {welcomePage, tags}, PageIdentifier()});
    }
    {
        // 370: no options, a dropped vector, and both lists emptied before Welcome is added.
        Bytes b;
        b.tag(8).u32(1).u32(7);
        entries(b, 370, {{0, 0}});
        entries(b, 370, {{200, 0}});
        b.tag(6).u32(2).u32(1).u32(2);
        cases.push_back({"370 emptied", 370, b.data, {}, {welcomePage}, PageIdentifier()});
    }
    {
        // 430: no page identifier; 432 still drops the vector.
        Bytes b;
        b.tag(8).u32(0);
        entries(b, 430, {{203, 2}});
        b.tag(6).u32(0);
        cases.push_back({"430", 430, b.data, {}, {entry(PageTemplateType::Welcome, 2)}, PageIdentifier()});
    }
    {
        // 450: a zone 0 that shows nothing becomes the welcome text.
        Bytes b;
        b.tag(8).u32(0);
        entries(b, 450, {{203, 0}});
        b.tag(550).u8(1).u32(9);
        welcome(b, 0, QVariant());
        cases.push_back({"450 zone 0 nothing", 450, b.data, {}, {welcomePage},
                         PageIdentifier{PageTemplateType::IntensityMaster, Touch::PageObject{0, 9}}});
    }
    {
        Bytes b;
        b.tag(8).u32(0);
        entries(b, 470, {{200, 0}});
        b.tag(550).u8(255).u32(0xFFFFFFFF);
        welcome(b, 0, QVariant());
        Case c{"470 zone 0 nothing", 470, b.data, {}, {tags}, PageIdentifier()};
        c.zone0 = WelcomePageZoneSettings();
        cases.push_back(c);
    }
    {
        Bytes b;
        b.tag(8).u32(1).u32(4);
        entries(b, 697, {{2, 1}});
        entries(b, 697, {});
        b.tag(550).u8(255).u32(0xFFFFFFFF);
        welcome(b, 1, QString("Hi"));
        Case c{"697 fixture pages by id", 697, b.data, {{{0, 4}, {entry(PageTemplateType::IntensityOverride, 1)}}},
               {}, PageIdentifier()};
        c.zone0 = WelcomePageZoneSettings{WelcomePageZoneMode::Text, QString("Hi")};
        cases.push_back(c);
    }
    {
        Bytes b;
        b.tag(8).u32(1).u8(3).u32(4);
        entries(b, 791, {{4, 2}});
        entries(b, 791, {{204, 0}});
        b.tag(550).u8(0).tag(37).u8(1).u8(3).u32(4);
        welcome(b, 3, QString("logo.png"));
        Case c{"current", 791, b.data, {{{3, 4}, {entry(PageTemplateType::ColourOverride, 2)}}},
               {entry(PageTemplateType::Groups)},
               PageIdentifier{PageTemplateType::SceneRecall, Touch::PageObject{3, 4}}};
        c.zone0 = WelcomePageZoneSettings{WelcomePageZoneMode::Image, QString("logo.png")};
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageSet pageSet;
        TestBytes::loadFrom(pageSet, c.bytes, c.version);
        EXPECT_EQ(pageSet.fixturePages, c.fixturePages);
        EXPECT_EQ(pageSet.projectPages, c.projectPages);
        EXPECT_EQ(pageSet.pageIdentifier, c.identifier);
        EXPECT_EQ(pageSet.welcomePage.zones[0], c.zone0);
        EXPECT_EQ(pageSet.welcomePage.zones[1], WelcomePageZoneSettings());
    }
}

TEST(PageSet, RoundTripsAndImageZones)
{
    PageSet pageSet;
    pageSet.fixturePages[{2, 40}] = {entry(PageTemplateType::ColourTemperatureOverride, 3)};
    pageSet.fixturePages[{0, 1}] = {};
    pageSet.projectPages.insert(pageSet.projectPages.begin(), entry(PageTemplateType::Schedule));
    pageSet.pageIdentifier = PageIdentifier{PageTemplateType::Tags, std::nullopt};
    pageSet.welcomePage.zones[1] = WelcomePageZoneSettings{WelcomePageZoneMode::Image, QString("sunrise.jpg")};
    EXPECT_EQ(pageSet.imageZoneTexts(), (std::map<int, QString>{{1, "sunrise.jpg"}}));

    PageSet binary;
    TestBytes::loadFrom(binary, TestBytes::saveToBytes(pageSet), Archive::CurrentArchiveVersion);
    EXPECT_EQ(binary, pageSet);
    PageSet text;
    TestBytes::textRoundTrip(pageSet, text);
    EXPECT_EQ(text, pageSet);

    const PageSet copy = pageSet;
    pageSet.fixturePages.clear();
    EXPECT_EQ(copy.fixturePages.size(), 2u);
}

TEST(PageIdentifier, OldPlainIdForms)
{
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        PageIdentifier expected;
    };
    const Case cases[] = {
        {700, Bytes().u8(2).u32(7).data, {PageTemplateType::IntensityOverride, Touch::PageObject{0, 7}}},
        {700, Bytes().u8(200).u32(7).data, {PageTemplateType::Tags, std::nullopt}},
        {700, Bytes().u8(2).u32(0xFFFFFFFF).data, {PageTemplateType::IntensityOverride, std::nullopt}},
        {701, Bytes().u8(2).tag(37).u8(0).data, {PageTemplateType::IntensityOverride, std::nullopt}},
        {701, Bytes().u8(4).tag(37).u8(1).u8(1).u32(8).data, {PageTemplateType::ColourOverride, Touch::PageObject{1, 8}}},
    };
    for (const Case& c : cases) {
        PageIdentifier identifier;
        TestBytes::loadFrom(identifier, c.bytes, c.version);
        EXPECT_EQ(identifier, c.expected) << c.version;
    }
    // The plain-id form is saved in the current form.
    PageIdentifier old;
    TestBytes::loadFrom(old, Bytes().u8(2).u32(7).data, 700);
    EXPECT_EQ(TestBytes::saveToBytes(old), Bytes().u8(2).tag(37).u8(1).u8(0).u32(7).data);
}

TEST(Theme, OldSkinDataIsDropped)
{
    struct Case
    {
        quint16 version;
        QByteArray tail;
    };
    const Case cases[] = {
        {354, Bytes().str("old").u32(2).str("a").str("b").str("c").data},
        {355, Bytes().str("old").tag(6).u32(2).tag(504).str("Day").u8(1).tag(504).str("Night").u8(0).u8(3).data},
        {371, Bytes().str("old").tag(6).u32(0).u8(3).data},
        {372, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Theme theme;
        TestBytes::loadFrom(theme, Bytes().raw(uuidBytes()).u32(12).raw(c.tail).data, c.version);
        EXPECT_EQ(theme.themeId, someUuid);
        EXPECT_EQ(theme.revision, 12u);
    }
    Theme theme;
    theme.setObjectId(1);
    theme.themeId = someUuid;
    theme.revision = 3;
    EXPECT_EQ(TestBytes::saveToBytes(theme), Bytes().raw(uuidBytes()).u32(3).data);
    const auto copy = theme.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(static_cast<const Theme&>(*copy).themeId, someUuid);
}


// A touch station in the form of archive version v, without page sets.
QByteArray stationBytes(quint16 v)
{
    Bytes b;
    b.tag(441).u32(5).str("Panel").tag(445).u32(2).f64(1).f64(2);
    b.tag(450).str("Wall 8").raw(uuidBytes()).u8(0);
    if (v >= 388)
        b.i32(1024).i32(768);
    if (v >= 789)
        b.u8(118);
    if (v <= 789)
        b.u32(1).u64(2);
    b.tag(7).u32(0);
    if (v < 355)
        b.str("old skin");
    else
        b.u8(2);
    if (v <= 381)
        b.u32(3);
    if (v >= 733)
        b.u32(44);
    if (v < 355)
        b.tag(8).u32(1).u32(1).str("x");
    else
        b.tag(8).u32(1).u32(9).u8(3);
    if (v < 527) {
        b.u8(1).u32(4);
        if (v <= 369)
            b.u16(5).u8(6);
    }
    b.u8(100).u8(1).u8(1).u8(1).i32(42).i32(4);
    if (v >= 375)
        b.tag(16).raw(uuidBytes()).u32(7);
    if (v >= 403)
        b.tag(8).u32(1).u8(201).str("Plan");
    if (v >= 465)
        b.tag(8).u32(1).u8(0).tag(571).raw(uuidBytes()).str("img.png");
    if (v >= 528)
        b.u8(0);
    if (v >= 530)
        b.u8(1).u8(0);
    if (v >= 531)
        b.u8(0);
    if (v >= 732)
        b.i32(1);
    if (v >= 734)
        b.tag(24).u32(16).u8(1).u8(0);
    return b.data;
}


TEST(TouchStation, LoadsByArchiveVersion)
{
    for (quint16 v : {354, 355, 369, 370, 374, 375, 381, 382, 387, 388, 402, 403, 464, 465, 526, 527, 528, 529, 530,
                      531, 731, 732, 733, 734, 788, 789, 790, 791}) {
        SCOPED_TRACE(v);
        TouchStation station;
        TestBytes::loadFrom(station, stationBytes(v), v);
        EXPECT_EQ(station.getUserNumber(), 5u);
        EXPECT_EQ(station.getUserName(), "Panel");
        EXPECT_EQ(station.getSpaceLocation().spaceId, 2u);
        EXPECT_EQ(station.getSpaceLocation().position, QPointF(1, 2));
        const StationModel& model = station.getModel();
        EXPECT_EQ(model.name, "Wall 8");
        EXPECT_EQ(model.key, someUuid);
        EXPECT_EQ(model.modelClass, StationModelClass::TouchPanel);
        EXPECT_EQ(model.screenSize, v >= 388 ? QSize(1024, 768) : QSize(800, 480));
        EXPECT_EQ(model.hardwareType, v >= 789 ? 118 : 255);

        EXPECT_TRUE(station.getPageSets().empty());
        EXPECT_EQ(station.getDefaultSkin(), v >= 355 ? 2 : 255);
        EXPECT_EQ(station.getSkinTagSetId(), v >= 733 ? 44u : 0xFFFFFFFFu);
        using TaggedSkins = std::map<std::uint32_t, std::uint8_t>;
        const TaggedSkins taggedSkins = v >= 355 ? TaggedSkins{{9, 3}} : TaggedSkins();
        EXPECT_EQ(station.getTaggedSkins(), taggedSkins);
        EXPECT_TRUE(station.getWakeOnProximityDetection());
        EXPECT_TRUE(station.getAccessCodeRequired());
        EXPECT_EQ(station.getAccessCode(), "0042");
        EXPECT_EQ(station.getTheme(), v >= 375 ? TouchStation::ThemeReference(someUuid, 7)
                                               : TouchStation::ThemeReference(QUuid(), 0xFFFFFFFF));
        EXPECT_EQ(station.getProjectPageNames().size(), v >= 403 ? 1u : 0u);
        EXPECT_EQ(station.getResourceName(0), v >= 465 ? "img.png" : "");
        EXPECT_EQ(station.getResourceId(0), v >= 465 ? someUuid : QUuid());
        EXPECT_EQ(station.allowsMobilePairing(), v < 528);
        EXPECT_EQ(station.getSimulationOrientation(),
                  v >= 530 ? Touch::Orientation::Portrait : Touch::Orientation::Landscape);
        EXPECT_EQ(station.simulationUsesPhysicalOrientation(), v < 530);
        EXPECT_EQ(station.isSettingsShortcutVisible(), v < 531);
        EXPECT_EQ(station.getTagSetDisplayMode(),
                  v >= 732 ? Touch::TagSetDisplayMode::Paginated : Touch::TagSetDisplayMode::Popover);
        EXPECT_EQ(station.getVisibleTagSets().size(), v >= 734 ? 16u : 0u);
        EXPECT_EQ(station.getVisibleTagSets().count(), v >= 734 ? 1u : 0u);
    }
}

TEST(TouchStation, RoundTripsAndClones)
{
    TouchStation station;
    station.setObjectId(6);
    station.setUserNumber(3);
    station.setUserName("Lobby");
    StationModel model;
    model.name = "Mobile";
    model.key = someUuid;
    model.modelClass = StationModelClass::MobileTouchDevice;
    model.screenSize = QSize(800, 480);
    model.hardwareType = 113;
    station.setModel(model);
    PageSet pageSet;
    pageSet.fixturePages[{1, 2}] = {entry(PageTemplateType::IntensityMaster, 1)};
    station.setPageSets({pageSet, PageSet()});
    station.setProjectPageNames({{PageTemplateType::Tags, "Moods"}});
    station.setTheme({someUuid, 4});
    station.setTaggedSkins({{1, 2}, {3, 4}});
    ASSERT_TRUE(station.setAccessCode("00123"));
    station.setResourceName(1, "night.png");
    station.setResourceId(1, someUuid);
    station.setVisibleTagSets(Pellin::makeBitvector(40, 33));
    station.setTagSetDisplayMode(Touch::TagSetDisplayMode::Paginated);

    const QByteArray saved = TestBytes::saveToBytes(station);
    TouchStation binary;
    TestBytes::loadFrom(binary, saved, Archive::CurrentArchiveVersion);
    EXPECT_EQ(TestBytes::saveToBytes(binary), saved);
    EXPECT_EQ(binary.getAccessCode(), "00123");
    EXPECT_EQ(binary.getPageSets().size(), 2u);
    TouchStation text;
    TestBytes::textRoundTrip(station, text);
    EXPECT_EQ(TestBytes::saveToBytes(text), saved);

    const auto copy = station.clone();
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(TestBytes::saveToBytes(static_cast<const TouchStation&>(*copy)), saved);

    // A plain station copies as well.
    Station plain;
    plain.setUserName("Base");
    const auto plainCopy = plain.clone();
    ASSERT_TRUE(plainCopy);
    EXPECT_EQ(static_cast<const Station&>(*plainCopy).getUserName(), "Base");
}

TEST(TouchStation, AccessCodes)
{
    // A new station has a code of four digits, drawn at random rather than built in.
    const QString drawn = TouchStation().getAccessCode();
    ASSERT_EQ(drawn.size(), 4);
    for (QChar c : drawn)
        EXPECT_TRUE(c.isDigit());

    TouchStation station;
    ASSERT_TRUE(station.setAccessCode("0007"));
    EXPECT_EQ(station.getAccessCode(), "0007");
    ASSERT_TRUE(station.setAccessCode("2147483647"));
    EXPECT_EQ(station.getAccessCode(), "2147483647");

    // Value 42 with 4 digits, and a value longer than its digit count, which is never cut.
    TouchStation loaded;
    QByteArray bytes = TestBytes::saveToBytes(station);
    const QByteArray code = Bytes().i32(2147483647).i32(10).data;
    const qsizetype at = bytes.indexOf(code);
    ASSERT_GE(at, 0);
    bytes.replace(at, code.size(), Bytes().i32(42).i32(4).data);
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.getAccessCode(), "0042");
    bytes.replace(at, code.size(), Bytes().i32(12345).i32(4).data);
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.getAccessCode(), "12345");
    // A crafted digit count pads no further than any 32-bit number reaches.
    bytes.replace(at, code.size(), Bytes().i32(1).i32(0x7FFFFFFF).data);
    TestBytes::loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(loaded.getAccessCode(), "0000000001");

    // Anything but a 32-bit decimal number is refused and the code stays.
    for (const char* refused : {"", "12a4", "+123", " 123", "2147483648", "99999999999", "00000000001"}) {
        EXPECT_FALSE(station.setAccessCode(refused)) << refused;
        EXPECT_EQ(station.getAccessCode(), "2147483647") << refused;
    }
}

TEST(TouchStation, PageNamesAndResources)
{
    TouchStation station;
    station.setProjectPageNames({{PageTemplateType::Schedule, ""}, {PageTemplateType::Spaces, "Rooms"}});
    EXPECT_EQ(station.getProjectPageNames(),
              (std::map<PageTemplateType, QString>{{PageTemplateType::Spaces, "Rooms"}}));

    EXPECT_TRUE(station.getResourceId(0).isNull());
    EXPECT_EQ(station.getResourceName(0), "");
    station.setResourceName(0, "a.png");
    EXPECT_EQ(station.getResourceName(0), "a.png");
    EXPECT_TRUE(station.getResourceId(0).isNull());
}

TEST(TouchStation, CreatedForTouchModelsOnly)
{
    StationModel model;
    model.name = "Wall";
    EXPECT_EQ(createStationForModel(model), nullptr); // class 255
    for (StationModelClass modelClass : {StationModelClass::TouchPanel, StationModelClass::MobileTouchDevice}) {
        model.modelClass = modelClass;
        const auto station = createStationForModel(model);
        ASSERT_TRUE(station);
        EXPECT_EQ(station->getModel(), model);
        EXPECT_TRUE(station->getPageSets().empty());
        EXPECT_EQ(station->getDefaultSkin(), 255);
    }
}


class StationDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayInitialiser table[] = {
            {Station::_getArrayId(), Archive::StorageBinary, "station", 100},
            {Archive::NO_ID, 0, "", 0},
        };
        db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), table);
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    Archive::DatabaseId db = Archive::NO_ID;
};


TEST_F(StationDatabase, DisplayNames)
{
    {
        Archive::EditContext edit;
        StationModel model;
        model.name = "Wall 8";
        auto unnamed = std::make_shared<TouchStation>();
        unnamed->setModel(model);
        unnamed->setUserNumber(3);
        Archive::ObjectId id = 0;
        Archive::addObject(Station::_getArrayId(), id, Archive::PointerBase(unnamed));
        auto named = std::make_shared<TouchStation>(*unnamed);
        named->setUserName("Bar");
        id = 1;
        Archive::addObject(Station::_getArrayId(), id, Archive::PointerBase(named));
        edit.commit();
    }
    bool usedDefault = false;
    EXPECT_EQ(Station::getDisplayName(1, false, &usedDefault), "Bar");
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(Station::getDisplayName(1, true), "3: Bar");
    EXPECT_EQ(Station::getDisplayName(0, false, &usedDefault), "Wall 8 3");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(Station::getDisplayName(0, true), "3: Wall 8 3");
    EXPECT_EQ(Station::getDisplayName(2, true), "");
    EXPECT_EQ(Station::getDisplayName(0xFFFFFFFF, true), "");
}

} // namespace StationTestFile
