// The touch-station helper over a real project with touch stations, the real
// theme library over a temporary folder of two test themes, the real tag
// model and the real undo framework: the page record, the page and theme
// coordinators, the carousels, the pages and the helper's run.

#include "appengine/services/undo_framework.h"
#include "application/helper_from_card.h"
#include "application/placement_project.h"
#include "application/touch_station_helper_fixture.h"
#include "application/touch_station_helper_theme.h"
#include "commands/operations/tag_set_operations.h"
#include "commands/touch_theme_library_catalogue.h"
#include "helpers/configure_touch_station/active_fixture_page_templates.h"
#include "helpers/configure_touch_station/available_skins_widget.h"
#include "helpers/configure_touch_station/configure_fixture_pages_page.h"
#include "helpers/configure_touch_station/configure_touch_station_helper.h"
#include "helpers/configure_touch_station/fixture_page_model.h"
#include "helpers/configure_touch_station/fixture_page_property_model.h"
#include "helpers/configure_touch_station/fixture_page_property_widget.h"
#include "helpers/configure_touch_station/page_model_coordinator.h"
#include "helpers/configure_touch_station/page_type_filter_model.h"
#include "helpers/configure_touch_station/preview_station_widget.h"
#include "helpers/configure_touch_station/project_page_card_delegate.h"
#include "helpers/configure_touch_station/project_page_templates_model.h"
#include "helpers/configure_touch_station/rename_project_pages_page.h"
#include "helpers/configure_touch_station/select_project_pages_page.h"
#include "helpers/configure_touch_station/select_skin_for_tag_page.h"
#include "helpers/configure_touch_station/select_skin_tag_widget.h"
#include "helpers/configure_touch_station/select_tagset_page.h"
#include "helpers/configure_touch_station/select_theme_page.h"
#include "helpers/configure_touch_station/set_default_skin_page.h"
#include "helpers/configure_touch_station/set_skin_main_page.h"
#include "helpers/configure_touch_station/tag_settings_page.h"
#include "helpers/configure_touch_station/space_item_delegate.h"
#include "helpers/configure_touch_station/tagged_skins_model.h"
#include "helpers/configure_touch_station/theme_model_coordinator.h"
#include "helpers/configure_touch_station/welcome_options_page.h"
#include "helpers/helper_checkpoint_widget.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/tag_set.h"
#include "model/stations/touch_station.h"
#include "models/tag_model.h"
#include "operations/station_operations.h"
#include "operations/touch_theme_catalogue.h"
#include "pellin_widgets/app/archive_command.h"
#include "pellin_widgets/selection/selection_manager.h"
#include "plan/geometry/space_group_cache.h"
#include "property_models/touch_station_property_model.h"
#include "style/card_button.h"
#include "style/image_view.h"
#include "style/switch_control.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "text_utils/text_utils.h"
#include "touch/default_page.h"
#include "touch/station_model_library.h"
#include "touch/theme_library.h"
#include "touch/theme_library_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace TouchStationHelperTestFile {

using AppTest::GalleryTheme;
using AppTest::LobbyTheme;
using Type = Touch::PageTemplateType;
using AppTest::Touch5;

// ---- the page record ----

TEST(TouchStationPageRecord, ADefaultRecordOffersOnlyTheWelcomePage)
{
    // The default record is not an empty one: it holds one project page, Welcome, while the map of
    // fixture pages is empty. An empty projectPages list is a different state, which
    // UncheckingEveryProjectPageStoresAnEmptyList reaches on purpose.
    const PageSet pages;
    ASSERT_EQ(pages.projectPages.size(), 1u);
    EXPECT_EQ(pages.projectPages[0].type, Type::Welcome);
    EXPECT_EQ(pages.projectPages[0].options, 0u);
    EXPECT_TRUE(pages.fixturePages.empty());
    EXPECT_EQ(pages.welcomePage.zones[0].mode, Touch::WelcomePageZoneMode::TextAndTime);
    EXPECT_EQ(pages.welcomePage.zones[0].value.toString(), QStringLiteral("Welcome"));
    // A zone that shows nothing has the mode Nothing and an invalid QVariant as its value, not an
    // empty string. Zone 0 differs in both: its mode is TextAndTime and its value the text
    // "Welcome".
    EXPECT_EQ(pages.welcomePage.zones[1].mode, Touch::WelcomePageZoneMode::Nothing);
    EXPECT_FALSE(pages.welcomePage.zones[1].value.isValid());
    // The default page is unset in both of its parts: no object and the type Invalid. Later tests
    // read the same Invalid as "the default page was reset".
    EXPECT_FALSE(pages.pageIdentifier.object.has_value());
    EXPECT_EQ(pages.pageIdentifier.templateType, Type::Invalid);
}

// The kind is compared before the id, so {0, 900} comes before {1, 0} although 900 is greater than
// 0. The ids of spaces and groups may overlap: 5 as a space and 5 as a group are two keys, and a
// map keyed by them holds both.
TEST(TouchStationPageRecord, KeysOrderByKindFirstAndEqualIdsOfDifferentKindsDiffer)
{
    struct Case
    {
        Touch::FixturePageKey a;
        Touch::FixturePageKey b;
        bool less;
    };
    const Case cases[] = {
        {{0, 900}, {1, 0}, true},   // every space before every group
        {{1, 0}, {0, 900}, false},  //
        {{0, 5}, {1, 5}, true},     // same id, other kind
        {{0, 4}, {0, 5}, true},     // within a kind by id
        {{1, 7}, {1, 7}, false},    //
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a < c.b, c.less) << int(c.a.kind) << ":" << c.a.id << " " << int(c.b.kind) << ":" << c.b.id;
        // Equality has to agree with the order: two keys are equal exactly when neither is less
        // than the other. For {1, 0} and {0, 900} the column less is false, but b < a is true, so
        // they must differ. For {1, 7} twice both are false, so they must be equal. A sorted map
        // treats keys in this way.
        EXPECT_EQ(c.a == c.b, !c.less && !(c.b < c.a));
    }
    EXPECT_NE((Touch::FixturePageKey{0, 5}), (Touch::FixturePageKey{1, 5}));
    // The id of a default key is 0xFFFFFFFF, the same value the coordinator's commonSpace gives
    // for "no space". The kind is 0 all the same, so the kind alone does not tell whether a key
    // names something.
    const Touch::FixturePageKey empty;
    EXPECT_EQ(empty.kind, 0);
    EXPECT_EQ(empty.id, 0xFFFFFFFFu);
}

// The constructor turns a type and key that do not fit together into the empty page. A fixture
// page needs a key with a real id, so SceneRecall with the id 0xFFFFFFFF and IntensityMaster
// without a key are empty. A project page takes no key: Tags with {0, 3} is empty, Welcome alone
// is a page. The kind of the key then decides between a space page and a group page.
TEST(TouchStationPageRecord, ADefaultSelectionThatCannotBeAPageReadsAsEmpty)
{
    struct Case
    {
        // Each row brings its own constructor call, so that the form with a key and the form with
        // the type alone can stand in one table. The page is built in the loop, where a failure
        // can be tied to its row.
        std::function<Touch::DefaultPage()> make;
        bool empty;
        bool space;
        bool group;
        bool project;
    };
    const Case cases[] = {
        {[] { return Touch::DefaultPage(Type::FixtureTemplatesEnd, {0, 3}); }, true, false, false, false},
        {[] { return Touch::DefaultPage(Type::Tags, {0, 3}); }, true, false, false, false},
        {[] { return Touch::DefaultPage(Type::Invalid, {1, 3}); }, true, false, false, false},
        {[] { return Touch::DefaultPage(Type::SceneRecall, {0, 0xFFFFFFFFu}); }, true, false, false, false},
        {[] { return Touch::DefaultPage(Type::SceneRecall, {0, 3}); }, false, true, false, false},
        {[] { return Touch::DefaultPage(Type::ColourOverride, {1, 2}); }, false, false, true, false},
        {[] { return Touch::DefaultPage(Type::Welcome); }, false, false, false, true},
        {[] { return Touch::DefaultPage(Type::IntensityMaster); }, true, false, false, false},
    };
    // The rows have no name to print, so their position is printed with a failure: 0 is the
    // FixtureTemplatesEnd row and 7 the IntensityMaster row without a key.
    int row = 0;
    for (const Case& c : cases) {
        const Touch::DefaultPage page = c.make();
        EXPECT_EQ(page.isNull(), c.empty) << row;
        // A rejected page does not keep the type it was given. The row with Tags and the key {0,
        // 3} answers Invalid, so a caller cannot read a type from a page that reports itself as
        // empty.
        if (c.empty)
            EXPECT_EQ(page.pageTemplate(), Type::Invalid) << row;
        EXPECT_EQ(page.isSpacePage(), c.space) << row;
        EXPECT_EQ(page.isGroupPage(), c.group) << row;
        EXPECT_EQ(page.isProjectPage(), c.project) << row;
        ++row;
    }
}

// ---- the project ----

using TouchStationHelper = AppTest::TouchStationHelperFixture;

// ---- the page coordinator ----

TEST_F(TouchStationHelper, AnEmptyStationSetReadsNothingAndKeepsTheDefaultRecord)
{
    // The bit set has room for 100 stations, but no bit is set, so there is no station to read and
    // the coordinator stays at the default record.
    PageModelCoordinator pages{Pellin::Bitvector(100)};
    EXPECT_EQ(pages.currentPages(), PageSet());
    EXPECT_TRUE(pages.storedPages().empty());
    EXPECT_EQ(pages.commonSpace(), 0xFFFFFFFFu);
    EXPECT_TRUE(pages.shownTagSets().empty());
    // Having nothing to write counts as success. A false answer is kept for a write that failed,
    // as with the unreadable image further down.
    EXPECT_TRUE(pages.applyToStations());
}

TEST_F(TouchStationHelper, StationsInDifferentSpacesHaveNoCommonSpace)
{
    const std::uint32_t a = touchStation(1, hall);
    const std::uint32_t b = touchStation(2, hall);
    const std::uint32_t c = touchStation(3, annex);
    EXPECT_EQ(PageModelCoordinator::commonSpace(set({a, b})), hall);
    // One station in another space is enough to lose the common space: hall with annex gives
    // 0xFFFFFFFF, the value for "none", and not the space of the first station. A set of one
    // station gives that station's own space.
    EXPECT_EQ(PageModelCoordinator::commonSpace(set({a, c})), 0xFFFFFFFFu);
    EXPECT_EQ(PageModelCoordinator::commonSpace(set({c})), annex);
    // The member function gives the answer for the set the coordinator was built with, and it must
    // agree with the static one that takes a set.
    EXPECT_EQ(PageModelCoordinator(set({b, c})).commonSpace(), 0xFFFFFFFFu);
}

TEST_F(TouchStationHelper, ProjectPagesAreStoredInAscendingTypeOrderAndAnUncheckedDefaultPageIsReset)
{
    PageSet start;
    start.projectPages = {{Type::Schedule, 0}, {Type::Welcome, 0}};
    // The default page starts on a page that is in the list. Step four unchecks that page and so
    // must reset it; the three steps before it change other pages and must leave it alone.
    start.pageIdentifier.templateType = Type::Schedule;
    const std::uint32_t a = touchStation(1, hall, {start});
    PageModelCoordinator pages(set({a}));
    struct Step
    {
        Type type;
        bool checked;
        std::vector<Type> stored;
        Type defaultPage;
    };
    // The steps build on each other, so their order matters. Groups is added at the end, and then
    // Tags goes to the front although it was checked later, because the place in the list comes
    // from the type and not from the order of the clicks. Checking Schedule again in the last step
    // puts the page back in its old place, but the default page stays Invalid.
    const Step steps[] = {
        {Type::Groups, true, {Type::Schedule, Type::Welcome, Type::Groups}, Type::Schedule},
        {Type::Tags, true, {Type::Tags, Type::Schedule, Type::Welcome, Type::Groups}, Type::Schedule},
        {Type::Welcome, false, {Type::Tags, Type::Schedule, Type::Groups}, Type::Schedule},
        {Type::Schedule, false, {Type::Tags, Type::Groups}, Type::Invalid},
        {Type::Schedule, true, {Type::Tags, Type::Schedule, Type::Groups}, Type::Invalid},
    };
    for (const Step& step : steps) {
        pages.setProjectPageChecked(step.type, step.checked);
        // The list is read after both calls: setProjectPageChecked takes the change of one page,
        // and updateProjectPages follows it before the current record is compared.
        pages.updateProjectPages();
        std::vector<Type> stored;
        for (const PageTemplateEntry& entry : pages.currentPages().projectPages)
            stored.push_back(entry.type);
        EXPECT_EQ(stored, step.stored) << int(step.type);
        EXPECT_EQ(pages.currentPages().pageIdentifier.templateType, step.defaultPage) << int(step.type);
    }
    // The coordinator holds a current record and stored ones. The tests that edit pages call
    // storeCurrentPages first and applyToStations second, and only then read the stations.
    pages.storeCurrentPages();
    ASSERT_TRUE(pages.applyToStations());
    const PageSet written = station(a)->getPageSets().front();
    // Three pages are left after the five steps: Tags, Schedule and Groups. Welcome was unchecked
    // in the third step and did not come back.
    EXPECT_EQ(written.projectPages.size(), 3u);
    EXPECT_EQ(written.pageIdentifier.templateType, Type::Invalid);
}

TEST_F(TouchStationHelper, EqualWelcomeSettingsEmitNothingAndAZoneLeavingImageLeavesTheResourceSlot)
{
    const QString image = folder.file(QStringLiteral("welcome.png"));
    // The image has to exist as a file, because it is put into the project's resources below.
    ASSERT_TRUE(AppTest::writePreview(image, Qt::green));
    PageSet start;
    start.welcomePage.zones[0] = {Touch::WelcomePageZoneMode::Image, image};
    const std::uint32_t a = touchStation(1, hall, {start});
    // The zone's settings hold only the path of the image. The picture itself goes into slot 0 of
    // the station's resources by this separate call, so the station starts with both, as it would
    // after an image was chosen and written.
    edit([&] {
        ASSERT_TRUE(TarnelOperations::setTouchStationImage(
            0, *Archive::editObject<TouchStation>(a), TarnelProjectResourceManager::ensure()->resources(), image));
    });
    const QUuid resource = station(a)->getResourceId(0);
    // Without a real resource here, the comparison at the end would hold between two null ids and
    // prove nothing.
    ASSERT_FALSE(resource.isNull());

    PageModelCoordinator pages(set({a}));
    QSignalSpy changed(&pages, &PageModelCoordinator::welcomePageOptionsChanged);
    // The settings handed in equal the ones read from the station, so the coordinator must compare
    // before it signals.
    pages.setWelcomePageSettings(start.welcomePage);
    EXPECT_EQ(changed.count(), 0) << "equal settings";
    Touch::WelcomePageSettings text = start.welcomePage;
    text.zones[0] = {Touch::WelcomePageZoneMode::Text, QStringLiteral("Hello")};
    pages.setWelcomePageSettings(text);
    EXPECT_EQ(changed.count(), 1);
    // The comparison is with the settings now current and not with the ones first read: the same
    // text a second time leaves the count at 1.
    pages.setWelcomePageSettings(text);
    EXPECT_EQ(changed.count(), 1);
    pages.storeCurrentPages();
    ASSERT_TRUE(pages.applyToStations());
    EXPECT_EQ(station(a)->getPageSets().front().welcomePage.zones[0].mode, Touch::WelcomePageZoneMode::Text);
    // Writing the text changes the mode of zone 0 and leaves slot 0 as it was, with both its id
    // and its name. A filled slot therefore does not mean that the zone shows an image; the mode
    // decides that.
    EXPECT_EQ(station(a)->getResourceId(0), resource) << "the slot keeps its image";
    EXPECT_EQ(station(a)->getResourceName(0), image);
}

TEST_F(TouchStationHelper, ShownTagSetsAreWrittenOnlyForStationsInTheMap)
{
    const std::uint32_t a = touchStation(1, hall);
    const std::uint32_t b = touchStation(2, hall);
    const std::uint32_t outside = touchStation(3, hall);
    // The old value has only bit 2 and the new one only bit 5, so a station that was written and
    // one that was left alone cannot be mistaken for each other.
    Pellin::Bitvector before(40);
    before.set(2);
    for (std::uint32_t id : {a, b, outside})
        change(id, [&](TouchStation& s) { s.setVisibleTagSets(before); });
    PageModelCoordinator pages(set({a, b}));
    // The map has an entry for each configured station from the start. An id without an entry is
    // not added, which is what keeps the third station out.
    ASSERT_EQ(pages.shownTagSets().size(), 2u);
    Pellin::Bitvector shown(40);
    shown.set(5);
    pages.setShownTagSets(a, shown);
    pages.setShownTagSets(outside, shown); // not configured: ignored
    EXPECT_EQ(pages.shownTagSets().count(outside), 0u);
    ASSERT_TRUE(pages.applyToStations());
    Pellin::Bitvector written = station(a)->getVisibleTagSets();
    // The stored bit sets are brought to 40 bits before they are compared, so that the comparison
    // is about the bits set and not about the length.
    written.resize(40);
    EXPECT_EQ(written, shown);
    // Station b is in the map too, but nobody changed its entry, so it must keep bit 2.
    Pellin::Bitvector kept = station(b)->getVisibleTagSets();
    kept.resize(40);
    EXPECT_EQ(kept, before);
    Pellin::Bitvector untouched = station(outside)->getVisibleTagSets();
    untouched.resize(40);
    EXPECT_EQ(untouched, before);
}

// The stations keep what the user left alone: pages, names and default page
// of the lowest station are not copied to the others.
TEST_F(TouchStationHelper, ApplyWritesEveryStationInOneTransactionAndOnlyWhatChanged)
{
    // The two stations differ in their fixture pages, project pages, default page and page names.
    // If the record of station a were written to both as a whole, each of the checks on station b
    // below would notice it.
    PageSet first;
    first.fixturePages[{0, hall}] = {{Type::SceneRecall, 0}};
    PageSet second;
    second.fixturePages[{1, 4}] = {{Type::IntensityMaster, 0}};
    second.projectPages = {{Type::Tags, 0}, {Type::Welcome, 0}};
    second.pageIdentifier.templateType = Type::Tags;
    const std::uint32_t a = touchStation(1, hall, {first});
    const std::uint32_t b = touchStation(2, hall, {second});
    change(b, [](TouchStation& s) { s.setProjectPageNames({{Type::Tags, QStringLiteral("Moods")}}); });

    PageModelCoordinator pages(set({a, b}));
    EXPECT_TRUE(pages.stationsDiffer());
    // Only zone 1 is changed; zone 0 keeps its default text. The welcome page is compared as a
    // whole afterwards, so both zones must reach both stations.
    Touch::WelcomePageSettings welcome;
    welcome.zones[1] = {Touch::WelcomePageZoneMode::Text, QStringLiteral("Lobby")};
    pages.setWelcomePageSettings(welcome);
    // The name of one page is set. Names are merged into each station's own map: station b must
    // end with "Home" for Welcome beside its own "Moods" for Tags, and "Moods" must not appear on
    // station a.
    pages.setProjectPageName(Type::Welcome, QStringLiteral("Home"));
    pages.storeCurrentPages();
    ASSERT_TRUE(pages.applyToStations());
    for (std::uint32_t id : {a, b}) {
        EXPECT_EQ(station(id)->getPageSets().front().welcomePage, welcome) << id;
        EXPECT_EQ(station(id)->getProjectPageNames().at(Type::Welcome), QStringLiteral("Home")) << id;
    }
    EXPECT_EQ(station(a)->getPageSets().front().fixturePages, first.fixturePages);
    EXPECT_EQ(station(b)->getPageSets().front().fixturePages, second.fixturePages);
    EXPECT_EQ(station(b)->getPageSets().front().projectPages, second.projectPages);
    EXPECT_EQ(station(b)->getPageSets().front().pageIdentifier.templateType, Type::Tags);
    EXPECT_EQ(station(b)->getProjectPageNames().at(Type::Tags), QStringLiteral("Moods"));
    EXPECT_EQ(station(a)->getProjectPageNames().count(Type::Tags), 0u);

    // A welcome image that cannot be read fails the whole write: no station changes.
    Touch::WelcomePageSettings broken;
    // No file of this name was written to the folder, so its image cannot be read when the record
    // is applied.
    broken.zones[0] = {Touch::WelcomePageZoneMode::Image, folder.file(QStringLiteral("missing.png"))};
    PageModelCoordinator failing(set({a, b}));
    failing.setWelcomePageSettings(broken);
    // This name could be written on its own. It is here to show that it is lost together with the
    // image: after the failed write neither station has a name for Schedule, and the welcome page
    // is still the one written before.
    failing.setProjectPageName(Type::Schedule, QStringLiteral("Diary"));
    failing.storeCurrentPages();
    EXPECT_FALSE(failing.applyToStations());
    for (std::uint32_t id : {a, b}) {
        EXPECT_EQ(station(id)->getPageSets().front().welcomePage, welcome) << id;
        EXPECT_EQ(station(id)->getProjectPageNames().count(Type::Schedule), 0u) << id;
    }
}

// ---- the theme coordinator ----

TEST_F(TouchStationHelper, TheThemeCoordinatorStartsFromWhatTheStationsShare)
{
    const std::uint32_t tagSetId = tagSet();
    const std::vector<std::uint32_t> tagIds = tagsOf(tagSetId);
    ASSERT_GE(tagIds.size(), 2u);
    const std::uint32_t a = touchStation(1, hall);
    const std::uint32_t b = touchStation(2, hall);
    // Both stations use the same tag set and link the first tag to skin 1. They differ in the
    // theme, the default skin and the second tag, which has skin 2 here and skin 0 on station b.
    change(a, [&](TouchStation& s) {
        s.setTheme({LobbyTheme, 3});
        s.setDefaultSkin(1);
        s.setSkinTagSetId(tagSetId);
        s.setTaggedSkins({{tagIds[0], 1}, {tagIds[1], 2}});
    });
    change(b, [&](TouchStation& s) {
        s.setTheme({GalleryTheme, 3});
        s.setDefaultSkin(0);
        s.setSkinTagSetId(tagSetId);
        s.setTaggedSkins({{tagIds[0], 1}, {tagIds[1], 0}});
    });
    TouchStationPropertyModel properties(set({a, b}), services.undoFramework());
    ThemeModelCoordinator themes(set({a, b}), properties, context, undo());
    // A value the stations do not share reads as "none": a null id for the theme and NoSkin for
    // the default skin. It is not taken from the first station.
    EXPECT_TRUE(themes.themeId().isNull()) << "different themes";
    EXPECT_EQ(themes.defaultSkin(), Touch::NoSkin);
    ASSERT_TRUE(themes.skinTagSet().has_value());
    EXPECT_EQ(*themes.skinTagSet(), tagSetId);
    const TaggedSkinsModel::SkinMap common{{tagIds[0], 1}};
    EXPECT_EQ(themes.taggedSkins().skins(), common) << "only the link both stations agree on";

    // Nothing changed: every station keeps its own theme, skin and links.
    ASSERT_TRUE(themes.apply());
    // The coordinator was given this property model too, so the model is committed after apply and
    // before the stations are read.
    properties.commit();
    EXPECT_EQ(station(a)->getTheme().first, LobbyTheme);
    EXPECT_EQ(station(b)->getTheme().first, GalleryTheme);
    EXPECT_EQ(station(a)->getDefaultSkin(), 1);
    EXPECT_EQ(station(b)->getDefaultSkin(), 0);
    EXPECT_EQ(station(a)->getTaggedSkins().size(), 2u);
    // The second tag was not in the coordinator's map at all, and its link on station b is still
    // there. Links left out because the stations disagree are not treated as links that were
    // removed.
    EXPECT_EQ(station(b)->getTaggedSkins().at(tagIds[1]), 0);
}

TEST_F(TouchStationHelper, TagRowsCarryTheirSkinOrTheDefaultSkin)
{
    const std::uint32_t tagSetId = tagSet();
    const std::vector<std::uint32_t> tagIds = tagsOf(tagSetId);
    const std::uint32_t a = touchStation(1, hall);
    // Only the first tag has a link, and the station has no default skin yet, so the second tag's
    // row starts with nothing to show.
    change(a, [&](TouchStation& s) {
        s.setTheme({LobbyTheme, 3});
        s.setSkinTagSetId(tagSetId);
        s.setTaggedSkins({{tagIds[0], 2}});
    });
    TouchStationPropertyModel properties(set({a}), services.undoFramework());
    ThemeModelCoordinator themes(set({a}), properties, context, undo());
    const TaggedSkinsModel& model = themes.taggedSkins();
    // These are plain indexes, not persistent ones, and they are read again after the default skin
    // changes. That change must therefore update the rows where they are and not rebuild the
    // model.
    const QModelIndex linked = model.indexOfTag(tagIds[0]);
    const QModelIndex plain = model.indexOfTag(tagIds[1]);
    ASSERT_TRUE(linked.isValid());
    ASSERT_TRUE(plain.isValid());
    EXPECT_EQ(linked.data(TaggedSkinsModel::SkinRole).toInt(), 2);
    EXPECT_EQ(linked.data(TaggedSkinsModel::SkinNameRole).toString(), QStringLiteral("Dusk"));
    // A tag without a link gives 255 as long as there is no default skin, and its name is then an
    // invalid value, not an empty text.
    EXPECT_EQ(plain.data(TaggedSkinsModel::SkinRole).toInt(), 255);
    EXPECT_FALSE(plain.data(TaggedSkinsModel::SkinNameRole).isValid()) << "no default skin";
    // Rows without a link follow the default skin at once. The second tag goes from 255 to 1, and
    // its name becomes "Default (Night)", which sets a skin that is only inherited apart from one
    // that was linked.
    themes.setDefaultSkin(1);
    EXPECT_EQ(plain.data(TaggedSkinsModel::SkinRole).toInt(), 1);
    EXPECT_EQ(plain.data(TaggedSkinsModel::SkinNameRole).toString(), QStringLiteral("Default (Night)"));
    EXPECT_TRUE(model.indexOfTagSet(tagSetId).flags() & Qt::ItemIsEnabled);
    // The tag set is switched off in the project and not through the coordinator, so the model has
    // to take its flags from the tag set as it is now.
    edit([&] { Archive::editObject<TagSet>(tagSetId)->setEnabled(false); });
    EXPECT_FALSE(model.indexOfTagSet(tagSetId).flags() & Qt::ItemIsEnabled) << "a switched-off tag set";
}

TEST_F(TouchStationHelper, ThemeChangesKeepOrClearTheLinksAndAnUninstalledThemeIsNotWritten)
{
    const std::uint32_t tagSetId = tagSet();
    const std::vector<std::uint32_t> tagIds = tagsOf(tagSetId);
    const std::uint32_t a = touchStation(1, hall);
    change(a, [&](TouchStation& s) {
        s.setTheme({LobbyTheme, 3});
        s.setDefaultSkin(1);
        s.setSkinTagSetId(tagSetId);
        s.setTaggedSkins({{tagIds[0], 2}});
    });
    TouchStationPropertyModel properties(set({a}), services.undoFramework());
    ThemeModelCoordinator themes(set({a}), properties, context, undo());
    QSignalSpy themeChanged(&themes, &ThemeModelCoordinator::currentThemeIdChanged);
    // The coordinator compares the theme before it does anything else. Without that, choosing the
    // same theme again would signal and would drop the links.
    themes.setThemeId(LobbyTheme);
    EXPECT_EQ(themeChanged.count(), 0);
    EXPECT_EQ(themes.taggedSkins().skins().size(), 1u) << "the same theme keeps the links";
    // Links hold skin numbers, and a number belongs to the skins of one theme. After a change to
    // another theme the links are dropped, while the default skin number stays at 1.
    themes.setThemeId(GalleryTheme);
    EXPECT_EQ(themeChanged.count(), 1);
    EXPECT_TRUE(themes.taggedSkins().skins().empty()) << "another theme clears them";
    EXPECT_EQ(themes.defaultSkin(), 1) << "but keeps the default skin";

    // A new random id cannot be one the library holds, so it stands for a theme that is not
    // installed.
    const QUuid unknown = QUuid::createUuid();
    themes.setThemeId(unknown);
    themes.setDefaultSkin(2);
    // Apply succeeds although the theme is left out. The other changes are still written: the
    // default skin becomes 2 and the cleared links reach the station, while the theme stays the
    // one it had.
    ASSERT_TRUE(themes.apply());
    properties.commit();
    EXPECT_EQ(station(a)->getTheme().first, LobbyTheme) << "not installed: not written";
    EXPECT_EQ(station(a)->getDefaultSkin(), 2);
    EXPECT_TRUE(station(a)->getTaggedSkins().empty());

    // A second pair of models starts from what the station holds by now, so the theme change to
    // Gallery is a real one and is not mixed with the unknown id above.
    TouchStationPropertyModel again(set({a}), services.undoFramework());
    ThemeModelCoordinator installed(set({a}), again, context, undo());
    installed.setThemeId(GalleryTheme);
    ASSERT_TRUE(installed.apply());
    // The theme is written as a pair of the id and a number, in the same form the tests use to
    // give a station its theme.
    EXPECT_EQ(station(a)->getTheme(), (TouchStation::ThemeReference{GalleryTheme, 3}));
    bool pushed = false;
    // The whole stack is searched for the command, so the check does not rest on where in the
    // stack it ends up.
    for (int i = 0; i < undo().baseStack()->count(); ++i)
        pushed |= undo().baseStack()->text(i) == QStringLiteral("Set Theme");
    EXPECT_TRUE(pushed);
}

// ---- the carousels ----

TEST_F(TouchStationHelper, TheSkinCarouselWrapsAroundAndNamesWhatItCannotShow)
{
    AvailableSkinsWidget skins(&themeModel);
    PreviewStationWidget& carousel = *skins.carousel();
    // No theme has been set yet, which is the same state as stations with different themes: the
    // carousel is disabled and says so in place of a picture.
    EXPECT_FALSE(carousel.isEnabled());
    EXPECT_EQ(carousel.imageView()->text(), QStringLiteral("Multiple themes selected"));
    skins.setTheme(LobbyTheme);
    EXPECT_TRUE(carousel.isEnabled());
    // Setting a theme does not choose a skin. The id 255 means that none is chosen, and the text
    // then speaks of several skins instead of several themes.
    EXPECT_EQ(skins.currentSkinId(), 255);
    EXPECT_EQ(carousel.imageView()->text(), QStringLiteral("Multiple skins selected"));
    struct Step
    {
        void (PreviewStationWidget::*move)();
        int skin;
    };
    skins.setSkin(0);
    EXPECT_EQ(skins.currentSkinId(), 0);
    // Lobby has the skins 0, 1 and 2. One step back from 0 goes round to 2, the next step forward
    // goes round to 0, and three more steps forward give 1, 2 and 0 again.
    const Step steps[] = {{&PreviewStationWidget::previous, 2}, {&PreviewStationWidget::next, 0},
                          {&PreviewStationWidget::next, 1},     {&PreviewStationWidget::next, 2},
                          {&PreviewStationWidget::next, 0}};
    for (const Step& step : steps) {
        (carousel.*step.move)();
        EXPECT_EQ(skins.currentSkinId(), step.skin);
    }
    // Skin 2 has no preview picture. The view then has an empty pixmap and shows the skin's name
    // as its text, and the caption under it shows the same name.
    skins.setSkin(2); // no preview
    EXPECT_TRUE(carousel.imageView()->pixmap().isNull());
    EXPECT_EQ(carousel.imageView()->text(), QStringLiteral("Dusk"));
    EXPECT_EQ(carousel.caption()->text(), QStringLiteral("Dusk"));
    skins.setSkin(1);
    EXPECT_FALSE(carousel.imageView()->pixmap().isNull());
    // The skin before this was 1, so a check for 255 also shows that an unknown number clears the
    // choice and does not leave the old one standing.
    skins.setSkin(77); // not in the theme: no skin, never skin 0
    EXPECT_EQ(skins.currentSkinId(), 255);
    EXPECT_FALSE(carousel.currentIndex().isValid());
    skins.setTheme(QUuid::createUuid());
    EXPECT_FALSE(carousel.isEnabled()) << "a theme the library does not hold";
}

TEST_F(TouchStationHelper, TheThemePageReadsMultipleThemesUntilAThemeIsStepped)
{
    const std::uint32_t a = touchStation(1, hall);
    const std::uint32_t b = touchStation(2, hall);
    change(a, [](TouchStation& s) { s.setTheme({LobbyTheme, 3}); });
    change(b, [](TouchStation& s) { s.setTheme({GalleryTheme, 3}); });
    ConfigureTouchStationHelper helper(set({a, b}), helperServices(), context);
    run(helper, [&](ConfigureTouchStationHelper& h) {
        EXPECT_EQ(h.title(), QStringLiteral("Configure Device Interface"));
        EXPECT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::ConfigureFixturePagesPageId);
        // A helper over stations that exist opens on their fixture pages, so the theme step is
        // reached by going back.
        h.goBack();
        ASSERT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SelectThemePageId);
        PreviewStationWidget& carousel = *h.selectThemePage()->carousel();
        EXPECT_EQ(carousel.imageView()->text(), QStringLiteral("Multiple themes selected"));
        carousel.next();
        // With no theme shown, the first step forward lands on the first row of the library's
        // model. The coordinator has that theme already, without a press on Next.
        EXPECT_EQ(h.themeCoordinator()->themeId(), themeModel.index(0, 0).data(ThemeLibraryModel::ThemeKeyRole).toUuid())
            << "stepping chooses at once";
        EXPECT_FALSE(carousel.imageView()->pixmap().isNull());
    });
}

// A station's pages are offered for its own space and the spaces inside
// it only: the page says so, naming the space and how to offer others; a
// station of the project's top space is offered every space and told
// nothing.
TEST_F(TouchStationHelper, ThePagesStepSaysWhereTheStationsSpaceLimitsTheSpacesOffered)
{
    const std::uint32_t inHall = touchStation(1, hall);
    const std::uint32_t onTop = touchStation(2, 0);
    for (const auto& [stationId, isLimited] : {std::pair{inHall, true}, std::pair{onTop, false}}) {
        // The two values are copied out of the structured binding because a lambda could not
        // capture one before C++20. Within the loop this name hides the fixture's function
        // station().
        const std::uint32_t station = stationId;
        const bool limited = isLimited;
        ConfigureTouchStationHelper helper(set({station}), helperServices(), context);
        run(helper, [&](ConfigureTouchStationHelper& h) {
            ASSERT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::ConfigureFixturePagesPageId);
            QLabel* note = h.configureFixturePagesPage()->spaceLimitNote();
            ASSERT_NE(note, nullptr);
            // isVisibleTo asks whether the note would show if its page did, so the answer does not
            // depend on the state of the window around it.
            EXPECT_EQ(note->isVisibleTo(h.configureFixturePagesPage()), limited) << station;
            if (limited) {
                // The name is taken from the same function the rest of the program uses for
                // spaces, so the check holds whatever the hall is called. The quotes around it are
                // part of what is checked.
                EXPECT_TRUE(note->text().contains(QStringLiteral("\"%1\"").arg(TextUtils::spaceName(hall))))
                    << note->text().toStdString();
                EXPECT_TRUE(note->text().contains(QStringLiteral("Space property"))) << note->text().toStdString();
            }
        });
    }
}

// A theme that is installed but broken (its window does not compile) is
// shown with the reason on the theme step and never chosen: the station
// keeps its theme, and Next waits, saying why, until a usable theme is shown.
TEST_F(TouchStationHelper, ABrokenThemeIsShownWithItsFaultAndNeverChosen)
{
    // Loading succeeds even though the theme cannot be used. The library holds it like the others,
    // so the theme step is what has to keep it from being chosen.
    ASSERT_TRUE(themes.loadThemeFolder(TestSupport::builtPath(TOUCH_TEST_THEME_BROKEN)));
    // The model is filled from the library by populate, so it has to be cleared and filled again
    // to list the third theme.
    themeModel.clear();
    themeModel.populate(themes);
    // This id must be the one in the test theme's own folder. With another id the loop below would
    // not recognise the theme, and the assertion after it would stop the test.
    const QUuid broken = QUuid::fromString(QStringLiteral("{8f2a4b31-6c7d-4e9f-8012-3456789abcde}"));
    const std::uint32_t a = touchStation(1, hall);
    change(a, [](TouchStation& s) { s.setTheme({LobbyTheme, 3}); });
    ConfigureTouchStationHelper helper(set({a}), helperServices(), context);
    run(helper, [&](ConfigureTouchStationHelper& h) {
        QTest::mouseClick(h.backButton(), Qt::LeftButton);
        ASSERT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SelectThemePageId);
        SelectThemePage& page = *h.selectThemePage();
        PreviewStationWidget& carousel = *page.carousel();
        EXPECT_TRUE(page.problemLabel()->isHidden()) << "Lobby can be used";
        // Each theme is named under its picture, and the arrows stay where
        // they are whether a message shows or not.
        const auto arrowsAt = [&] {
            // The positions are mapped to the whole dialog, so a carousel that moves within its
            // page is noticed as well as an arrow that moves within the carousel.
            return std::pair{carousel.previousButton()->mapTo(&h, QPoint()),
                             carousel.nextButton()->mapTo(&h, QPoint())};
        };
        const auto arrowsBefore = arrowsAt();
        const auto named = [&] {
            EXPECT_TRUE(carousel.caption()->isVisibleTo(&h));
            EXPECT_FALSE(carousel.caption()->text().isEmpty());
            EXPECT_EQ(carousel.caption()->text(), carousel.currentIndex().data(ThemeLibraryModel::NameRole).toString());
        };
        named();
        QUuid chosen = h.themeCoordinator()->themeId();
        // The theme is noted before each click, so after the loop chosen holds the one shown just
        // before the broken theme. If the order is Lobby, Gallery, Broken, it is Lobby after the
        // first click and Gallery after the second. With three themes, three steps are enough to
        // reach each of them from any start.
        for (int i = 0; i < 3 && carousel.currentIndex().data(ThemeLibraryModel::ThemeKeyRole).toUuid() != broken; ++i) {
            chosen = h.themeCoordinator()->themeId();
            QTest::mouseClick(carousel.nextButton(), Qt::LeftButton);
            named();
        }
        ASSERT_EQ(carousel.currentIndex().data(ThemeLibraryModel::ThemeKeyRole).toUuid(), broken);
        const QString says = page.problemLabel()->text();
        EXPECT_FALSE(page.problemLabel()->isHidden());
        // The message has to be tall enough to need room on the page. With a message of one line,
        // the check that the arrows do not move would say little.
        EXPECT_GE(page.problemLabel()->heightForWidth(page.problemLabel()->width()),
                  2 * page.problemLabel()->fontMetrics().lineSpacing())
            << "a message of two lines";
        EXPECT_EQ(arrowsAt(), arrowsBefore) << "the arrows stay put";
        EXPECT_TRUE(says.startsWith(QStringLiteral("The theme \"Broken Test Theme\" cannot be used: ProjectWindow.qml, "
                                                   "line 5")))
            << says.toStdString();
        EXPECT_EQ(h.themeCoordinator()->themeId(), chosen) << "never chosen: the theme shown before it stays";
        EXPECT_NE(chosen, broken);
        EXPECT_FALSE(h.nextButton()->isEnabled());
        // A click on a disabled button does nothing, so the helper stays on the theme step. The
        // reason is checked separately, as the text the page gives for not being complete.
        QTest::mouseClick(h.nextButton(), Qt::LeftButton);
        EXPECT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SelectThemePageId);
        EXPECT_EQ(page.incompleteReason(), QStringLiteral("Choose a theme that can be used")) << "beside Next";

        // One step further leaves the broken theme behind: the message goes, the arrows are still
        // where they were and Next can be used again.
        QTest::mouseClick(carousel.nextButton(), Qt::LeftButton);
        EXPECT_TRUE(page.problemLabel()->isHidden());
        EXPECT_EQ(arrowsAt(), arrowsBefore);
        named();
        EXPECT_TRUE(h.nextButton()->isEnabled());
        EXPECT_NE(h.themeCoordinator()->themeId(), broken);
    });
}

// ---- the pages and the helper ----

TEST_F(TouchStationHelper, TheSkinPageOffersLinkingOnlyWithTagSetsAndATheme)
{
    const std::uint32_t a = touchStation(1, hall);
    {
        // Each run has a block of its own, so that the helper is gone before the next one is built
        // over the same station.
        ConfigureTouchStationHelper helper(set({a}), helperServices(), context);
        run(helper, [](ConfigureTouchStationHelper& h) {
            // isHidden is true only for a widget that was hidden itself. That matters because the
            // skin page is not the current page here, so isVisible would be false in any case.
            EXPECT_TRUE(h.setSkinMainPage()->linkButton()->isHidden()) << "no tag sets";
        });
    }
    const std::uint32_t tagSetId = tagSet();
    {
        ConfigureTouchStationHelper helper(set({a}), helperServices(), context);
        run(helper, [](ConfigureTouchStationHelper& h) {
            SetSkinMainPage& page = *h.setSkinMainPage();
            EXPECT_FALSE(page.linkButton()->isHidden());
            EXPECT_FALSE(page.linkButton()->isEnabled()) << "no theme chosen";
            EXPECT_EQ(page.linkButton()->text(), QStringLiteral("Link skins to tags"));
            // The theme is set on the coordinator while the page exists, so the page has to follow
            // the coordinator's signal to enable the button.
            h.themeCoordinator()->setThemeId(LobbyTheme);
            EXPECT_TRUE(page.linkButton()->isEnabled());
        });
    }
    const std::uint32_t b = touchStation(2, hall);
    // Only station a gets the tag set and station b has none. That is already a disagreement, so
    // the page shows the label for several tag sets and not the list of tags.
    change(a, [&](TouchStation& s) { s.setSkinTagSetId(tagSetId); });
    ConfigureTouchStationHelper helper(set({a, b}), helperServices(), context);
    run(helper, [](ConfigureTouchStationHelper& h) {
        SetSkinMainPage& page = *h.setSkinMainPage();
        EXPECT_EQ(page.state(), SetSkinMainPage::MultipleTagSets);
        EXPECT_EQ(page.stack()->currentWidget(), page.multipleTagSetsLabel());
        EXPECT_EQ(page.multipleTagSetsLabel()->text(), QStringLiteral("Multiple tag sets selected"));
        EXPECT_EQ(page.header()->titleLabel()->text(), QStringLiteral("Assign skins to tags"));
        EXPECT_EQ(page.linkButton()->text(), QStringLiteral("Unlink skins from tags"));
        // A theme has to be chosen first: without one the button is disabled, as checked above,
        // and click() on a disabled button does nothing.
        h.themeCoordinator()->setThemeId(LobbyTheme);
        // The button does the opposite here, as its text says. Skins are linked for at least one
        // station, so the press removes the link, and the page goes back to one skin for
        // everything.
        page.linkButton()->click();
        EXPECT_EQ(page.state(), SetSkinMainPage::OneSkin) << "unlinking";
        EXPECT_EQ(page.header()->titleLabel()->text(), QStringLiteral("Select a skin"));
    });
}

TEST_F(TouchStationHelper, NextWithoutAThemeGoesOnAndFinishOnTheSkinSidePagesReturnsToTheSkinStep)
{
    const std::uint32_t tagSetId = tagSet();
    const std::vector<std::uint32_t> tagIds = tagsOf(tagSetId);
    const std::uint32_t a = touchStation(1, hall);
    const std::uint32_t b = touchStation(2, hall);
    change(a, [](TouchStation& s) { s.setTheme({LobbyTheme, 3}); });
    change(b, [](TouchStation& s) { s.setTheme({GalleryTheme, 3}); });
    ConfigureTouchStationHelper helper(set({a, b}), helperServices(), context);
    run(helper, [&](ConfigureTouchStationHelper& h) {
        h.goBack();
        ASSERT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SelectThemePageId);
        // Stations with different themes do not hold the user up at the theme step. Going on
        // leaves the coordinator's theme null, which apply takes as "keep each station's own".
        h.nextButton()->click();
        EXPECT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SetSkinMainPageId);
        EXPECT_TRUE(h.themeCoordinator()->themeId().isNull()) << "no theme chosen, none changed";
        h.themeCoordinator()->setThemeId(GalleryTheme);

        // Finish on the default skin page.
        h.setSkinMainPage()->defaultSkinChangeRequested();
        ASSERT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SetDefaultSkinPageId);
        // Side pages share the helper's Finish button and give it another text. A press there
        // takes the choice and returns to the skin step; the checks after it make sure that the
        // helper is still open.
        EXPECT_EQ(h.finishButton()->text(), QStringLiteral("Select"));
        h.setDefaultSkinPage()->skins()->setSkin(1);
        h.finishButton()->click();
        EXPECT_TRUE(h.isVisible());
        EXPECT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SetSkinMainPageId);
        EXPECT_EQ(h.themeCoordinator()->defaultSkin(), 1);

        // Linking skins: the tag set, then a skin for one tag.
        h.themeCoordinator()->setSkinTagSet(tagSetId);
        EXPECT_EQ(h.setSkinMainPage()->state(), SetSkinMainPage::SkinsLinkedToTags);
        h.setSkinMainPage()->tagPressed(h.themeCoordinator()->taggedSkins().indexOfTag(tagIds[1]));
        ASSERT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SelectSkinForTagPageId);
        // The second tag has no link yet, so its page opens on the default skin 1. One step of the
        // carousel makes that 2, and Finish turns it into a link.
        EXPECT_EQ(h.selectSkinForTagPage()->skins()->currentSkinId(), 1) << "starts on the default skin";
        h.selectSkinForTagPage()->skins()->carousel()->next();
        h.finishButton()->click();
        EXPECT_TRUE(h.isVisible());
        EXPECT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SetSkinMainPageId);
        // Only the tag whose page was finished is linked. The first tag keeps following the
        // default skin and gets no entry.
        const TaggedSkinsModel::SkinMap linked{{tagIds[1], 2}};
        EXPECT_EQ(h.themeCoordinator()->taggedSkins().skins(), linked);

        // The station settings are the last step, and there Finish ends the run and writes the
        // stations. This is the same button that only closed a side page before.
        h.goToCheckpoint(h.page(ConfigureTouchStationHelper::StationSettingsPageId));
        ASSERT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::StationSettingsPageId);
        h.finishButton()->click();
        EXPECT_FALSE(h.isVisible());
    });
    // The stations began with different themes and no links. What was chosen in the run must now
    // be the same on both.
    for (std::uint32_t id : {a, b}) {
        EXPECT_EQ(station(id)->getTheme().first, GalleryTheme) << id;
        EXPECT_EQ(station(id)->getDefaultSkin(), 1) << id;
        EXPECT_EQ(station(id)->getSkinTagSetId(), tagSetId) << id;
        EXPECT_EQ(station(id)->getTaggedSkins().at(tagIds[1]), 2) << id;
    }
}

TEST_F(TouchStationHelper, ANewStationIsCreatedAtStartAndItsStepSelectsItOnlyWhileItExists)
{
    QUndoStack& base = *undo().baseStack();
    const int steps = base.count();
    // The id is kept outside the block because it is needed after the helper is gone, when the
    // step is undone and done again.
    std::uint32_t made = 0xFFFFFFFFu;
    {
        ConfigureTouchStationHelper helper(Touch5, SpaceLocation{hall, QPointF(50, 50)}, helperServices(), context);
        run(helper, [&](ConfigureTouchStationHelper& h) {
            // createdStation is signed, so that a negative number can mean that no station was
            // made. It has to be checked before the cast to an unsigned id.
            ASSERT_GE(h.createdStation(), 0);
            made = std::uint32_t(h.createdStation());
            ASSERT_TRUE(station(made));
            EXPECT_EQ(station(made)->getTheme().first, themes.firstThemeUuid());
            EXPECT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SelectThemePageId);
            // Four presses lead from the theme through the skin, the fixture pages and the project
            // pages to the station settings.
            h.nextButton()->click();
            h.nextButton()->click();
            h.nextButton()->click();
            h.nextButton()->click();
            ASSERT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::StationSettingsPageId);
            // A setting of the last page is changed too, to show that it is written in the same
            // step as the creation.
            h.wakeOnProximity()->setChecked(true);
            h.finishButton()->click();
        });
    }
    ASSERT_TRUE(station(made));
    EXPECT_TRUE(station(made)->getWakeOnProximityDetection());
    // Making the station and writing what the helper changed end up as one step, so a single undo
    // takes the whole run back and no half-configured station is left.
    EXPECT_EQ(base.count(), steps + 1) << "one step";
    VeskoSelectionManager& selection = services.selectionManager();
    // Selecting an empty set with ClearAndSelect clears the selection. A selection found after the
    // redo can then only come from the redo.
    selection.selectStations(Pellin::Bitvector(100), SelectionManager::ClearAndSelect);
    base.undo();
    EXPECT_FALSE(station(made)) << "undo removes the new station";
    EXPECT_FALSE(selection.selection(50).any()) << "nothing selected after it is gone";
    base.redo();
    ASSERT_TRUE(station(made));
    const Pellin::Bitvector& selected = selection.selection(50);
    // The size is checked first, because the bit set may be too short to hold a bit for this id.
    EXPECT_TRUE(made < selected.size() && selected.test(made)) << "redo selects it again";
}

// A new station's steps are each shown on the way in, so Back retraces them
// one by one. Stations that exist open on their pages with the skin step
// never shown: Back goes to the theme step, and the skin step is one click
// on its checkpoint.
TEST_F(TouchStationHelper, BackGoesBackOneShownStepAndAnUnshownSkinStepIsACheckpointAway)
{
    ConfigureTouchStationHelper placed(Touch5, SpaceLocation{hall, QPointF(50, 50)}, helperServices(), context);
    run(placed, [&](ConfigureTouchStationHelper& h) {
        ASSERT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SelectThemePageId);
        // Two presses show the skin step and then the fixture pages. Each step shown on the way is
        // remembered, so Back passes through the skin step before it reaches the theme.
        QTest::mouseClick(h.nextButton(), Qt::LeftButton);
        QTest::mouseClick(h.nextButton(), Qt::LeftButton);
        ASSERT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::ConfigureFixturePagesPageId);
        QTest::mouseClick(h.backButton(), Qt::LeftButton);
        EXPECT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SetSkinMainPageId);
        QTest::mouseClick(h.backButton(), Qt::LeftButton);
        EXPECT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SelectThemePageId);
        EXPECT_FALSE(h.backButton()->isVisibleTo(&h)) << "the first step";
        // Cancel asks before it discards, so the answer has to be in place before the button is
        // clicked.
        const AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        QTest::mouseClick(h.cancelButton(), Qt::LeftButton);
    });

    const std::uint32_t a = touchStation(1, hall);
    ConfigureTouchStationHelper existing(set({a}), helperServices(), context);
    run(existing, [&](ConfigureTouchStationHelper& h) {
        ASSERT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::ConfigureFixturePagesPageId);
        // The skin step lies between these two, but it was skipped when the helper opened. Back
        // follows the steps that were shown and not the order of the checkpoints.
        EXPECT_EQ(h.backTarget(), h.selectThemePage()) << "the skin step was never shown";
        HelperCheckpointWidget& steps = *h.checkpointWidget();
        const int row = steps.rowHeight();
        // The checkpoints are rows of one widget, so the click is aimed at the middle of the
        // second row. With rows 40 high that is y = 60, in the row from 40 to 79.
        QTest::mouseClick(&steps, Qt::LeftButton, {}, QPoint(steps.width() / 2, row + row / 2));
        EXPECT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SetSkinMainPageId) << "the Skin checkpoint";
        QTest::mouseClick(h.nextButton(), Qt::LeftButton);
        ASSERT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::ConfigureFixturePagesPageId);
        QTest::mouseClick(h.backButton(), Qt::LeftButton);
        EXPECT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SetSkinMainPageId) << "shown now";
        // The qualified call runs QDialog's own reject and passes over an override in the helper,
        // so the run ends here without a question that would wait for an answer.
        h.QDialog::reject();
    });
}

TEST_F(TouchStationHelper, WithoutInstalledThemesANewStationIsStillCreatedAndCancelRemovesIt)
{
    Touch::ThemeLibrary empty(false, QString());
    ThemeLibraryModel emptyModel;
    TouchThemeLibraryCatalogue emptyCatalogue(empty);
    // The context names the themes in three places: the library, the catalogue used to make the
    // station, and the model the carousel shows. All three are replaced, or the helper would still
    // find the test themes by one of the ways. The objects are declared before the helper and so
    // outlive it.
    TouchStationHelperContext bare = context;
    bare.themes = &empty;
    bare.creation.themes = &emptyCatalogue;
    bare.themeModel = &emptyModel;
    const int steps = undo().baseStack()->count();
    std::uint32_t made = 0xFFFFFFFFu;
    ConfigureTouchStationHelper helper(Touch5, SpaceLocation{hall, QPointF(50, 50)}, helperServices(), bare);
    run(helper, [&](ConfigureTouchStationHelper& h) {
        ASSERT_GE(h.createdStation(), 0);
        made = std::uint32_t(h.createdStation());
        ASSERT_TRUE(station(made));
        // With no theme to give it, the station is made with a null theme id, and making it does
        // not fail.
        EXPECT_TRUE(station(made)->getTheme().first.isNull()) << "no theme";
        // The station is selected as it would be in the panel, so that there is something for
        // Cancel to undo. A selection of a station that no longer exists must not stay behind.
        services.selectionManager().selectStation(made, SelectionManager::ClearAndSelect);
        // The station just placed goes with the run: Cancel asks first, and
        // says so.
        QStringList said;
        // The timer is set before the click because the question blocks inside click(). The timer
        // then fires in the event loop of the question, notes what its labels say and presses
        // Discard.
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::allWidgets())
                if (auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget); message && message->isVisible()) {
                    for (const QLabel* label : message->findChildren<QLabel*>())
                        if (!label->text().isEmpty())
                            said << label->text();
                    for (QAbstractButton* button : message->buttonBox()->buttons())
                        if (button->text() == QStringLiteral("Discard"))
                            button->click();
                }
        });
        h.cancelButton()->click();
        EXPECT_FALSE(h.isVisible());
        EXPECT_TRUE(said.contains(QStringLiteral("Discard all changes made?"))) << said.join('|').toStdString();
        EXPECT_TRUE(said.contains(
            QStringLiteral("The device just placed on the plan is removed with them. This cannot be undone.")))
            << said.join('|').toStdString();
    });
    EXPECT_FALSE(station(made)) << "cancelled: the station is gone";
    EXPECT_FALSE(services.selectionManager().isSelected(VeskoSelectionManager::Stations, made))
        << "nor shown in the panel";
    // The creation leaves nothing on the undo stack, neither a step to undo nor one that could
    // bring the station back.
    EXPECT_EQ(undo().baseStack()->count(), steps);
}

// A theme catalogue whose reading fails inside the station's edit, as a
// database failing mid-edit would.
class FailingThemeCatalogue : public TarnelOperations::TouchThemeCatalogue
{
public:
    std::optional<TarnelOperations::TouchThemeInfo> firstTheme() const override
    {
        // The exception comes out of a call made while the station is being created, so the edit
        // is already open and has to be rolled back.
        throw Archive::archive_exception(Archive::InternalError);
    }
    std::optional<TarnelOperations::TouchThemeInfo> findTheme(const QUuid&) const override { return {}; }
};

// A station whose making fails is reported in the helper's words, not as a
// bare command name; nothing is made and the helper is not shown.
TEST_F(TouchStationHelper, AStationThatCannotBeMadeIsReportedAndTheHelperIsNotShown)
{
    std::vector<QString> reported;
    // The two handlers are shared by the whole program, and the ones set here refer to variables
    // of this test. They are put back before the checks, so that a later error does not call into
    // a test that has ended.
    const auto savedArchive = ArchiveCommand::archiveErrorHandler;
    const auto savedUnknown = ArchiveCommand::unknownErrorHandler;
    ArchiveCommand::archiveErrorHandler = [&](const QString& text, const Archive::archive_exception&) {
        reported.push_back(text);
    };
    // Both kinds of error are written to one list. Comparing the list with a single text then
    // shows that the right message came, and that it came once.
    ArchiveCommand::unknownErrorHandler = [&](const QString& text) { reported.push_back(text); };
    FailingThemeCatalogue failing;
    TouchStationHelperContext broken = context;
    broken.creation.themes = &failing;
    const int steps = undo().baseStack()->count();
    bool shown = false;
    {
        ConfigureTouchStationHelper helper(Touch5, SpaceLocation{hall, QPointF(50, 50)}, helperServices(), broken);
        // If the helper did open, this timer would note it and close the window, so the test
        // cannot hang in exec. The helper is the timer's context, so a timer that has not fired is
        // dropped when the helper goes.
        QTimer::singleShot(0, &helper, [&] {
            shown = true;
            helper.QDialog::reject();
        });
        helper.exec();
    }
    ArchiveCommand::archiveErrorHandler = savedArchive;
    ArchiveCommand::unknownErrorHandler = savedUnknown;
    EXPECT_FALSE(shown);
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("Error creating new device")});
    EXPECT_EQ(undo().baseStack()->count(), steps) << "nothing made, nothing to undo";
    bool anyStation = false;
    // There is no id to ask for, because the creation failed before it could report one. A range
    // of low ids is searched instead.
    for (std::uint32_t id = 0; id < 64; ++id)
        anyStation = anyStation || bool(station(id));
    EXPECT_FALSE(anyStation) << "the failed edit was rolled back";
}

TEST_F(TouchStationHelper, BackspaceAndDeleteInATextFieldEditTheText)
{
    const std::uint32_t a = touchStation(1, hall);
    ConfigureTouchStationHelper helper(set({a}), helperServices(), context);
    run(helper, [](ConfigureTouchStationHelper& h) {
        h.goToCheckpoint(h.page(ConfigureTouchStationHelper::StationSettingsPageId));
        QLineEdit& code = *h.accessCode();
        code.setEnabled(true);
        code.setText(QStringLiteral("12345"));
        code.setFocus();
        // The cursor stands after "12". Backspace takes the 2 and leaves "1345" with the cursor
        // after the 1, then Delete takes the 3 in front of it, which gives "145".
        code.setCursorPosition(2);
        for (const int key : {int(Qt::Key_Backspace), int(Qt::Key_Delete)}) {
            // Qt sends a ShortcutOverride before a key may trigger a shortcut. Accepting it means
            // that the key is wanted as plain input, so Backspace and Delete reach the text field
            // and do not start a command bound to them.
            QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier);
            QApplication::sendEvent(&h, &override);
            EXPECT_TRUE(override.isAccepted()) << key;
        }
        QTest::keyClick(&code, Qt::Key_Backspace);
        QTest::keyClick(&code, Qt::Key_Delete);
        EXPECT_EQ(code.text(), QStringLiteral("145"));
    });
}

TEST_F(TouchStationHelper, TheTagSetPageTakesOnlyEnabledTagSetsAndTheTagListFollowsTheSkinTagSet)
{
    const std::uint32_t first = tagSet();
    const std::uint32_t second = tagSet();
    // The second tag set stays in the model, as a row that is not enabled, so it can be offered to
    // the page below.
    edit([&] { Archive::editObject<TagSet>(second)->setEnabled(false); });
    const std::uint32_t a = touchStation(1, hall);
    change(a, [](TouchStation& s) { s.setTheme({LobbyTheme, 3}); });
    ConfigureTouchStationHelper helper(set({a}), helperServices(), context);
    run(helper, [&](ConfigureTouchStationHelper& h) {
        ThemeModelCoordinator& themes = *h.themeCoordinator();
        SelectSkinTagWidget& tagList = *h.setSkinMainPage()->tags();
        EXPECT_EQ(tagList.view()->rootIndex(), QModelIndex()) << "no skin tag set: the top level";
        // The helper opened on the fixture pages. Going back to the theme and then on brings the
        // skin step up.
        h.goBack();
        h.nextButton()->click();
        ASSERT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SetSkinMainPageId);
        h.setSkinMainPage()->linkButton()->click();
        ASSERT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SelectTagsetPageId);
        SelectTagsetPage& page = *h.selectTagsetPage();
        QSignalSpy pressed(&page, &SelectTagsetPage::tagSetPressed);
        // The index is handed to the page directly, as if the row had been clicked, so the page
        // itself has to refuse a tag set that is switched off and cannot count on the view to do
        // it.
        page.clicked(themes.taggedSkins().indexOfTagSet(second));
        EXPECT_EQ(pressed.count(), 0) << "a switched-off tag set";
        EXPECT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SelectTagsetPageId);
        page.clicked(themes.taggedSkins().indexOfTagSet(first));
        EXPECT_EQ(pressed.count(), 1);
        EXPECT_EQ(themes.skinTagSet(), std::optional<std::uint32_t>(first));
        EXPECT_EQ(h.pageHistory().last().id, ConfigureTouchStationHelper::SetDefaultSkinPageId);
        // The list of tags is the shared model with its root set to one tag set, so the rows under
        // that root are the tags of the chosen set and no others. With no tag set chosen the root
        // is the top level.
        EXPECT_EQ(tagList.view()->rootIndex(), themes.taggedSkins().indexOfTagSet(first));
        EXPECT_EQ(tagList.view()->model()->rowCount(tagList.view()->rootIndex()), int(tagsOf(first).size()));
        QSignalSpy skinChanged(&themes, &ThemeModelCoordinator::currentDefaultSkinChanged);
        // Each setter is given the value it already has. A signal here would make the pages
        // refresh for nothing.
        themes.setDefaultSkin(themes.defaultSkin());
        themes.setThemeId(themes.themeId());
        EXPECT_EQ(skinChanged.count(), 0) << "the same values again change nothing";
    });
}

// ---- fixture pages ----

using Key = Touch::FixturePageKey;
using Keys = ActiveFixturePageTemplates::Keys;

TEST(TouchStationPageValues, TypeSetsCompareLexicallyAndSpaceKeysPrecedeGroupKeys)
{
    using Types = std::set<Type>;
    const Types zero{Type::SceneRecall};
    const Types both{Type::SceneRecall, Type::IntensityMaster};
    const Types one{Type::IntensityMaster};
    // Sets are compared element by element. {SceneRecall} is the beginning of the set of both and
    // so comes first. The set of both comes before {IntensityMaster} because its first element,
    // SceneRecall, is the smaller one; its length plays no part.
    EXPECT_LT(zero, both);
    EXPECT_LT(both, one);
    EXPECT_EQ(both, (Types{Type::IntensityMaster, Type::SceneRecall}));
    // Carried in the models' QVariants and compared there as well.
    const QVariant a = QVariant::fromValue(zero);
    const QVariant b = QVariant::fromValue(one);
    // QVariant can order a type of the program's own only through that type's comparison
    // operators. Without them the answer would be Unordered and not Less.
    EXPECT_EQ(QVariant::compare(a, b), QPartialOrdering::Less);
    EXPECT_EQ(a.value<Types>(), zero);
    EXPECT_LT((Key{0, 0xFFFFFFFEu}), (Key{1, 0}));
    // The helper's models find the three types by name as well; a default
    // key names no object.
    ActiveFixturePageTemplates templates;
    EXPECT_EQ(QMetaType::fromName("Touch::PageTemplateType"), QMetaType::fromType<Type>());
    EXPECT_EQ(QMetaType::fromName("Touch::FixturePageKey"), QMetaType::fromType<Key>());
    EXPECT_EQ(QMetaType::fromName("std::set<Touch::PageTemplateType>"), QMetaType::fromType<Types>());
    EXPECT_EQ(Key{}.kind, 0);
    EXPECT_EQ(Key{}.id, 0xFFFFFFFFu);
    EXPECT_EQ(QVariant::compare(QVariant::fromValue(Key{1, 0}), QVariant::fromValue(Key{0, 7})),
              QPartialOrdering::Greater);
}

TEST(ActiveFixturePageTemplatesEdits, EachCallReportsAndSignalsOnlyWhatChanged)
{
    ActiveFixturePageTemplates templates;
    QSignalSpy changed(&templates, &ActiveFixturePageTemplates::pageTemplatesChanged);
    const Key hallKey{0, 3};
    const Key other{0, 4};
    struct Step
    {
        std::function<bool()> call;
        bool answer;
        int emitted;
    };
    // The rows build on each other. Disabling a page on the second key, which has none, changes
    // nothing. IntensityMaster is not enabled on the first key, so its option is refused, and
    // SceneRecall has no option 4. Of 2 | 8 only the 2 is taken. In the row with both keys only
    // the second one changes, which is enough for the answer true and one signal.
    const Step steps[] = {
        {[&] { return templates.setPageTemplateActive(hallKey, Type::ColourOverride, true); }, true, 1},
        {[&] { return templates.setPageTemplateActive(hallKey, Type::ColourOverride, true); }, false, 0},
        {[&] { return templates.setPageTemplateActive(hallKey, Type::SceneRecall, true); }, true, 1},
        {[&] { return templates.setPageTemplateActive(other, Type::IntensityMaster, false); }, false, 0},
        {[&] { return templates.setPageTemplateOptionActive(hallKey, Type::IntensityMaster, 1, true); }, false, 0},
        {[&] { return templates.setPageTemplateOptionActive(hallKey, Type::SceneRecall, 4, true); }, false, 0},
        {[&] { return templates.setPageTemplateOptionActive(hallKey, Type::SceneRecall, 2 | 8, true); }, true, 1},
        {[&] { return templates.setPageTemplateActive(Keys{hallKey, other}, Type::SceneRecall, true); }, true, 1},
        {[&] { return templates.setPageTemplateActive(Keys{hallKey, other}, Type::SceneRecall, true); }, false, 0},
    };
    int row = 0;
    for (const Step& step : steps) {
        // The count starts anew for each row, so a row says how many signals its own call sends.
        changed.clear();
        EXPECT_EQ(step.call(), step.answer) << row;
        EXPECT_EQ(changed.count(), step.emitted) << row;
        ++row;
    }
    ASSERT_EQ(templates.pageTemplates(hallKey).size(), 2u);
    // The list keeps the order in which the pages were enabled, with ColourOverride first.
    // activePageTemplates returns a set, sorted by type, so it cannot be used to learn that order.
    EXPECT_EQ(templates.pageTemplates(hallKey)[0].type, Type::ColourOverride) << "enabling order kept";
    EXPECT_EQ(templates.pageTemplates(hallKey)[1].type, Type::SceneRecall);
    EXPECT_EQ(templates.pageTemplates(hallKey)[1].options, 2u) << "unknown option bits ignored";
    EXPECT_EQ(templates.activePageTemplates(hallKey), (std::set<Type>{Type::SceneRecall, Type::ColourOverride}));
    // Disabling a page on this key earlier answered false and sent no signal, and yet it left the
    // key behind with an empty list. The row with both keys then gave it SceneRecall.
    EXPECT_TRUE(templates.allPageTemplates().count(other)) << "the disabled key stays, now with a page";
    templates.setPageTemplateActive(other, Type::IntensityMaster, true);
    EXPECT_EQ(templates.pageTemplateOptionMap(other).at(Type::IntensityMaster), 0u) << "options start at 0";
    const auto unknown = templates.pageTemplateOptionMap(Key{1, 99});
    // A key that is not known still gets a full map, with one entry for each of the five fixture
    // page types and no options set. A caller can look up a type without checking for it first.
    ASSERT_EQ(unknown.size(), 5u);
    for (const auto& [type, options] : unknown)
        EXPECT_EQ(options, 0u) << int(type);
    EXPECT_FALSE(templates.allPageTemplates().count(Key{1, 99})) << "reading adds no key";
    changed.clear();
    // Replacing the whole record sends one signal with an empty list of keys. A receiver must not
    // read that as "nothing changed".
    templates.setPageTemplates({});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed[0][0].value<Keys>().isEmpty());
}

TEST(ActiveFixturePageTemplatesEdits, DisablingOnAnUnknownKeyLeavesItWithAnEmptyList)
{
    ActiveFixturePageTemplates templates;
    QSignalSpy changed(&templates, &ActiveFixturePageTemplates::pageTemplatesChanged);
    EXPECT_FALSE(templates.setPageTemplateActive(Key{0, 7}, Type::SceneRecall, false));
    EXPECT_EQ(changed.count(), 0);
    // The answer and the signal say that nothing changed, but the key is now in the map. Whether a
    // key has pages must be read from its list and not from its being there.
    ASSERT_TRUE(templates.allPageTemplates().count(Key{0, 7}));
    EXPECT_TRUE(templates.allPageTemplates().at(Key{0, 7}).empty());
}

// Adds two child spaces and three groups to the hall. They are made in an order that differs from
// their numbers, so a list in creation order can be told from one that is sorted.
class FixturePagesProject : public TouchStationHelper
{
protected:
    void SetUp() override
    {
        TouchStationHelper::SetUp();
        // A failed assertion in the base class only leaves that function. Without this check the
        // code below would go on with spaces that may not have been made.
        if (HasFatalFailure())
            return;
        right = space(QRectF(0, 0, 40, 40), hall, {100, 10});
        left = space(QRectF(0, 0, 40, 40), hall, {10, 10});
        std::uint32_t sampler = 0;
        groupC = spaceGroup(hall, {}, sampler);
        groupA = spaceGroup(hall, {}, sampler);
        groupB = spaceGroup(hall, {}, sampler);
        // The numbers work against the order of creation: the right space is made first and has
        // number 2, and groupC is made first and has number 5. groupA and groupB share number 3,
        // so something other than the number has to decide between them.
        edit([&] {
            Archive::editObject<Space>(right)->setUserNumber(2);
            Archive::editObject<Space>(left)->setUserNumber(1);
            Archive::editObject<Group>(groupC)->setUserNumber(5);
            Archive::editObject<Group>(groupA)->setUserNumber(3);
            Archive::editObject<Group>(groupB)->setUserNumber(3);
        });
        index();
    }
    static Key keyAt(const QAbstractItemModel& model, const QModelIndex& index)
    {
        return model.data(index, FixturePageModel::KeyRole).value<Key>();
    }
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    std::uint32_t groupA = 0;
    std::uint32_t groupB = 0;
    std::uint32_t groupC = 0;
};

TEST_F(FixturePagesProject, TheTreeListsGroupsByNumberThenChildSpacesAndNamesTheEnabledPages)
{
    ActiveFixturePageTemplates templates;
    FixturePageModel model(templates);
    // The id for "no space" is what stations in different spaces have in common. It gives an empty
    // tree and not the whole project.
    model.build(0xFFFFFFFFu);
    EXPECT_EQ(model.rowCount(), 0);
    model.build(hall);
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex top = model.index(0, 0);
    EXPECT_EQ(keyAt(model, top), (Key{0, hall}));
    // Groups come before the child spaces, although a space's key sorts before a group's. The two
    // groups with number 3 are ordered by id, hence min and max, and groupC with number 5 follows.
    // The left space stands before the right one, which was made first.
    const std::vector<Key> expected{{1, std::min(groupA, groupB)}, {1, std::max(groupA, groupB)}, {1, groupC},
                                    {0, left},                     {0, right}};
    ASSERT_EQ(model.rowCount(top), int(expected.size()));
    for (int row = 0; row < model.rowCount(top); ++row) {
        EXPECT_EQ(keyAt(model, model.index(row, 0, top)), expected[std::size_t(row)]) << row;
    }
    QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
    // The edits may hold keys for which the tree has no row. Such a change must be passed over
    // without a signal.
    templates.setPageTemplateActive(Key{0, 900}, Type::SceneRecall, true);
    EXPECT_EQ(dataChanged.count(), 0) << "a key without a row";
    templates.setPageTemplateActive(Key{0, hall}, Type::ColourOverride, true);
    templates.setPageTemplateActive(Key{0, hall}, Type::SceneRecall, true);
    EXPECT_EQ(dataChanged.count(), 2);
    // The names do not follow the order of enabling: Colour Override was enabled first and stands
    // second.
    EXPECT_EQ(model.data(top, FixturePageModel::NamesRole).toString(), QStringLiteral("Scene Recall, Colour Override"));
    EXPECT_TRUE(model.data(model.index(0, 0, top), FixturePageModel::NamesRole).toString().isEmpty());
    EXPECT_EQ(model.data(top, FixturePageModel::TypesRole).value<std::set<Type>>(),
              (std::set<Type>{Type::SceneRecall, Type::ColourOverride}));
}

TEST_F(FixturePagesProject, ThePropertyModelSummarisesTheSelectionAndUndoesEachKeyOnItsOwn)
{
    ActiveFixturePageTemplates templates;
    QUndoStack stack;
    FixturePagePropertyModel model(templates, stack);
    using P = FixturePagePropertyModel;
    // Without a selection there is nothing to summarise, and the value is invalid. False would
    // claim that the page is off.
    for (const unsigned id : model.propertyIds())
        EXPECT_FALSE(model.value(id).isValid()) << "nothing selected: " << id;
    const Key a{0, left};
    const Key b{0, right};
    const Key g{1, groupA};

    // A space and a group are selected together. A page can be switched only if every selected key
    // can have it, so SceneRecall is disabled because of the group. ColourOverride suits both, but
    // its option stays disabled as long as the page is off.
    model.setSelection({a, g});
    EXPECT_FALSE(model.flags(P::propertyId(Type::SceneRecall)).testFlag(AbstractPropertyModel::Enabled));
    EXPECT_FALSE(model.flags(P::propertyId(Type::ColourOverride, 1)).testFlag(AbstractPropertyModel::Enabled));
    EXPECT_TRUE(model.flags(P::propertyId(Type::ColourOverride)).testFlag(AbstractPropertyModel::Enabled));

    templates.setPageTemplateActive(a, Type::IntensityMaster, true);
    model.setSelection({a, b});
    EXPECT_TRUE(model.flags(P::propertyId(Type::SceneRecall)).testFlag(AbstractPropertyModel::Enabled));
    const unsigned master = P::propertyId(Type::IntensityMaster);
    // One space has the page and the other has not, so the value is invalid. The panel shows this
    // state as a partly checked box.
    EXPECT_FALSE(model.value(master).isValid()) << "mixed";
    // The value is written to both keys as one command, although the first one already has it.
    EXPECT_TRUE(model.setValue(master, true));
    EXPECT_EQ(model.value(master), QVariant(true));
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.text(0), QStringLiteral("Enable page"));
    // The command remembers what each key had. The undo takes the page only from the second space;
    // switching it off for both would lose what the first one had before.
    stack.undo();
    EXPECT_TRUE(templates.activePageTemplates(a).count(Type::IntensityMaster)) << "had it before";
    EXPECT_FALSE(templates.activePageTemplates(b).count(Type::IntensityMaster));
    EXPECT_FALSE(model.value(master).isValid()) << "mixed again";

    const unsigned option = P::propertyId(Type::IntensityMaster, 2);
    // The option is written only where its page is enabled. The second space has no
    // IntensityMaster, so it gets neither the option nor the page.
    EXPECT_TRUE(model.setValue(option, true));
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Enable page option"));
    EXPECT_EQ(templates.pageTemplates(a)[0].options, 2u);
    EXPECT_TRUE(templates.pageTemplates(b).empty()) << "the key without the page is unchanged";

    struct Decode
    {
        unsigned id;
        Type type;
        std::optional<std::uint32_t> option;
    };
    // An id holds the page type in its low 16 bits and the option above them. 0x20003 is therefore
    // type 3 with option 2, and 4 is type 4 with no option, which stands for the page itself.
    for (const Decode& d : {Decode{0x20003, Type::ColourTemperatureOverride, 2u}, Decode{4, Type::ColourOverride, {}}}) {
        const auto [type, bit] = P::decodePropertyId(d.id);
        EXPECT_EQ(type, d.type) << d.id;
        EXPECT_EQ(bit, d.option) << d.id;
    }
    // Ids that decode to no page or option of the list.
    for (const unsigned bad : {7u, 0x40001u, 0x100C8u}) {
        EXPECT_FALSE(model.value(bad).isValid()) << bad;
        EXPECT_FALSE(model.setValue(bad, true)) << bad;
    }
}

TEST_F(FixturePagesProject, ThePanelShowsDisagreementAndAClickWritesADefiniteValue)
{
    ActiveFixturePageTemplates templates;
    QUndoStack stack;
    FixturePagePropertyModel model(templates, stack);
    FixturePagePropertyWidget panel(model);
    using P = FixturePagePropertyModel;
    const Key a{0, left};
    const Key b{0, right};
    templates.setPageTemplateActive(a, Type::SceneRecall, true);
    // Only the first of the two spaces has the scene page, so the box starts partly checked.
    model.setSelection({a, b});
    panel.show();
    QCheckBox& scenes = *panel.box(P::propertyId(Type::SceneRecall));
    QCheckBox& master = *panel.box(P::propertyId(Type::IntensityMaster));
    EXPECT_EQ(scenes.checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(panel.box(P::propertyId(Type::IntensityMaster, 1))->isEnabled()) << "an off page";
    // An option can be set as soon as one of the selected keys has the page. For IntensityMaster
    // neither has it, so the option's box is disabled.
    EXPECT_TRUE(panel.box(P::propertyId(Type::SceneRecall, 1))->isEnabled()) << "on for one of them";
    // The click is aimed at the left edge, where the box is drawn. A check box reacts only on its
    // box and text, so a click in the middle of a wide one could miss it.
    QTest::mouseClick(&scenes, Qt::LeftButton, {}, QPoint(5, scenes.height() / 2));
    EXPECT_EQ(scenes.checkState(), Qt::Checked);
    EXPECT_TRUE(templates.activePageTemplates(b).count(Type::SceneRecall));
    QTest::mouseClick(&scenes, Qt::LeftButton, {}, QPoint(5, scenes.height() / 2));
    // A box with three states would normally pass through the partial one again. Here partial only
    // shows that the keys disagree, so a click goes from partial to checked and then to unchecked.
    EXPECT_EQ(scenes.checkState(), Qt::Unchecked) << "never back to partial";
    EXPECT_TRUE(templates.activePageTemplates(a).empty());
    QTest::mouseClick(&master, Qt::LeftButton, {}, QPoint(5, master.height() / 2));
    EXPECT_EQ(master.checkState(), Qt::Checked);
    EXPECT_TRUE(panel.box(P::propertyId(Type::IntensityMaster, 1))->isEnabled());
    // The same panel is used for the new selection, so the boxes must take their state from the
    // model again.
    model.setSelection({a, Key{1, groupA}});
    EXPECT_FALSE(scenes.isEnabled()) << "groups have no scene page";
    EXPECT_TRUE(panel.box(P::propertyId(Type::ColourOverride))->isEnabled());
}

TEST_F(FixturePagesProject, LeavingTheStepStoresThePagesAndDropsItsUndoHistory)
{
    const std::uint32_t a = touchStation(1, hall);
    ConfigureTouchStationHelper helper(set({a}), helperServices(), context);
    run(helper, [&](ConfigureTouchStationHelper& h) {
        ConfigureFixturePagesPage& page = *h.configureFixturePagesPage();
        // Stations that exist open on this step, so the page is current without a press on Next.
        ASSERT_EQ(h.getCurrentPage(), &page);
        QTreeView& tree = *page.tree();
        EXPECT_FALSE(page.propertyWidget()->isVisible());
        const QModelIndex top = tree.model()->index(0, 0);
        const QModelIndex leftRow = page.pageModel()->indexOfKey(Key{0, left});
        tree.selectionModel()->select(leftRow, QItemSelectionModel::Select);
        tree.selectionModel()->select(page.pageModel()->indexOfKey(Key{0, right}), QItemSelectionModel::Select);
        EXPECT_TRUE(page.propertyWidget()->isVisible());
        page.propertyWidget()->box(FixturePagePropertyModel::propertyId(Type::ColourOverride))->click();
        // Two spaces are selected, and one click makes one step for both.
        EXPECT_EQ(page.undoStack().count(), 1);
        // While the step is shown, its own stack lies on top of the undo framework, so undo acts
        // on the edits of this page and not on the project.
        EXPECT_TRUE(undo().isStackPushed(&page.undoStack()));
        // The position is taken while the panel is visible and compared after it is hidden. If the
        // panel gave its room back to the layout, the rows would move under the user's pointer
        // each time the selection changed.
        const QRect before = tree.visualRect(top);
        const int width = tree.width();
        tree.selectionModel()->clearSelection();
        EXPECT_FALSE(page.propertyWidget()->isVisible());
        EXPECT_EQ(tree.visualRect(top), before);
        EXPECT_EQ(tree.width(), width) << "the tree keeps its place";

        h.backButton()->click();
        EXPECT_NE(h.getCurrentPage(), &page);
        const auto& stored = h.pageCoordinator()->currentPages().fixturePages;
        // The pages are stored when the step is left in either direction. Without that, going back
        // to the theme would lose the edits.
        ASSERT_EQ(stored.size(), 2u) << "stored leaving backwards";
        EXPECT_EQ(stored.at(Key{0, left})[0].type, Type::ColourOverride);
        EXPECT_FALSE(undo().isStackPushed(&page.undoStack()));
        h.goToPage(ConfigureTouchStationHelper::ConfigureFixturePagesPageId);
        // Coming back starts with an empty history, because the earlier edits are stored by then.
        // The edits themselves are still in the templates; they can just no longer be undone step
        // by step.
        EXPECT_EQ(page.undoStack().count(), 0);
        EXPECT_TRUE(page.templates()->activePageTemplates(Key{0, right}).count(Type::ColourOverride))
            << "the edits stay";
        h.QDialog::reject();
    });
}

// ---- project pages ----

TEST(ProjectPageTemplates, FourRowsNamesForEveryProjectPageAndTheSpacesRowFilteredOut)
{
    ProjectPageTemplatesModel model;
    ASSERT_EQ(model.rowCount(), 4);
    const Type order[] = {Type::Welcome, Type::Spaces, Type::Tags, Type::Schedule};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(model.index(row, 0).data(ProjectPageTemplatesModel::TypeRole).value<Type>(), order[row]) << row;
        EXPECT_EQ(model.index(row, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked) << row;
    }
    EXPECT_FALSE(model.indexOfType(Type::Groups).isValid()) << "Groups has no row";
    // There is one name more than there are rows: Groups has a name, though it has no card.
    EXPECT_EQ(model.customNames().size(), 5u);
    const QModelIndex tags = model.indexOfType(Type::Tags);
    EXPECT_EQ(tags.data().toString(), QStringLiteral("Tags"));
    EXPECT_EQ(tags.data(ProjectPageTemplatesModel::DescriptionRole).toString(), QStringLiteral("View and activate tags"));
    EXPECT_TRUE(model.setData(tags, QStringLiteral("Moods"), Qt::DisplayRole));
    EXPECT_EQ(tags.data().toString(), QStringLiteral("Moods"));
    // An empty name is accepted and takes the custom one away. The entry stays in customNames with
    // an empty text, so the size is still 5, and the row shows its default title.
    EXPECT_TRUE(model.setData(tags, QString(), Qt::DisplayRole));
    EXPECT_EQ(tags.data().toString(), QStringLiteral("Tags")) << "an empty name shows the default again";
    EXPECT_TRUE(model.customName(Type::Tags).isEmpty());
    EXPECT_EQ(model.customNames().size(), 5u);
    EXPECT_FALSE(model.data(QModelIndex(), Qt::DisplayRole).isValid());

    // The filter is given the types to leave out. The other rows keep their order, so filter row 1
    // is Tags, which is row 2 of the model.
    PageTypeFilterModel filter({Type::Spaces});
    filter.setSourceModel(&model);
    ASSERT_EQ(filter.rowCount(), 3);
    const Type shown[] = {Type::Welcome, Type::Tags, Type::Schedule};
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(filter.index(row, 0).data(ProjectPageTemplatesModel::TypeRole).value<Type>(), shown[row]) << row;
}

TEST(ProjectPageTemplates, TheSettingsButtonAsksForSettingsAndAPressElsewhereTogglesTheCheck)
{
    ProjectPageTemplatesModel model;
    QListView view;
    ProjectPageCardDelegate delegate;
    delegate.cardTemplate.flags |= CardStyle::HasSubtitle;
    delegate.subtitleRole = ProjectPageTemplatesModel::DescriptionRole;
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    view.resize(400, 400);
    view.show();
    QSignalSpy settings(&delegate, &ProjectPageCardDelegate::settingsClicked);
    // The delegate is called without the view's own event handling, so the option has to be filled
    // in as the view would do it: with the viewport's state and the rectangle of the row.
    const auto optionFor = [&](const QModelIndex& index) {
        QStyleOptionViewItem option;
        option.initFrom(view.viewport());
        option.rect = view.visualRect(index);
        return option;
    };
    // The settings button's centre, or (-1, -1) when the card has none.
    const auto buttonOf = [&](const QModelIndex& index) {
        const QStyleOptionViewItem option = optionFor(index);
        const CardStyle card = delegate.cardForIndex(option, index);
        // The button is drawn and is not a widget, so it is found by asking the card what lies
        // under each point. The search runs from the right edge to the left. The first hit is the
        // button's right edge, and 4 pixels further left the point lies inside it: a hit at x =
        // 380 gives 376.
        for (int x = option.rect.right(); x >= option.rect.left(); --x)
            if (cardActionAt(card, QPointF(x, option.rect.center().y())).id == 0)
                return QPoint(x - 4, option.rect.center().y());
        return QPoint(-1, -1);
    };
    const auto press = [&](const QModelIndex& index, QPoint at, Qt::MouseButton button) {
        QMouseEvent event(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), button, button, {});
        return delegate.editorEvent(&event, &model, optionFor(index), index);
    };
    const auto release = [&](const QModelIndex& index, QPoint at) {
        QMouseEvent event(QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::NoButton, {});
        return delegate.editorEvent(&event, &model, optionFor(index), index);
    };
    for (const Type type : {Type::Welcome, Type::Tags, Type::Schedule, Type::Spaces})
        EXPECT_EQ(buttonOf(model.indexOfType(type)), QPoint(-1, -1)) << "unchecked: " << int(type);
    // The button shows only on a checked card. All four are checked now, so a card still without a
    // button is one that has no settings, which holds for Schedule and Spaces.
    for (int row = 0; row < 4; ++row)
        model.setData(model.index(row, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(buttonOf(model.indexOfType(Type::Schedule)), QPoint(-1, -1));
    EXPECT_EQ(buttonOf(model.indexOfType(Type::Spaces)), QPoint(-1, -1));
    const QModelIndex tags = model.indexOfType(Type::Tags);
    const QPoint button = buttonOf(tags);
    ASSERT_NE(button, QPoint(-1, -1));
    ASSERT_NE(buttonOf(model.indexOfType(Type::Welcome)), QPoint(-1, -1));

    EXPECT_FALSE(press(tags, button, Qt::RightButton)) << "other buttons are never taken";
    EXPECT_TRUE(model.isChecked(Type::Tags));
    EXPECT_TRUE(press(tags, button, Qt::LeftButton));
    ASSERT_EQ(settings.count(), 1);
    EXPECT_EQ(settings[0][0].value<Type>(), Type::Tags);
    // The release belongs to the press on the button and has to be taken as well. If it counted as
    // a click on the card, opening the settings would also uncheck the page.
    EXPECT_TRUE(release(tags, button));
    EXPECT_TRUE(model.isChecked(Type::Tags)) << "the button does not toggle";
    // This point is near the left edge of the card, well away from the button on the right.
    const QPoint elsewhere(view.visualRect(tags).left() + 30, view.visualRect(tags).center().y());
    press(tags, elsewhere, Qt::LeftButton);
    release(tags, elsewhere);
    EXPECT_FALSE(model.isChecked(Type::Tags)) << "a press on the card toggles";
    EXPECT_EQ(settings.count(), 1);
}

TEST_F(TouchStationHelper, ProjectPagesUncheckedAndRenamedAreStoredAndPagesWithoutACardAreKept)
{
    PageSet pages;
    // Groups is in the station's list although the step has no card for it. The user cannot have
    // unchecked it, so it must still be there after the step is stored.
    pages.projectPages = {{Type::Tags, 0}, {Type::Welcome, 0}, {Type::Groups, 0}};
    const std::uint32_t a = touchStation(1, hall, {pages});
    change(a, [](TouchStation& s) { s.setProjectPageNames({{Type::Schedule, QStringLiteral("Timetable")}}); });
    ConfigureTouchStationHelper helper(set({a}), helperServices(), context);
    run(helper, [&](ConfigureTouchStationHelper& h) {
        h.goToPage(ConfigureTouchStationHelper::SelectProjectPagesPageId);
        SelectProjectPagesPage& page = *h.selectProjectPagesPage();
        ProjectPageTemplatesModel& model = page.templates();
        EXPECT_EQ(page.list()->model()->rowCount(), 3) << "Spaces is never listed";
        EXPECT_TRUE(model.isChecked(Type::Tags));
        EXPECT_FALSE(model.isChecked(Type::Schedule));
        for (const Type type : {Type::Tags, Type::Welcome})
            model.setData(model.indexOfType(type), Qt::Unchecked, Qt::CheckStateRole);
        // Leaving backwards stores the checks, as it does on the fixture pages step. Tags and
        // Welcome are gone and Groups is the one page left.
        h.backButton()->click();
        const auto& stored = h.pageCoordinator()->currentPages().projectPages;
        ASSERT_EQ(stored.size(), 1u) << "Groups has no card and is kept";
        EXPECT_EQ(stored[0].type, Type::Groups);

        h.goToPage(ConfigureTouchStationHelper::SelectProjectPagesPageId);
        h.selectProjectPagesPage()->renameButton()->click();
        ASSERT_EQ(h.getCurrentPage(), h.renameProjectPagesPage());
        RenameProjectPagesPage& rename = *h.renameProjectPagesPage();
        EXPECT_EQ(rename.field(Type::Schedule)->text(), QStringLiteral("Timetable"));
        // There is no field for Welcome, so field() returns null for it and a caller has to check.
        // Spaces has a field, though it has no card in the list.
        EXPECT_EQ(rename.field(Type::Welcome), nullptr);
        rename.field(Type::Spaces)->setText(QStringLiteral("Rooms"));
        rename.field(Type::Schedule)->clear();
        // On the rename page Cancel leaves only that page and drops what was typed. The helper
        // goes on, without the question it asks on the main steps.
        h.cancelButton()->click();
        EXPECT_EQ(h.getCurrentPage(), &page);
        EXPECT_EQ(model.customName(Type::Schedule), QStringLiteral("Timetable")) << "Cancel keeps the old name";
        EXPECT_TRUE(model.customName(Type::Spaces).isEmpty());

        page.renameButton()->click();
        // The fields are filled from the model each time the page is shown. Otherwise "Rooms" and
        // the cleared field from the cancelled visit would still be there, and the next Commit
        // would take them.
        EXPECT_EQ(rename.field(Type::Schedule)->text(), QStringLiteral("Timetable")) << "shown again";
        EXPECT_TRUE(rename.field(Type::Spaces)->text().isEmpty());
        rename.field(Type::Spaces)->setText(QStringLiteral("Rooms"));
        rename.field(Type::Schedule)->clear();
        EXPECT_EQ(rename.finishButtonText(), QStringLiteral("Commit"));
        h.finishButton()->click();
        EXPECT_EQ(h.getCurrentPage(), &page);
        EXPECT_EQ(model.customName(Type::Spaces), QStringLiteral("Rooms")) << "Spaces can be renamed";
        EXPECT_EQ(model.indexOfType(Type::Schedule).data().toString(), QStringLiteral("Schedule"))
            << "the default title again";
        const auto& names = h.pageCoordinator()->projectPageNames();
        // The coordinator treats an empty name differently from the model: it has no entry for it
        // at all. The station is then written without a name, and the default title applies.
        EXPECT_EQ(names.count(Type::Schedule), 0u) << "an empty name is dropped";
        EXPECT_EQ(names.at(Type::Spaces), QStringLiteral("Rooms"));
        h.QDialog::reject();
    });
}

// By keys: Tab cannot stop on the settings button drawn inside a card, so
// Return on a checked Welcome or Tags card opens its settings; on a card
// without settings Return is left to the helper.
TEST_F(TouchStationHelper, ReturnOnACardWithSettingsOpensThemByKeys)
{
    PageSet pages;
    pages.projectPages = {{Type::Tags, 0}, {Type::Welcome, 0}, {Type::Schedule, 0}};
    const std::uint32_t a = touchStation(1, hall, {pages});
    ConfigureTouchStationHelper helper(set({a}), helperServices(), context);
    run(helper, [&](ConfigureTouchStationHelper& h) {
        // Each card is paired with the page it must open, so that Return cannot pass by opening
        // the same settings for both.
        const struct
        {
            Type type;
            HelperPage* opens;
        } cards[] = {{Type::Welcome, h.welcomeOptionsPage()}, {Type::Tags, h.tagSettingsPage()}};
        for (const auto& card : cards) {
            // The round before this ended on a settings page, so each one goes back to the list
            // first.
            h.goToPage(ConfigureTouchStationHelper::SelectProjectPagesPageId);
            SelectProjectPagesPage& page = *h.selectProjectPagesPage();
            QListView& list = *page.list();
            QModelIndex shown;
            // The row is searched for by type in the list's own model, which leaves Spaces out. A
            // row number of the templates model would not fit here.
            for (int row = 0; row < list.model()->rowCount(); ++row)
                if (list.model()->index(row, 0).data(ProjectPageTemplatesModel::TypeRole).value<Type>() == card.type)
                    shown = list.model()->index(row, 0);
            ASSERT_TRUE(shown.isValid());
            list.setFocus(Qt::TabFocusReason);
            list.setCurrentIndex(shown);
            // Return must open the settings and leave the check as it was. If it acted as a click
            // on the card, it would uncheck the page whose settings it opens.
            QTest::keyClick(&list, Qt::Key_Return);
            EXPECT_EQ(h.getCurrentPage(), card.opens) << int(card.type);
            EXPECT_TRUE(page.templates().isChecked(card.type)) << "Return does not toggle the card";
        }
        h.QDialog::reject();
    });
}

// Every card unchecked through the list, the step left forwards: the
// stations keep no project page at all.
TEST_F(TouchStationHelper, UncheckingEveryProjectPageStoresAnEmptyList)
{
    PageSet pages;
    pages.projectPages = {{Type::Tags, 0}, {Type::Schedule, 0}, {Type::Welcome, 0}};
    const std::uint32_t a = touchStation(1, hall, {pages});
    ConfigureTouchStationHelper helper(set({a}), helperServices(), context);
    run(helper, [&](ConfigureTouchStationHelper& h) {
        h.goToPage(ConfigureTouchStationHelper::SelectProjectPagesPageId);
        QListView& list = *h.selectProjectPagesPage()->list();
        // The checks are changed through the filter the list shows, so it has to pass them on to
        // the model behind it. Unchecking a card does not remove its row, so the loop can count up
        // while it changes them.
        QAbstractItemModel& shown = *list.model();
        for (int row = 0; row < shown.rowCount(); ++row) {
            const QModelIndex index = shown.index(row, 0);
            ASSERT_EQ(index.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            shown.setData(index, Qt::Unchecked, Qt::CheckStateRole);
        }
        h.nextButton()->click();
        EXPECT_EQ(h.getCurrentPage(), h.page(ConfigureTouchStationHelper::StationSettingsPageId));
        // An empty list is stored as it is. It is not replaced by the default record, which would
        // bring Welcome back.
        EXPECT_TRUE(h.pageCoordinator()->currentPages().projectPages.empty());
        h.QDialog::reject();
    });
}

TEST_F(FixturePagesProject, TheTreeCardsCarrySpaceAndGroupStripesAndPageNamesOnlyWithPages)
{
    ActiveFixturePageTemplates templates;
    FixturePageModel model(templates);
    model.build(hall);
    SpaceGroupCache groups;
    groups.rebuild();
    // The group is taken out of the cache but still has a row in the tree, as when the cache does
    // not know a group yet. Its stripe has to be drawn in the default colour.
    groups.remove(groupB);
    SpaceItemDelegate delegate(nullptr, &groups);
    delegate.subtitleRole = FixturePageModel::NamesRole;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 40);
    option.palette.setColor(QPalette::AlternateBase, Qt::black);
    const auto cardOf = [&](const Key& key) { return delegate.cardForIndex(option, model.indexOfKey(key)); };
    // A stripe may be a plain colour or a small picture. A plain brush has no texture image, so
    // its own colour is used; otherwise the top left pixel stands for it.
    const auto firstPixel = [](const QBrush& brush) {
        return brush.textureImage().isNull() ? brush.color() : brush.textureImage().pixelColor(0, 0);
    };
    const CardStyle a = cardOf(Key{1, groupA});
    EXPECT_TRUE(a.flags & CardStyle::HasLeftBand);
    EXPECT_NE(a.leftBandBrush.style(), Qt::SolidPattern) << "a patterned stripe";
    const CardStyle b = cardOf(Key{1, groupB});
    EXPECT_NE(b.leftBandBrush.style(), Qt::NoBrush) << "a group missing from the cache still has a stripe";
    const QImage texture = b.leftBandBrush.textureImage();
    bool hasDefault = false;
    // The default colour may be anywhere in the pattern, so all of it is searched. For a plain
    // brush the image is empty, the loops do not run and the comparison with the brush's own
    // colour decides. rgb() leaves the transparency out of the comparison.
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            hasDefault = hasDefault || texture.pixelColor(x, y).rgb() == SpaceItemDelegate::defaultGroupColour().rgb();
    EXPECT_TRUE(hasDefault || firstPixel(b.leftBandBrush).rgb() == SpaceItemDelegate::defaultGroupColour().rgb());
    EXPECT_FALSE(cardOf(Key{0, left}).flags & CardStyle::HasSubtitle) << "no pages, no second line";
    // The names come from the model when the card is built. The same row gets its second line as
    // soon as the space has a page, and without one no empty line is reserved.
    templates.setPageTemplateActive(Key{0, left}, Type::SceneRecall, true);
    const CardStyle withPages = cardOf(Key{0, left});
    EXPECT_TRUE(withPages.flags & CardStyle::HasSubtitle);
    EXPECT_EQ(withPages.subtitle, QStringLiteral("Scene Recall"));
}

} // namespace TouchStationHelperTestFile
