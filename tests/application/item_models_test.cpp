// The item models over an open project, each built with the services it
// takes: filled as activation fills them, following the project's commits
// as the change handlers hand them on, emptied as deactivation empties them.

#include "appengine/flavours/flavour_definition.h"
#include "appengine/services/application_identity.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/operations/open_period_operations.h"
#include "commands/operations/tag_set_operations.h"
#include "fixture_library/fixture_library_roles.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/remote_device.h"
#include "model/core/schedule_view_state.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/view_state_ids.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/interaction_property_key.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/scene.h"
#include "model/stations/station.h"
#include "models/fixture_model_model.h"
#include "models/network_model.h"
#include "models/opening_times_model.h"
#include "models/patch_model.h"
#include "models/schedule_tag_set_model.h"
#include "models/space_model.h"
#include "models/tag_model.h"
#include "models/universe_model.h"
#include "models/universe_sort_element.h"
#include "models/vesko_item_models_interaction_bindings.h"
#include "models/vesko_kinet_power_supply_model.h"
#include "operations/scheduling_event_creation.h"
#include "operations/tag_operations.h"
#include "pellin_core/id_change_set.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/geometry/space_meta_data.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "text_utils/text_utils.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ItemModelsTestFile {

using AppTest::ChangeRelays;
using AppTest::OpenProject;
using AppTest::ProjectBinding;

// Gives each test a project of its own and short ways to add and remove objects. The tests create
// a model and a ProjectBinding themselves: its first callback fills the model and subscribes to
// changes on activate, its second empties the model on deactivate.
class ItemModels : public ::testing::Test
{
protected:
    // A fatal failure here makes the framework skip the test body, so the tests can use the open
    // project without checking it again.
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
    }
    // Closes the project while the services it was opened with still exist.
    void TearDown() override { open.reset(); }

    // Call it inside an open EditContext. The array comes from the object's type and the id is
    // chosen by the archive, so tests keep the returned id and don't assume its value.
    template <class T>
    Archive::ObjectId add(std::shared_ptr<T> object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
        return id;
    }
    // Also needs an open EditContext. The id must name an object that exists, since the object is
    // looked up first and then handed to removeObject.
    template <class T>
    void remove(Archive::ObjectId id)
    {
        Archive::removeObject(T::_getArrayId(), Archive::get(T::_getArrayId(), id));
    }

    // Declared before the project, so the services are destroyed after it even if TearDown has not
    // run.
    AppTest::FakeServices services;
    std::unique_ptr<OpenProject> open;
};

// The first and last row of every removal, in order.
std::vector<std::pair<int, int>> ranges(const QSignalSpy& spy)
{
    // Argument 0 of rowsRemoved is the parent index, so the first and last row are arguments 1 and
    // 2.
    std::vector<std::pair<int, int>> result;
    for (const QList<QVariant>& call : spy)
        result.emplace_back(call.at(1).toInt(), call.at(2).toInt());
    return result;
}

// Follows the device list through additions, removals in runs and a rename. Row 0 is the
// controller, so the device at position i of the vector starts out in row i + 1.
TEST_F(ItemModels, TheNetworkShowsTheControllerThenTheDevicesAndRemovesRunsOfRows)
{
    SpaceMetaData spaces;
    ItemUnderMouse itemUnderMouse;
    NetworkModel model(services.nodeController(), spaces, itemUnderMouse);
    // Building the binding calls neither callback; the model stays empty until activate. The first
    // callback reloads before it subscribes, so the handlers start from a filled model.
    ProjectBinding binding(
        open->db(),
        [&model](ChangeRelays& relays) {
            model.reload();
            relays.followObject(19, 0, [&model](const Archive::ObjectChangeSignal&) { model.refreshAllRows(); });
            // Only device changes are handled row by row. A change of the controller object or of
            // array 50 refreshes the rows there are.
            relays.follow<RemoteDevice>([&model](const auto& changes) { model.onRemoteDeviceArrayChanged(changes); });
            relays.followArray(50, [&model](const Archive::ArrayChangeSignal&) { model.refreshAllRows(); });
        },
        [&model] { model.clear(); });
    EXPECT_EQ(model.rowCount(), 0);
    binding.activate();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0).data(), VeskoIdentity::controllerName);
    EXPECT_EQ(model.index(0).data(NetworkModel::ArrayRole), 19);
    EXPECT_EQ(model.index(0).data(NetworkModel::HardwareTypeRole).toUInt(), 7u);
    EXPECT_EQ(model.index(0).data(NetworkModel::HoveredRole), false);
    // The controller has no number. The role answers with an invalid variant and not with 0, which
    // could be taken for a real number.
    EXPECT_FALSE(model.index(0).data(NetworkModel::NumberRole).isValid());

    std::vector<Archive::ObjectId> devices;
    {
        Archive::EditContext edit(0);
        for (std::uint8_t number = 1; number <= 5; ++number) {
            auto device = std::make_shared<RemoteDevice>(RDKey(101, number));
            // Only the first device gets a name, which is the one read back from row 1.
            if (number == 1)
                device->setName(QStringLiteral("Lobby"));
            devices.push_back(add(device));
        }
        edit.commit();
    }
    // One controller and five devices. The model was filled before this commit, so these rows come
    // from the change handler and not from reload.
    ASSERT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.index(1).data(), QStringLiteral("Lobby"));
    EXPECT_EQ(model.index(3).data(NetworkModel::ObjectIdRole).toUInt(), devices[2]);
    EXPECT_EQ(model.index(3).data(NetworkModel::NumberRole), 3);
    // No unit answers at that number yet.
    EXPECT_EQ(model.index(3).data(NetworkModel::PresenceRole), 0u);
    // Device 4 of the vector is in row 4 + 1 = 5. The lookup takes the array number as well as the
    // id, as ids are counted per array.
    EXPECT_EQ(model.indexOfObject(20, std::int32_t(devices[4])).row(), 5);

    // Rows 2, 3 and 5: two removals, the second shifted by the first.
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    {
        Archive::EditContext edit(0);
        for (const std::size_t i : {1u, 2u, 4u})
            remove<RemoteDevice>(devices[i]);
        edit.commit();
    }
    // Removing rows 2 and 3 first moves old row 5 up by two, so the second removal reports 5 - 2 =
    // 3. Views rely on these ranges being right at the moment of each signal.
    EXPECT_EQ(ranges(removals), (std::vector<std::pair<int, int>>{{2, 3}, {3, 3}}));
    ASSERT_EQ(model.rowCount(), 3);
    // Device 3 was in row 4 and moves up by two, past the removed rows 2 and 3.
    EXPECT_EQ(model.index(2).data(NetworkModel::ObjectIdRole).toUInt(), devices[3]);

    // A later addition goes to the end, whatever its id.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    {
        Archive::EditContext edit(0);
        devices.push_back(add(std::make_shared<RemoteDevice>(RDKey(101, 9))));
        Archive::editObject<RemoteDevice>(devices[0])->setName(QStringLiteral("Foyer"));
        edit.commit();
    }
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.index(3).data(NetworkModel::ObjectIdRole).toUInt(), devices.back());
    // The rename and the addition give one dataChanged over rows 0 to 3. Row 3 is the new device,
    // so the range is announced after the insertion.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 0);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 3);
    EXPECT_EQ(model.index(1).data(), QStringLiteral("Foyer"));

    binding.deactivate();
    EXPECT_EQ(model.rowCount(), 0);
}

// Covers names, colour swatches, undoable renaming, and reading while no database is current.
TEST_F(ItemModels, SpacesAreNamedFollowedAndTheirSwatchesFollowTheirColour)
{
    ItemUnderMouse hovered;
    SpaceMetaData spaces;
    SpaceModel model(spaces, hovered, services.undoFramework());
    ProjectBinding binding(
        open->db(),
        [&model](ChangeRelays& relays) {
            model.reload();
            relays.follow<Space>([&model](const auto& changes) { model.onSpaceArrayChanged(changes); });
        },
        [&model] { model.clear(); });
    Archive::ObjectId hall = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        // The row for space 0 is read later, so the project must have that space. It is added only
        // when the project was created without one, with the id preset to 0.
        if (!Archive::get(45, 0, open->db()).holdsObject()) {
            Archive::ObjectId root = 0;
            Archive::addObject(45, root, Archive::PointerBase(std::make_shared<Space>()), open->db());
        }
        auto space = std::make_shared<Space>();
        space->setUserName(QStringLiteral("Hall"));
        space->setUserNumber(7);
        space->setColour(0xFF112233);
        hall = add(space);
        edit.commit();
    }
    // Activation follows the commit, so the hall is loaded by reload. The later edits are what
    // exercises the change handler.
    binding.activate();
    // Looked up by id because the hall is not the project's only space, and its row isn't known
    // beforehand.
    const int row = model.rowOfObject(hall);
    ASSERT_GE(row, 0);
    EXPECT_EQ(model.index(row).data(), QStringLiteral("Hall"));
    EXPECT_EQ(model.index(row).data(Qt::EditRole), QStringLiteral("Hall"));
    EXPECT_EQ(model.index(row).data(SpaceModel::UserNumberRole), 7u);
    EXPECT_EQ(model.index(model.rowOfObject(0)).data(), QStringLiteral("Project Space"));
    // Asking for the icon is what puts it into the cache. Reading the names above has left no
    // other swatch there.
    const QIcon first = model.iconOfSpace(hall);
    EXPECT_EQ(model.cachedIconCount(), 1u);
    // The archive holds the colour as 0xFF112233 with alpha first. The pixel at (8, 8) is in the
    // middle of the swatch, away from any edge.
    EXPECT_EQ(first.pixmap(16).toImage().pixelColor(8, 8), QColor(0x11, 0x22, 0x33));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    {
        Archive::EditContext edit(0);
        Archive::editObject<Space>(hall)->setUserName(QString());
        edit.commit();
    }
    EXPECT_EQ(changed.size(), 1);
    // Without a name of its own the space is shown by its user number, here 7.
    EXPECT_EQ(model.index(row).data(), QStringLiteral("Space 7"));
    EXPECT_EQ(model.cachedIconCount(), 1u); // same colour, same swatch
    {
        Archive::EditContext edit(0);
        Archive::editObject<Space>(hall)->setColour(0xFF445566);
        edit.commit();
    }
    // A new colour drops the swatch from the cache at once, and the next request builds it again.
    // If it stayed, the view would go on showing the old colour.
    EXPECT_EQ(model.cachedIconCount(), 0u);
    EXPECT_EQ(model.iconOfSpace(hall).pixmap(16).toImage().pixelColor(8, 8), QColor(0x44, 0x55, 0x66));

    // Renaming in place is one undo step; the same name pushes nothing.
    EXPECT_FALSE(model.setData(model.index(row), QString(), Qt::EditRole));
    // Only the edit role writes. A new name under the display role is refused, and nothing
    // changes.
    EXPECT_FALSE(model.setData(model.index(row), QStringLiteral("Atrium"), Qt::DisplayRole));
    ASSERT_TRUE(model.setData(model.index(row), QStringLiteral("Atrium"), Qt::EditRole));
    EXPECT_EQ(model.index(row).data(), QStringLiteral("Atrium"));
    // The model was given the same undo framework, so its rename is expected on that framework's
    // active stack.
    QUndoStack* stack = services.undoFramework().activeStack();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->undoText(), QStringLiteral("Set space name"));
    stack->undo();
    // The stored name was empty before the rename. Undo brings that back, and the display falls
    // back to the user number again.
    EXPECT_EQ(model.index(row).data(), QStringLiteral("Space 7"));

    // A view may still ask after the project's database is gone and before
    // the model hears of it (a combo box sizes its list on a timer): empty
    // answers, never an archive error out of the event loop.
    model.updateIcons();
    // The model isn't told, so its rows still exist while their objects can't be read. That is the
    // state between closing a database and clearing the model.
    Archive::setCurrentDatabase(Archive::NO_ID);
    // The expectations sit inside the macro so that an exception from any of the four calls is
    // reported here and doesn't end the test. Reading gives an empty answer and writing is
    // refused.
    EXPECT_NO_THROW({
        EXPECT_TRUE(model.index(row).data(Qt::DecorationRole).value<QIcon>().isNull());
        EXPECT_EQ(model.index(row).data(Qt::EditRole), QString());
        EXPECT_EQ(model.index(row).data(SpaceModel::UserNumberRole), 0u);
        EXPECT_FALSE(model.setData(model.index(row), QStringLiteral("Foyer"), Qt::EditRole));
    });
    // Deactivation and the closing of the project run with the project's database current again.
    Archive::setCurrentDatabase(open->db());

    binding.deactivate();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.cachedIconCount(), 0u);
}

// The signal tells whether the project as a whole has binding errors, not how many. It is sent
// when that answer turns from no to yes or back.
TEST_F(ItemModels, BindingErrorsAreAnnouncedOnlyWhenTheProjectsAnswerChanges)
{
    VeskoItemModels::InteractionBindings model(services.flavour());
    ProjectBinding binding(
        open->db(),
        [&model](ChangeRelays& relays) {
            model.reload();
            // Array 53 holds the bindings themselves. Arrays 45 and 46 hold objects a row's text
            // can mention, so their changes only refresh the texts.
            relays.followArray(53, [&model](const auto& signal) { model.onInteractionBindingArrayChanged(signal); });
            relays.followArray(45, [&model](const Archive::ArrayChangeSignal&) { model.refreshTexts(); });
            relays.followArray(46, [&model](const Archive::ArrayChangeSignal&) { model.refreshTexts(); });
        },
        [&model] { model.clear(); });
    // The spy is attached before activation, so an announcement made while loading would be
    // counted as well.
    QSignalSpy errors(&model, &VeskoItemModels::InteractionBindings::bindingErrorsChanged);
    binding.activate();
    // An empty project has no errors, which is what the model answered before. Activation
    // therefore announces nothing.
    EXPECT_EQ(errors.size(), 0);
    EXPECT_FALSE(model.hasBindingErrors());

    Archive::ObjectId broken = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(0);
        // A new binding has neither source nor sink, which is enough to make it invalid.
        broken = add(std::make_shared<InteractionBinding>());
        edit.commit();
    }
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(model.hasBindingErrors());
    EXPECT_EQ(model.index(0).data(VeskoItemModels::InteractionBindings::ValidRole), false);
    EXPECT_EQ(model.index(0).data(VeskoItemModels::InteractionBindings::ErrorTextRole),
              QStringLiteral("No input. No output."));
    // Both names are empty and only the separator between them remains.
    EXPECT_EQ(model.index(0).data(), QStringLiteral(" - "));

    // A second broken binding changes no answer.
    {
        Archive::EditContext edit(0);
        add(std::make_shared<InteractionBinding>());
        edit.commit();
    }
    EXPECT_EQ(errors.size(), 1);
    {
        Archive::EditContext edit(0);
        remove<InteractionBinding>(broken);
        edit.commit();
    }
    // One of the two broken bindings is left, so the answer is still yes and the count stays at 1.
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(model.rowCount(), 1);

    // Closing a project with errors announces that none are left.
    binding.deactivate();
    // The second announcement is the change from yes to no. The remaining broken binding is still
    // in the project; it is the cleared model that no longer reports it.
    EXPECT_EQ(errors.size(), 2);
    EXPECT_FALSE(model.hasBindingErrors());
    EXPECT_EQ(model.rowCount(), 0);
}

// Checks how a weekly period becomes one dated item. Days are numbered from Sunday as 0, so 1 is
// Monday and 5 is Friday.
TEST(OpeningTimes, APeriodLiesInTheReferenceWeek)
{
    // One period, the first day of the week it is seen in, and the length and start date expected
    // for it.
    struct Case
    {
        std::uint8_t openDay;
        int openHour;
        std::uint8_t closeDay;
        int closeHour;
        Qt::DayOfWeek weekStart;
        std::int64_t duration;
        QDate start;
    };
    // 1 January of year 1 is a Monday.
    const Case cases[] = {
        {1, 9, 1, 9, Qt::Monday, 604800, QDate(1, 1, 1).addDays(-7)},
        {5, 17, 1, 8, Qt::Monday, 2 * 86400 + 15 * 3600, QDate(1, 1, 5).addDays(-7)},
        {0, 20, 1, 2, Qt::Monday, 6 * 3600, QDate(1, 1, 7).addDays(-7)},
        {0, 20, 1, 2, Qt::Sunday, 6 * 3600, QDate(1, 1, 7)},
        {2, 8, 2, 18, Qt::Monday, 10 * 3600, QDate(1, 1, 2)},
    };
    for (const Case& c : cases) {
        const OpenPeriod period(c.openDay, QTime(c.openHour, 0), c.closeDay, QTime(c.closeHour, 0));
        const Scheduling::EventInstance item = OpeningTimesModel::itemOfPeriod(period, c.weekStart);
        // From Friday 17:00 to Monday 08:00 there are 7 hours of Friday, two whole days and 8
        // hours of Monday: 2 days and 15 hours. A period that closes at the moment it opens lasts
        // the full week, 604800 seconds, and not zero.
        EXPECT_EQ(item.durationSeconds, c.duration) << int(c.openDay) << " " << c.openHour;
        // A period that runs over the end of the week starts in the week before, so that its tail
        // falls into the week shown. Sunday 20:00 to Monday 02:00 crosses that border when the
        // week starts on Monday, giving 7 January minus 7 days. When it starts on Sunday there is
        // no crossing, and the date is 7 January.
        EXPECT_EQ(item.start, QDateTime(c.start, QTime(c.openHour, 0), Qt::UTC)) << int(c.openDay) << " " << c.openHour;
        // The series date is the day of the start, shifted by a week together with it.
        EXPECT_EQ(item.seriesDate, c.start);
    }
}

// The model announces new items when the periods change, and stays silent for other edits of the
// tag set.
TEST_F(ItemModels, OpeningTimesFollowOnlyTheirPeriods)
{
    OpeningTimesModel model;
    ProjectBinding binding(
        open->db(),
        [&model](ChangeRelays& relays) {
            model.reload();
            relays.follow<TagSet>([&model](const auto& changes) { model.onTagSetArrayChanged(changes); });
        },
        [&model] { model.clear(); });
    Archive::ObjectId tagSetId = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        auto tagSet = std::make_shared<OpeningTimesTagSet>();
        // The event ids are set by hand, so that findItem can be asked for known values: 3 and 4
        // exist, 5 does not.
        tagSet->addOpenPeriod(1, QTime(9, 0), 1, QTime(17, 0)).eventId = 3;
        tagSet->addOpenPeriod(2, QTime(9, 0), 2, QTime(17, 0)).eventId = 4;
        tagSetId = add(tagSet);
        edit.commit();
    }
    QSignalSpy items(&model, &OpeningTimesModel::itemsChanged);
    binding.activate();
    // Loading announces once for the whole set, not once per period.
    EXPECT_EQ(items.size(), 1);
    EXPECT_EQ(model.tagSetId(), std::int64_t(tagSetId));
    ASSERT_EQ(model.items().size(), 2);
    // The next line dereferences the result, so an absent item has to stop the test here.
    ASSERT_TRUE(model.findItem(4).has_value());
    EXPECT_EQ(model.findItem(4)->durationSeconds, 8 * 3600);
    EXPECT_FALSE(model.findItem(5).has_value());

    {
        Archive::EditContext edit(0);
        // The commit changes the tag set but none of its periods. The handler is called and must
        // find out for itself that the week looks the same.
        Archive::editObject<TagSet>(tagSetId)->setEnabled(false);
        edit.commit();
    }
    EXPECT_EQ(items.size(), 1); // nothing the week shows changed
    {
        Archive::EditContext edit(0);
        auto edited = Archive::editObject<TagSet>(tagSetId);
        // The cast holds because this id was created as an OpeningTimesTagSet above. Closing at
        // 18:00 makes the period 9 hours long, from 9:00 to 18:00.
        static_cast<OpeningTimesTagSet&>(*edited).findOpenPeriod(4)->closeTime = QTime(18, 0);
        edit.commit();
    }
    EXPECT_EQ(items.size(), 2);
    EXPECT_EQ(model.findItem(4)->durationSeconds, 9 * 3600);
    {
        Archive::EditContext edit(0);
        remove<TagSet>(tagSetId);
        edit.commit();
    }
    EXPECT_EQ(items.size(), 3);
    EXPECT_TRUE(model.items().isEmpty());
    // With its tag set removed the model holds none, which it reports as -1. The wide signed type
    // leaves room for that beside the unsigned ids.
    EXPECT_EQ(model.tagSetId(), -1);

    binding.deactivate();
    // Clearing announces once more even though the items were already empty. A listener can't take
    // the signal as proof of a difference.
    EXPECT_EQ(items.size(), 4);
}

// Tag sets are the top rows and their tags the child rows, in the order of the set's own list. The
// steps check that a rename, a move, an insertion and a removal each reach the view as the fitting
// signal.
TEST_F(ItemModels, TheTagTreeFollowsItsSetsAndTags)
{
    TagModel model;
    ProjectBinding binding(
        open->db(),
        [&model](ChangeRelays& relays) {
            model.reload();
            // Tags and sets live in different arrays and so have separate handlers. A rename of a
            // tag arrives through the first, and a change of a set's tag list through the second.
            relays.follow<Tag>([&model](const auto& changes) { model.onTagArrayChanged(changes); });
            relays.follow<TagSet>([&model](const auto& changes) { model.onTagSetArrayChanged(changes); });
        },
        [&model] { model.clear(); });
    Archive::ObjectId setId = Archive::INVALID_OBJECT;
    std::vector<std::uint32_t> tags;
    {
        Archive::EditContext edit(open->db());
        auto tagSet = std::make_shared<TagSet>();
        tagSet->setUserName(QStringLiteral("Moods"));
        setId = add(tagSet);
        std::uint32_t number = 1;
        for (const char* name : {"Calm", "Busy", "Party"}) {
            auto tag = std::make_shared<Tag>();
            tag->setUserName(QString::fromLatin1(name));
            tag->setUserNumber(number++);
            tags.push_back(add(tag));
            // A tag becomes a child row only by being in the list of its set. Adding the object to
            // the tag array alone doesn't place it.
            Archive::editObject<TagSet>(setId)->insertTag(tags.back());
        }
        edit.commit();
    }
    binding.activate();
    const QModelIndex set = model.indexForTagSet(std::int32_t(setId));
    ASSERT_TRUE(set.isValid());
    EXPECT_EQ(set.data(), QStringLiteral("Moods"));
    // The two levels are told apart by the array role: 46 for a set and 47 for a tag. The number
    // matters because a set and a tag may have the same id.
    EXPECT_EQ(set.data(TagModel::ArrayRole), 46u);
    ASSERT_EQ(model.rowCount(set), 3);
    EXPECT_EQ(model.index(2, 0, set).data(), QStringLiteral("Party"));
    EXPECT_EQ(model.index(2, 0, set).data(TagModel::ArrayRole), 47u);
    EXPECT_EQ(model.index(2, 0, set).data(TagModel::ObjectIdRole).toUInt(), tags[2]);
    // Walking down to a tag and back up has to give the same index, or views would lose their
    // place in the tree.
    EXPECT_EQ(model.parent(model.index(2, 0, set)), set);
    EXPECT_EQ(model.indexForTag(std::int32_t(tags[1])).row(), 1);
    EXPECT_FALSE(model.indexForTag(-1).isValid());
    // The flag tells views that a tag has no children, so they needn't ask for any.
    EXPECT_TRUE(model.flags(model.index(0, 0, set)).testFlag(Qt::ItemNeverHasChildren));

    // Renaming a tag announces exactly its row.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    {
        Archive::EditContext edit(0);
        Archive::editObject<Tag>(tags[1])->setUserName(QStringLiteral("Lively"));
        edit.commit();
    }
    ASSERT_EQ(changed.size(), 1);
    // One signal that names the tag's own row. Announcing the set or the whole tree instead would
    // fail here.
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), model.index(1, 0, set));
    EXPECT_EQ(model.index(1, 0, set).data(), QStringLiteral("Lively"));

    // Making the third tag the default moves it to the front.
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    {
        Archive::EditContext edit(0);
        // Moves the tag at position 2 to position 0.
        TarnelOperations::reorderTag(setId, 2, 0);
        edit.commit();
    }
    // The change is reported as a move and not as a removal with an insertion, so selections and
    // persistent indexes stay with the tag. In rowsMoved, argument 1 is the first source row and
    // argument 4 the destination row.
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved.at(0).at(1).toInt(), 2);
    EXPECT_EQ(moved.at(0).at(4).toInt(), 0);
    // Party moves to the front and the other two keep their order: Calm, then Busy. The result is
    // a pointer that is null for an unknown set, as the end of this test shows, so it may be
    // dereferenced only for a set the model holds.
    EXPECT_EQ(*model.tagIdsOfTagSet(setId), (std::vector<std::int32_t>{std::int32_t(tags[2]), std::int32_t(tags[0]), std::int32_t(tags[1])}));

    // A new tag enters at its place in the set's list.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    {
        Archive::EditContext edit(0);
        auto tag = std::make_shared<Tag>();
        tag->setUserName(QStringLiteral("Quiet"));
        tags.push_back(TarnelOperations::addTagToTagSet(tag, setId));
        edit.commit();
    }
    ASSERT_EQ(inserted.size(), 1);
    // The index in set was taken right after activation and isn't a persistent one. It still holds
    // because the edits since then have not moved any top row.
    EXPECT_EQ(inserted.at(0).at(0).toModelIndex(), set);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 3);
    EXPECT_EQ(model.index(3, 0, set).data(), QStringLiteral("Quiet"));

    // Deleting the set takes its row once, with its tags.
    const int sets = model.rowCount();
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    {
        Archive::EditContext edit(0);
        TarnelOperations::deleteTagSet(setId);
        edit.commit();
    }
    // The number of signals is left open, since the tags may go with their own removals. What
    // counts is that the top level loses exactly one row.
    ASSERT_GE(removed.size(), 1);
    EXPECT_EQ(model.rowCount(), sets - 1);
    EXPECT_FALSE(model.indexForTagSet(std::int32_t(setId)).isValid());
    EXPECT_EQ(model.tagIdsOfTagSet(setId), nullptr);

    binding.deactivate();
    EXPECT_EQ(model.rowCount(), 0);
}

// The name and key come from the spec stored in the fixture model. A changed name gives one
// announcement.
TEST_F(ItemModels, FixtureModelsAreListedByTheirStoredNameWithTheirKey)
{
    FixtureModelModel model;
    ProjectBinding binding(
        open->db(),
        [&model](ChangeRelays& relays) {
            model.reload();
            relays.follow<FixtureModel>([&model](const auto& changes) { model.onFixtureModelArrayChanged(changes); });
        },
        [&model] { model.clear(); });
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        auto fixtureModel = std::make_shared<FixtureModel>();
        fixtureModel->getSpec().name = QStringLiteral("Wash 4");
        fixtureModel->getSpec().legacy = true;
        fixtureModel->getSpec().key = FixtureModelKey(3, 4, 5);
        id = add(fixtureModel);
        edit.commit();
    }
    binding.activate();
    // Looked up by id, since nothing here says that this is the only fixture model of the project.
    const int row = model.rowOfObject(id);
    ASSERT_GE(row, 0);
    EXPECT_EQ(model.index(row).data(), QStringLiteral("Wash 4"));
    EXPECT_EQ(model.index(row).data(FixtureModelModel::KeyRole).value<FixtureModelKey>(), FixtureModelKey(3, 4, 5));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    {
        Archive::EditContext edit(0);
        // The edit goes through the spec's reference inside the EditContext, and the model hears
        // of it with the commit.
        Archive::editObject<FixtureModel>(id)->getSpec().name = QStringLiteral("Wash 5");
        edit.commit();
    }
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(model.index(row).data(), QStringLiteral("Wash 5"));
    binding.deactivate();
    EXPECT_EQ(model.rowCount(), 0);
}

// The table also shows how much of a universe is patched, which it gets from the shared
// PatchCache. The test therefore has to keep the cache and the model in step.
TEST_F(ItemModels, UniversesShowTheirAddressAndOnlyOutputChangesAreAnnounced)
{
    UniverseModel model(PatchCache::instance());
    ProjectBinding binding(
        open->db(),
        [&model](ChangeRelays& relays) {
            // The cache is brought up to date before the model loads, so that the model doesn't
            // read patch totals of an earlier state. The array handler below keeps the same order.
            PatchCache::instance().rebuild();
            model.reload();
            relays.followArray(30, [&model](const Archive::ArrayChangeSignal& signal) {
                PatchCache::instance().onUniverseArrayChanged(signal);
                model.onUniverseArrayChanged(signal);
            });
        },
        [&model] {
            // PatchCache is a single shared instance, and what one project put into it must not
            // remain for the next test.
            PatchCache::instance().clear();
            model.clear();
        });
    Archive::ObjectId artNet = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        artNet = add(std::make_shared<Universe>(0, Universe::Address(OutputProtocol::ArtNet, 0x1234)));
        edit.commit();
    }
    binding.activate();
    const int row = model.rowOfObject(artNet);
    ASSERT_GE(row, 0);
    EXPECT_EQ(model.columnCount(), 3);
    // 0x1234 is 4660 in decimal. Split into its parts it is 0x12 = 18, then 3, then 4.
    EXPECT_EQ(model.index(row, 1).data(), QStringLiteral("18/3/4 (4660)"));
    EXPECT_EQ(model.index(row, 0).data(UniverseModel::ArtNetNetRole), 18);
    // The net and subnet together are the address without its last digit: 0x123 = 291.
    EXPECT_EQ(model.index(row, 0).data(UniverseModel::ArtNetSubNetRole), 291);
    EXPECT_EQ(model.index(row, 0).data(UniverseModel::OutputTypeRole), 4);
    EXPECT_EQ(model.index(row, 0).data(UniverseModel::ControllerRole), 0u);
    // The largest 32-bit value, the owner role's answer for this universe.
    EXPECT_EQ(model.index(row, 0).data(UniverseModel::OwnerRole), 4294967295u);
    EXPECT_EQ(model.index(row, 0).data(UniverseModel::PatchTotalRole), 0u);
    // The universe has no name, so the sort element has an empty string and is ordered by its
    // address.
    EXPECT_EQ(model.index(row, 0).data(UniverseModel::SortElementRole).value<UniverseSortElement>(),
              (UniverseSortElement{QString(), 0x1234}));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    {
        Archive::EditContext edit(0);
        Archive::editObject<Universe>(artNet)->setPriority(50);
        edit.commit();
    }
    // The priority is not among the things the table shows, so the edit passes without a signal.
    // The controller, edited next, is announced.
    EXPECT_EQ(changed.size(), 0);
    {
        Archive::EditContext edit(0);
        Archive::editObject<Universe>(artNet)->setControllerId(1);
        edit.commit();
    }
    EXPECT_EQ(changed.size(), 1);
    binding.deactivate();
    EXPECT_EQ(model.rowCount(), 0);
}

// The order is first by whether there is a name, then by number among the unnamed and by name
// among the named.
TEST(UniverseSortElements, UnnamedComeFirstByNumberThenNamedByName)
{
    const UniverseSortElement unnamed2{QString(), 2};
    const UniverseSortElement unnamed10{QString(), 10};
    const UniverseSortElement alpha{QStringLiteral("Alpha"), 99};
    const UniverseSortElement beta{QStringLiteral("Beta"), 1};
    // Numbers compare as numbers: 2 comes before 10, which would be the other way round as text.
    EXPECT_LT(unnamed2, unnamed10);
    EXPECT_LT(unnamed10, alpha);
    // Among named universes the name decides. Alpha comes first although its number is 99 and
    // Beta's is 1.
    EXPECT_LT(alpha, beta);
    // This and the next line test the opposite direction, so that a comparison which always
    // answers true would fail. Sorting needs both directions to agree.
    EXPECT_FALSE(beta < alpha);
    EXPECT_FALSE(alpha < unnamed2);
}

// The patch view shows a universe only while exactly one is selected. It learns of the selection
// through a signal and of the end of the project through clearUniverse.
TEST_F(ItemModels, ThePatchViewFollowsASingleSelectedUniverseAndClosesWithTheProject)
{
    VeskoSelectionManager& selection = services.selectionManager();
    PatchModel patch(selection, PatchCache::instance());
    // The connection is made before activation, since opening the project already selects a
    // universe and the patch model has to hear of it.
    QObject::connect(&selection, &SelectionManager::selectionChanged, &patch, &PatchModel::onSelectionChanged);
    ProjectBinding binding(
        open->db(),
        [&patch, &selection](ChangeRelays& relays) {
            // The cache is rebuilt before the selection is initialised. That step selects a
            // universe, and the patch model shows it from the cache straight away.
            PatchCache::instance().rebuild();
            selection.initialiseForProject();
            relays.follow<Fixture>([&patch](const auto& changes) { patch.onFixtureArrayChanged(changes); });
            relays.followArray(4, [&patch](const Archive::ArrayChangeSignal&) { patch.refreshColours(); });
            relays.follow<Space>([&patch](const auto& changes) { patch.onSpaceArrayChanged(changes); });
        },
        [&patch, &selection] {
            // The selection goes first, then the cache, then the universe shown. The checks at the
            // end hold this whole sequence to a single change of universe.
            selection.clearAll();
            PatchCache::instance().clear();
            patch.clearUniverse();
        });
    std::vector<Archive::ObjectId> universes;
    {
        Archive::EditContext edit(open->db());
        for (std::uint32_t port = 0; port < 2; ++port)
            universes.push_back(add(std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, port))));
        edit.commit();
    }
    binding.activate();
    // Opening selects the default universe (the first DMX port): it is shown.
    EXPECT_EQ(patch.universeId(), std::int32_t(universes[0]));
    EXPECT_EQ(patch.channelCount(), 512u);
    QSignalSpy aboutToChange(&patch, &PatchModel::universeAboutToChange);
    QSignalSpy changed(&patch, &PatchModel::universeChanged);
    // The bit vector is as long as the selection's capacity for universes, so the ids from the
    // archive can be used directly as bit positions.
    Pellin::Bitvector both(selection.capacity(VeskoSelectionManager::Universes));
    both.set(universes[0]);
    both.set(universes[1]);
    selection.selectUniverses(both, VeskoSelectionManager::ClearAndSelect);
    // Two selected universes give no single one to show, and the model reports -1 just as it does
    // for none.
    EXPECT_EQ(patch.universeId(), -1);
    Pellin::Bitvector second(both.size());
    second.set(universes[1]);
    selection.selectUniverses(second, VeskoSelectionManager::ClearAndSelect);
    EXPECT_EQ(patch.universeId(), std::int32_t(universes[1]));
    // The same universe again changes nothing.
    selection.selectUniverses(second, VeskoSelectionManager::ClearAndSelect);
    // Three selections but two changes: to -1 and then to the second universe. The repeated
    // selection sends neither of the two signals.
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(0).at(0).toInt(), -1);
    EXPECT_EQ(changed.at(1).at(0).toInt(), std::int32_t(universes[1]));
    EXPECT_EQ(aboutToChange.size(), 2);

    binding.deactivate();
    EXPECT_EQ(patch.universeId(), -1);
    EXPECT_EQ(patch.channelCount(), 0u);
    EXPECT_EQ(aboutToChange.size(), 3);
    // Clearing the selection and clearing the universe both happen on closing, yet listeners get
    // one change to -1 and not two.
    ASSERT_EQ(changed.size(), 3);
    EXPECT_EQ(changed.at(2).at(0).toInt(), -1);
}

// Checks the model's window and its choice of tag sets and spaces over one opening and closing of
// a project. It reads the choice from the view state stored in the archive.
TEST_F(ItemModels, TheCalendarTakesTheChosenSetsAndTodayAndForgetsItsWindow)
{
    AstronomicalEventCalculator calculator;
    ScheduleTagSetModel model(calculator);
    ProjectBinding binding(
        open->db(),
        [&model, &calculator](ChangeRelays& relays) {
            // The calculator is set up before the model loads, as the model was built on it and
            // takes astronomical times from it.
            configureAstronomicalCalculator(calculator, 0);
            model.reload();
            relays.followObject(0, 0, [&model](const Archive::ObjectChangeSignal& signal) {
                model.onProjectPropertiesChanged(signal);
            });
            relays.followObject(35, 12, [&model](const Archive::ObjectChangeSignal& signal) {
                model.onScheduleViewStateChanged(signal);
            });
            relays.followArray(52, [&model](const Archive::ArrayChangeSignal& signal) {
                model.onEventArrayChanged(Archive::ArrayChange<Scheduling::Event>(signal));
            });
        },
        [&model, &calculator] {
            calculator.clearLocation();
            calculator.clearTimeZoneRule();
            model.clear();
        });
    {
        Archive::EditContext edit(open->db());
        // The view state may or may not exist in a new project. The handle is empty when it
        // doesn't, and then an object is added under the fixed id by which the view state is
        // looked up.
        Archive::ObjectPtr<ScheduleViewState> state(Archive::getMod(35, ViewStateIds::ScheduleView, open->db()));
        if (state) {
            state->setTagSetVisible(3, true);
            state->setSpaceVisible(0, true);
        } else {
            auto added = std::make_shared<ScheduleViewState>();
            added->setTagSetVisible(3, true);
            added->setSpaceVisible(0, true);
            Archive::ObjectId id = ViewStateIds::ScheduleView;
            Archive::addObject(35, id, Archive::PointerBase(added), open->db());
        }
        edit.commit();
    }
    binding.activate();
    EXPECT_TRUE(model.hasValidWindow());
    // The window is one day, from midnight today to midnight tomorrow. Both ends are given in UTC
    // although the date is the local one.
    EXPECT_EQ(model.getWindow().first, QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(model.getWindow().second, QDateTime(QDate::currentDate().addDays(1), QTime(0, 0), Qt::UTC));
    // Checked before the bit is tested, as position 3 exists only in a vector of more than three
    // bits.
    ASSERT_GT(model.visibleTagSets().size(), 3u);
    EXPECT_TRUE(model.visibleTagSets().test(3));
    EXPECT_TRUE(model.visibleSpaces().test(0));

    QSignalSpy recalculated(&model, &Scheduling::AbstractModel::scheduleAboutToReset);
    // Setting the same sets, or showing a set that is shown already, must not start a
    // recalculation.
    model.setVisibleTagSets(model.visibleTagSets());
    model.setTagSetVisible(3, true);
    EXPECT_EQ(recalculated.size(), 0);
    model.setTagSetVisible(200, true);
    EXPECT_EQ(recalculated.size(), 1);
    // Showing set 200 makes the bit vector grow to hold that position: 200 + 1 = 201 bits.
    EXPECT_EQ(model.visibleTagSets().size(), 201u);

    binding.deactivate();
    EXPECT_FALSE(model.hasValidWindow());
    EXPECT_EQ(model.getOccurrenceCount(), 0u);
}

// The set and its tags reach the model as changes of two arrays from one commit. Whichever handler
// runs first meets objects the tree doesn't have yet, and in the end each tag may appear only
// once.
TEST_F(ItemModels, ASetCreatedWithItsTagsInOneCommitShowsThemAll)
{
    TagModel model;
    ProjectBinding binding(
        open->db(),
        [&model](ChangeRelays& relays) {
            model.reload();
            relays.follow<Tag>([&model](const auto& changes) { model.onTagArrayChanged(changes); });
            relays.follow<TagSet>([&model](const auto& changes) { model.onTagSetArrayChanged(changes); });
        },
        [&model] { model.clear(); });
    binding.activate();
    // The project may already have tag sets, so the new one is checked against this count.
    const int sets = model.rowCount();
    Archive::ObjectId setId = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(0);
        auto tagSet = std::make_shared<TagSet>();
        tagSet->setUserName(QStringLiteral("Zones"));
        setId = add(tagSet);
        for (const char* name : {"North", "South"}) {
            auto tag = std::make_shared<Tag>();
            tag->setUserName(QString::fromLatin1(name));
            // Adds the tag and enters it in the set's list. The set is itself still uncommitted at
            // this point.
            TarnelOperations::addTagToTagSet(tag, setId);
        }
        edit.commit();
    }
    ASSERT_EQ(model.rowCount(), sets + 1);
    const QModelIndex set = model.indexForTagSet(std::int32_t(setId));
    EXPECT_EQ(set.row(), sets); // appended, whatever its id
    // Exactly two: a tag inserted by both handlers would show up as a third row.
    ASSERT_EQ(model.rowCount(set), 2);
    EXPECT_EQ(model.index(0, 0, set).data(), QStringLiteral("North"));
    EXPECT_EQ(model.index(1, 0, set).data(), QStringLiteral("South"));
}

// Insertions are grouped per commit, and a commit that renames one supply and removes another
// leaves the table right.
TEST_F(ItemModels, PowerSuppliesJoinAndLeaveTheTableWithTheirCommits)
{
    KinetPowerSupplyModel model;
    ProjectBinding binding(
        open->db(),
        [&model](ChangeRelays& relays) {
            model.reload();
            // The table follows two arrays: the power supplies themselves and, through the second
            // relay, the universes.
            relays.followArray(21, [&model](const auto& signal) { model.onKinetPowerSupplyArrayChanged(signal); });
            relays.followArray(30, [&model](const auto& signal) { model.onUniverseArrayChanged(signal); });
        },
        [&model] { model.clear(); });
    binding.activate();
    EXPECT_EQ(model.rowCount(), 0);
    // Makes the object only. It gets into the archive and receives its id when add is called on
    // it.
    auto supply = [](const QString& name) {
        auto object = std::make_shared<KinetPowerSupply>();
        object->setUserName(name);
        object->setPortCount(2);
        return object;
    };
    std::vector<Archive::ObjectId> ids;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    {
        Archive::EditContext edit(0);
        ids.push_back(add(supply(QStringLiteral("Roof"))));
        ids.push_back(add(supply(QStringLiteral("Lobby"))));
        edit.commit();
    }
    // One insertion for the commit's supplies, in ascending id.
    EXPECT_EQ(inserted.size(), 1);
    ASSERT_EQ(model.rowCount(), 2);
    // The supplies are in the order of their ids, so Lobby, added second, is in row 1, and sorting
    // by name would have put it first.
    EXPECT_EQ(model.index(1, KinetPowerSupplyModel::NameColumn).data(), QStringLiteral("Lobby"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    {
        Archive::EditContext edit(0);
        Archive::editObject<KinetPowerSupply>(ids[1])->setUserName(QStringLiteral("Hall"));
        // The supply in row 0 goes in the same commit that renames the one in row 1. The renamed
        // supply is announced once and ends up in row 0.
        remove<KinetPowerSupply>(ids[0]);
        edit.commit();
    }
    EXPECT_EQ(changed.size(), 1);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, KinetPowerSupplyModel::NameColumn).data(), QStringLiteral("Hall"));
    binding.deactivate();
    EXPECT_EQ(model.rowCount(), 0);
}

// Patch entries are put into the cache by hand, which lets two fixtures overlap. The patch model
// shows the spans that are not covered by an earlier one, numbered without gaps.
TEST_F(ItemModels, APatchSpanHidesTheFixturesPatchedInsideIt)
{
    VeskoSelectionManager& selection = services.selectionManager();
    PatchModel patch(selection, PatchCache::instance());
    QObject::connect(&selection, &SelectionManager::selectionChanged, &patch, &PatchModel::onSelectionChanged);
    ProjectBinding binding(
        open->db(),
        [&patch, &selection](ChangeRelays& relays) {
            PatchCache::instance().rebuild();
            selection.initialiseForProject();
            relays.follow<Fixture>([&patch](const auto& changes) { patch.onFixtureArrayChanged(changes); });
            relays.followArray(4, [&patch](const Archive::ArrayChangeSignal&) { patch.refreshColours(); });
            relays.follow<Space>([&patch](const auto& changes) { patch.onSpaceArrayChanged(changes); });
        },
        [&patch, &selection] {
            selection.clearAll();
            PatchCache::instance().clear();
            patch.clearUniverse();
        });
    Archive::ObjectId universe = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        universe = add(std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Sacn, 4)));
        edit.commit();
    }
    binding.activate();
    std::vector<Archive::ObjectId> fixtures;
    {
        Archive::EditContext edit(0);
        for (int i = 0; i < 3; ++i) {
            auto fixture = std::make_shared<Fixture>();
            // The fixtures have no fixture model. Their spans come only from the entries written
            // to the cache below.
            fixture->setModelId(Archive::INVALID_OBJECT);
            fixtures.push_back(add(fixture));
        }
        edit.commit();
    }
    // Spans 1-8, 5-8 (inside the first) and 9-10.
    std::vector<PatchRecordContainer::Entry> entries;
    // Each pair is a start address and a width, so the last channel is start + width - 1: 5 and 4
    // end at channel 8, the same as 1 and 8.
    const std::pair<std::uint16_t, std::uint16_t> spans[] = {{1, 8}, {5, 4}, {9, 2}};
    for (std::size_t i = 0; i < 3; ++i) {
        PatchRecordContainer::Entry entry;
        entry.objectId = std::int32_t(fixtures[i]);
        entry.elementId = std::int32_t(i);
        entry.address = spans[i].first;
        entry.width = spans[i].second;
        entries.push_back(entry);
    }
    // This has to happen before showUniverse, which takes the spans from the cache.
    PatchCache::instance().setUniverseEntries(std::int32_t(universe), entries);
    QSignalSpy patched(&patch, &PatchModel::patchChanged);
    patch.showUniverse(std::int32_t(universe));
    EXPECT_EQ(patched.size(), 1);
    // The fixture at 5 to 8 lies wholly inside 1 to 8 and is left out. The one at 9 starts right
    // behind the first span and stays.
    ASSERT_EQ(patch.entries().size(), 2u);
    EXPECT_EQ(patch.entries()[0].fixtureId, std::int32_t(fixtures[0]));
    EXPECT_EQ(patch.entries()[1].fixtureId, std::int32_t(fixtures[2]));
    // The index counts the entries shown, not the fixtures patched. The third fixture gets 1, as
    // the hidden one uses up no number.
    EXPECT_EQ(patch.entries()[1].index, 1);
    ASSERT_NE(patch.entryAtChannel(6), nullptr);
    // Channel 6 belongs to two spans, and the answer is the one that is shown.
    EXPECT_EQ(patch.entryAtChannel(6)->index, 0);
    EXPECT_EQ(patch.entryAtChannel(10)->index, 1);
    // Channel 10 is the last of the span 9 to 10. Channel 11 is free and gives null, so callers
    // have to check the result.
    EXPECT_EQ(patch.entryAtChannel(11), nullptr);
    ASSERT_NE(patch.entryWithIndex(1), nullptr);
    EXPECT_EQ(patch.entryWithIndex(1)->startAddress, 9);
    EXPECT_EQ(patch.entryWithIndex(2), nullptr);
    Pellin::Bitvector indexes(4);
    // With no index set the result is the largest 32-bit value, which no real start address
    // reaches and which loses against any start when looking for the lowest.
    EXPECT_EQ(patch.lowestStart(indexes), 0xFFFFFFFFu);
    indexes.set(1);
    indexes.set(3);
    // Index 3 has no entry and is passed over, which leaves index 1 with its start at 9.
    EXPECT_EQ(patch.lowestStart(indexes), 9u);
    indexes.set(0);
    // Index 0 starts at 1, so the lowest start is now 1.
    EXPECT_EQ(patch.lowestStart(indexes), 1u);

    // A new name is only announced; a new element elsewhere changes nothing.
    {
        Archive::EditContext edit(0);
        Archive::editObject<Fixture>(fixtures[2])->setUserName(QStringLiteral("Cove"));
        edit.commit();
    }
    // One more patchChanged than before: the name is part of what the view draws, even though the
    // same two spans remain.
    EXPECT_EQ(patched.size(), 2);
    EXPECT_EQ(patch.entries().size(), 2u);

    // Closing with entries shown: about to change, the emptied patch, then no universe.
    std::vector<QString> order;
    QObject listener; // ends the connections with the test
    QObject::connect(&patch, &PatchModel::universeAboutToChange, &listener, [&order] { order.push_back(QStringLiteral("about")); });
    QObject::connect(&patch, &PatchModel::patchChanged, &listener, [&order] { order.push_back(QStringLiteral("patch")); });
    QObject::connect(&patch, &PatchModel::universeChanged, &listener, [&order](std::int32_t id) { order.push_back(QString::number(id)); });
    binding.deactivate();
    // The spy counts used elsewhere can't show an order, so the three signals write into one list.
    // Listeners hear of the end of the universe first, then find an empty patch, and get -1 last.
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("about"), QStringLiteral("patch"), QStringLiteral("-1")}));
    EXPECT_TRUE(patch.entries().empty());
}

// A row's text is put together from the names of the spaces at its two ends, so it has to change
// when a space is renamed, although the binding itself has not been edited.
TEST_F(ItemModels, ABindingsNameFollowsTheSpaceItMentionsWithoutAnAnnouncement)
{
    VeskoItemModels::InteractionBindings model(services.flavour());
    ProjectBinding binding(
        open->db(),
        [&model](ChangeRelays& relays) {
            model.reload();
            relays.followArray(53, [&model](const auto& signal) { model.onInteractionBindingArrayChanged(signal); });
            // Without this relay the text would keep the old name, as renaming a space doesn't
            // touch array 53.
            relays.followArray(45, [&model](const Archive::ArrayChangeSignal&) { model.refreshTexts(); });
            relays.followArray(46, [&model](const Archive::ArrayChangeSignal&) { model.refreshTexts(); });
        },
        [&model] { model.clear(); });
    Archive::ObjectId space = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        auto hall = std::make_shared<Space>();
        hall->setUserName(QStringLiteral("Hall"));
        space = add(hall);
        // Inside this block the name binding means the new object and hides the ProjectBinding
        // outside it.
        auto binding = std::make_shared<InteractionBinding>();
        // The key consists of a property, the array of the object and its id. Source and sink name
        // different properties of the same space, so the space appears twice in the text.
        binding->setSource(InteractionPropertyKey(InteractionProperties::ActiveScene, Space::_getArrayId(), space));
        binding->setSink(InteractionPropertyKey(InteractionProperties::IntensityMaster, Space::_getArrayId(), space));
        add(binding);
        edit.commit();
    }
    binding.activate();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0).data(), QStringLiteral("Active Scene in Hall - Intensity Master in Hall"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    {
        Archive::EditContext edit(0);
        Archive::editObject<Space>(space)->setUserName(QStringLiteral("Foyer"));
        edit.commit();
    }
    EXPECT_EQ(model.index(0).data(), QStringLiteral("Active Scene in Foyer - Intensity Master in Foyer"));
    // The texts are renewed silently: a view that asks again gets the new name, but no dataChanged
    // tells it to ask.
    EXPECT_EQ(changed.size(), 0);
}

TEST_F(ItemModels, BindingRowsAreNamedByTheirInputAndTheirTarget)
{
    // Two inputs of the one controller, each driving another property of the
    // one space: a row that named only the controller and the space would
    // read the same for both.
    VeskoItemModels::InteractionBindings model(services.flavour());
    ProjectBinding binding(
        open->db(),
        [&model](ChangeRelays& relays) {
            model.reload();
            relays.followArray(53, [&model](const auto& signal) { model.onInteractionBindingArrayChanged(signal); });
        },
        [&model] { model.clear(); });
    namespace P = InteractionProperties;
    {
        Archive::EditContext edit(open->db());
        auto toggle = std::make_shared<InteractionBinding>();
        // The last number of the key picks the input of the controller. It corresponds to the
        // argument of gpio.inputLabel in the expected texts.
        toggle->setSource(InteractionPropertyKey(P::DigitalInput, P::ControllerArray, 0, 0));
        toggle->setSink(InteractionPropertyKey(P::ActiveScene, Space::_getArrayId(), 0));
        add(toggle);
        auto level = std::make_shared<InteractionBinding>();
        level->setSource(InteractionPropertyKey(P::AnalogInput, P::ControllerArray, 0, 1));
        level->setSink(InteractionPropertyKey(P::IntensityMaster, Space::_getArrayId(), 0));
        add(level);
        edit.commit();
    }
    binding.activate();
    ASSERT_EQ(model.rowCount(), 2);
    const QString product = VeskoIdentity::controllerName;
    const GpioProperties& gpio = *services.flavour().gpio;
    // Taken from the same helper for space names instead of being written out, so the test does
    // not depend on how space 0 is called.
    const QString space = TextUtils::spaceName(0);
    QStringList rows{model.index(0).data().toString(), model.index(1).data().toString()};
    // Both lists are sorted before they are compared, because the order of the rows is not what
    // this test is about.
    rows.sort();
    QStringList expected{product + QLatin1Char(' ') + gpio.inputLabel(0) + QStringLiteral(" - Active Scene in ") + space,
                         product + QLatin1Char(' ') + gpio.inputLabel(1) + QStringLiteral(" - Intensity Master in ") +
                             space};
    expected.sort();
    EXPECT_EQ(rows, expected);
    EXPECT_NE(rows[0], rows[1]);

    // A third, added by an edit, is named as it comes.
    {
        Archive::EditContext edit(0);
        auto schedule = std::make_shared<InteractionBinding>();
        schedule->setSource(InteractionPropertyKey(P::DigitalInput, P::ControllerArray, 0, 1));
        // The target is the controller and not a space, and the text expected below ends after the
        // property, without naming a place.
        schedule->setSink(InteractionPropertyKey(P::SuppressSchedule, P::ControllerArray, 0, 0));
        add(schedule);
        edit.commit();
    }
    ASSERT_EQ(model.rowCount(), 3);
    QStringList all;
    for (int row = 0; row < model.rowCount(); ++row)
        all << model.index(row).data().toString();
    // The position of the new row is left open. On a failure the message lists the texts that were
    // found.
    EXPECT_TRUE(all.contains(product + QLatin1Char(' ') + gpio.inputLabel(1) + QStringLiteral(" - Suppress Schedule")))
        << all.join(QLatin1Char('|')).toStdString();
}

// Starts from an empty project and goes through creating a set, editing it and adding a second
// one, counting the announcements after each commit.
TEST_F(ItemModels, TheOpeningTimesWeekFollowsTheBuiltSetAndItsLocaleWeekStart)
{
    OpeningTimesModel model;
    // Set explicitly, so the expected dates don't depend on the locale of the machine.
    model.setFirstDayOfWeek(Qt::Monday);
    ProjectBinding binding(
        open->db(),
        [&model](ChangeRelays& relays) {
            model.reload();
            relays.follow<TagSet>([&model](const auto& changes) { model.onTagSetArrayChanged(changes); });
        },
        [&model] { model.clear(); });
    binding.activate();
    EXPECT_TRUE(model.items().isEmpty());
    QSignalSpy items(&model, &OpeningTimesModel::itemsChanged);
    std::uint32_t setId = 0;
    {
        Archive::EditContext edit(0);
        setId = *VeskoOperations::createTagSet(TagSet::OpeningTimes, {});
        edit.commit();
    }
    EXPECT_EQ(items.size(), 1);
    // Five periods, the first of them on Monday. The test takes their ids from the set, as it
    // doesn't choose them itself.
    ASSERT_EQ(model.items().size(), 5); // the builder's working week
    const auto& periods = dynamic_cast<const OpeningTimesTagSet&>(*Archive::findObject<TagSet>(setId)).getOpenPeriods();
    const std::uint32_t monday = periods.at(0).eventId;
    // 1 January of year 1 is a Monday, so with a Monday week start the Monday period needs no
    // shift.
    EXPECT_EQ(model.findItem(monday)->start, QDateTime(QDate(1, 1, 1), QTime(9, 0), Qt::UTC));

    // A name alone rebuilds nothing; a moved period rebuilds once.
    {
        Archive::EditContext edit(0);
        Archive::editObject<TagSet>(setId)->setUserName(QStringLiteral("Shop"));
        edit.commit();
    }
    EXPECT_EQ(items.size(), 1);
    {
        Archive::EditContext edit(0);
        // Moves the start to Sunday, day 0, at 20:00. The length of 8 hours from 9:00 to 17:00 is
        // kept, so the end moves along to Monday 04:00.
        ASSERT_TRUE(VeskoOperations::moveOpenPeriod(monday, 0, QTime(20, 0), setId));
        edit.commit();
    }
    EXPECT_EQ(items.size(), 2);
    // Sunday 20:00 to Monday 04:00 with a Monday week start: the Sunday before it.
    EXPECT_EQ(model.findItem(monday)->start, QDateTime(QDate(1, 1, 7).addDays(-7), QTime(20, 0), Qt::UTC));
    EXPECT_EQ(model.findItem(monday)->durationSeconds, 8 * 3600);
    // Changing the first day of the week and then moving the end of the period add one
    // announcement between them, not two.
    model.setFirstDayOfWeek(Qt::Sunday);
    {
        Archive::EditContext edit(0);
        ASSERT_TRUE(VeskoOperations::setOpenPeriodEnd(monday, 1, QTime(5, 0), setId));
        edit.commit();
    }
    EXPECT_EQ(items.size(), 3);
    // Sunday is now the first day of the week. The period from Sunday evening to Monday morning no
    // longer crosses the border between weeks, and its start is 7 January itself.
    EXPECT_EQ(model.findItem(monday)->start, QDateTime(QDate(1, 1, 7), QTime(20, 0), Qt::UTC));

    // A second opening-times set becomes the held one.
    std::uint32_t second = 0;
    {
        Archive::EditContext edit(0);
        second = *VeskoOperations::createTagSet(TagSet::OpeningTimes, {});
        edit.commit();
    }
    EXPECT_EQ(items.size(), 4);
    // The model holds one set at a time. When the second is created it replaces the first, whose
    // periods can't be found any more.
    EXPECT_EQ(model.tagSetId(), std::int64_t(second));
    EXPECT_FALSE(model.findItem(monday).has_value());
    binding.deactivate();
}

// Adds a calendar model with a fixed date to the project fixture. The binding is built but not
// activated, so a test can first put its objects into the project and then activate.
class CalendarModel : public ItemModels
{
protected:
    void SetUp() override
    {
        ItemModels::SetUp();
        model = std::make_unique<ScheduleTagSetModel>(calculator);
        // With a fixed date the window and the weekday are the same on every run. 10 June 2026 is
        // a Wednesday, which the test below relies on.
        model->setToday([] { return QDate(2026, 6, 10); });
        binding = std::make_unique<ProjectBinding>(
            open->db(),
            [this](ChangeRelays& relays) {
                configureAstronomicalCalculator(calculator, 0);
                model->reload();
                relays.followObject(35, 12, [this](const Archive::ObjectChangeSignal& signal) {
                    model->onScheduleViewStateChanged(signal);
                });
                relays.followArray(52, [this](const Archive::ArrayChangeSignal& signal) {
                    model->onEventArrayChanged(Archive::ArrayChange<Scheduling::Event>(signal));
                });
            },
            [this] { model->clear(); });
    }
    // The binding's callbacks use the model, and the model uses the project. They are therefore
    // taken down in that order, before the base class closes the project.
    void TearDown() override
    {
        binding.reset();
        model.reset();
        ItemModels::TearDown();
    }
    // An event of the target from 12:00 for an hour on the model's day.
    std::uint32_t event(std::uint32_t array, std::uint32_t target)
    {
        // The event is created directly in the project, so this helper has to be called inside
        // commitEdit. The tests put tags (47) and scenes (48) in the array argument.
        auto made = VeskoOperations::createSchedulingEvent();
        made->setDataObjectArray(array);
        made->setDataObjectId(target);
        Scheduling::Extent extent;
        extent.setStartDate(QDate(2026, 6, 10));
        extent.setStartTime(QTime(12, 0));
        extent.setDuration(3600);
        made->setFirstExtent(extent);
        return std::uint32_t(made->getObjectId());
    }
    // Gives the first occurrence of the event in the window, or null when there is none. The
    // pointer leads into the model's own data, so tests ask again after each change and don't keep
    // it.
    const Scheduling::EventInstance* occurrence(std::uint32_t eventId) const
    {
        const auto found = model->getOccurrencesOf(eventId);
        return found.empty() ? nullptr : *found.begin();
    }
    // The work runs inside one EditContext, so the edits it makes reach the model together with a
    // single commit. If it throws, the commit isn't reached.
    void commitEdit(const std::function<void()>& work)
    {
        Archive::EditContext edit(0);
        work();
        edit.commit();
    }

    // Declared before the model, which was built with a reference to it and has to be destroyed
    // first.
    AstronomicalEventCalculator calculator;
    std::unique_ptr<ScheduleTagSetModel> model;
    std::unique_ptr<ProjectBinding> binding;
};

// An event shows only if its target takes part: a tag through its set, which must be chosen and
// enabled, and a scene through its space, which must be visible. Whether it may be edited is
// decided separately.
TEST_F(CalendarModel, OnlyTheChosenEnabledSetsAndVisibleSpacesTakePart)
{
    std::uint32_t custom = 0, openingTimes = 0, sceneId = 0;
    std::uint32_t tagEvent = 0, defaultEvent = 0, sceneEvent = 0;
    commitEdit([&] {
        custom = *VeskoOperations::createTagSet(TagSet::Custom, {});
        openingTimes = *VeskoOperations::createTagSet(TagSet::OpeningTimes, {});
        auto scene = std::make_shared<Scene>();
        SpaceLocation location;
        // The scene is placed in space 0, so the visibility of that space decides whether its
        // event shows.
        location.spaceId = 0;
        scene->setLocation(location);
        sceneId = add(scene);
    });
    const auto set = Archive::findObject<TagSet>(custom);
    commitEdit([&] {
        // The tag at position 0 is the set's default tag, and the one at position 1 is an ordinary
        // one. Both get an event, as the set can hide its default tag on the schedule.
        tagEvent = event(47, set->getTagId(1));
        defaultEvent = event(47, set->getTagId(0));
        sceneEvent = event(48, sceneId);
        auto edited = Archive::editObject<TagSet>(custom);
        edited->setDefaultTagVisibleOnSchedule(false);
        edited->setEditableByCalendar(true);
    });
    binding->activate();
    EXPECT_EQ(model->getWindow().first, QDateTime(QDate(2026, 6, 10), QTime(0, 0), Qt::UTC));
    // Nothing chosen yet: only events of other targets would show.
    EXPECT_EQ(occurrence(tagEvent), nullptr);
    EXPECT_EQ(occurrence(sceneEvent), nullptr);

    QSignalSpy reset(model.get(), &Scheduling::AbstractModel::scheduleAboutToReset);
    model->setTagSetVisible(custom, true);
    model->setTagSetVisible(openingTimes, true);
    model->setSpaceVisible(0, true);
    // One recalculation for each of the three choices.
    EXPECT_EQ(reset.size(), 3);
    ASSERT_NE(occurrence(tagEvent), nullptr);
    // Follows from setEditableByCalendar(true) on the set. Further down the same event loses this
    // when the set withdraws it.
    EXPECT_TRUE(occurrence(tagEvent)->editable);
    EXPECT_EQ(occurrence(defaultEvent), nullptr); // the set hides its default tag
    ASSERT_NE(occurrence(sceneEvent), nullptr);
    EXPECT_TRUE(occurrence(sceneEvent)->editable);
    // The opening-times set's own events (Wednesday's period) are not edited in the calendar.
    std::uint32_t owned = 0;
    // The ids of the set's own events aren't known here, so the search takes what is neither a
    // default tag's entry nor one of the test's two visible events.
    for (const auto& entry : model->getOccurrences())
        if (!isDefaultTagEventId(entry.eventId) && entry.eventId != tagEvent && entry.eventId != sceneEvent)
            owned = entry.eventId;
    // Zero means the search found nothing. The check below would then be made on an occurrence
    // that doesn't exist.
    ASSERT_NE(owned, 0u);
    EXPECT_FALSE(occurrence(owned)->editable);

    // Equal sets recalculate nothing.
    model->setVisibleTagSets(model->visibleTagSets());
    model->setSpaceVisible(0, true);
    EXPECT_EQ(reset.size(), 3);

    // Changes of events, sets and scene reach the model once per commit.
    QSignalSpy changed(model.get(), &Scheduling::AbstractModel::scheduleChanged);
    commitEdit([&] {
        Archive::editObject<TagSet>(custom)->setDefaultTagVisibleOnSchedule(true);
        Archive::editObject<TagSet>(custom)->setEditableByCalendar(false);
        Archive::editObject<Vesko::SchedulingEvent>(tagEvent)->getFirstExtent().setStartTime(QTime(13, 0));
        Archive::editObject<Vesko::SchedulingEvent>(defaultEvent)->getFirstExtent().setStartTime(QTime(14, 0));
    });
    // Four edits of a tag set and two events in one commit give one signal. A signal per edited
    // object would make the calendar redraw several times for one user action.
    EXPECT_EQ(changed.size(), 1);
    ASSERT_NE(occurrence(defaultEvent), nullptr);
    EXPECT_FALSE(occurrence(defaultEvent)->editable); // the set no longer allows it
    // A disabled set takes no part even though it is still among the chosen ones. Hiding the space
    // then removes the scene's event, so none of the three is left.
    commitEdit([&] { Archive::editObject<TagSet>(custom)->setEnabled(false); });
    model->setSpaceVisible(0, false);
    EXPECT_EQ(occurrence(tagEvent), nullptr);
    EXPECT_EQ(occurrence(defaultEvent), nullptr);
    EXPECT_EQ(occurrence(sceneEvent), nullptr);
    binding->deactivate();
}

} // namespace ItemModelsTestFile
