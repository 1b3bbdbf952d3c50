// Stations edited on a project activated by the real engine: the station
// painter with the real mode machine, plan scene, station model library and
// undo stack; the engine's station and device name property models following
// the real selection; the touch station model over real stations. The
// keyboard modifiers held "now" come through the painter's seam, as offscreen
// platforms report none; the node table's record of a panel comes through
// the station model's lookup seam, and the node controller's own signals
// announce its changes.

#include "application/fixture_commands_project.h"
#include "application/scripted_drag.h"
#include "appengine/services/modes/station_painter_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "commands/create_station_command.h"
#include "model/core/remote_device.h"
#include "model/stations/station.h"
#include "model/stations/touch_station.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "operations/remote_device_operations.h"
#include "operations/station_operations.h"
#include "plan/station_model_key_mime_data.h"
#include "plan/station_painter.h"
#include "plan/vesko_plan_scene.h"
#include "plan/vesko_plan_station_item.h"
#include "property_models/device_name_property_model.h"
#include "property_models/station_property_model.h"
#include "property_models/touch_station_property_model.h"
#include "style/keyboard_modifiers.h"
#include "touch/station_model_library.h"

#include <QAction>
#include <QDrag>
#include <QHostAddress>
#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace StationEditingTestFile {

// The library knows this key, so station() makes a touch station of it; the painter titles it
// Touch 5.
const QUuid Touch5(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));
// A touch model of another class than the panel: with one of these selected, the pairing setting
// is hidden.
const QUuid TouchApp(QStringLiteral("{F841592A-8796-40E8-9B11-23E4B75294DA}"));
// Numbers of the selection manager's arrays for stations and, below, remote devices. Selecting a
// station can bring its device into the second array, so some tests check both.
constexpr std::uint32_t StationArray = 50;
constexpr std::uint32_t DeviceArray = 20;

// Stations come into a test in two ways: station() writes one directly, without an undo step,
// while stationWithDevice() runs the real command and leaves a step on the stack. Tests that count
// steps therefore take the count just before the action they check.
class StationEditing : public AppTest::FixtureCommandsProject
{
protected:
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        // Without the engine that the base setup provides, the lines below would dereference a
        // null pointer.
        if (HasFatalFailure())
            return;
        // A fixed rectangle, large enough for all the plan positions used below, such as 700, 100.
        engine->planScene().setSceneRect(0, 0, 3000, 2000);
        creation.models = &engine->stationModelLibrary();
        creation.messages = &messages;
        // Handed over only after both pointers are filled in. They point to the engine's library
        // and to the fixture's message recorder.
        painter().setCreationContext(creation);
    }
    void TearDown() override
    {
        // A test's lookup captures its local variables by reference, and those are gone by now. It
        // is removed while the engine, and with it the model, still exists.
        stationModel().setNodeLookup({});
        FixtureCommandsProject::TearDown();
    }
    StationPainter& painter() { return engine->stationPainter(); }
    StationPropertyModel& stationModel() { return engine->stationPropertyModel(); }
    DeviceNamePropertyModel& names() { return engine->deviceNamePropertyModel(); }
    VeskoSelectionManager& selection() { return engine->services().selectionManager(); }
    QUndoStack* stack() { return engine->services().undoFramework().baseStack(); }
    // The state machine changes state when its queued events are delivered, so painting() and the
    // painter's state texts are read after this call.
    void flush() { flushStateMachineEvents(&engine->services().stateMachine()); }
    bool painting() { return engine->services().stateMachine().stationPainterState()->active(); }

    // A station placed directly, as a saved project holds it; a model of no
    // touch class makes a plain station.
    std::uint32_t station(std::uint32_t spaceId, QPointF at, const QUuid& model = Touch5, const QString& name = {})
    {
        // The lookup decides the kind of station: a key the library knows gives that model, while
        // an unknown one, such as a null key, leaves the model with just a name and so yields a
        // plain station.
        std::uint32_t id = 0;
        edit([&] {
            TarnelOperations::StationSpec spec;
            if (const StationModel* found = engine->stationModelLibrary().findModel(model))
                spec.model = *found;
            else
                spec.model.name = QStringLiteral("Button panel");
            // The counter is raised first, so the stations made here are numbered 1, 2, 3 and so
            // on within a test.
            spec.userNumber = ++numbers;
            spec.userName = name;
            spec.location = SpaceLocation{spaceId, at};
            id = TarnelOperations::createStation(spec);
        });
        return id;
    }
    // A station with its remote device, as the painter's command makes it.
    std::uint32_t stationWithDevice(std::uint32_t spaceId, QPointF at, std::uint32_t* device = nullptr)
    {
        auto command = std::make_unique<CreateStationCommand>(Touch5, SpaceLocation{spaceId, at},
                                                              engine->services().commandServices(), creation);
        // The raw pointer is taken before the push because the undo framework takes the command
        // over. It is read right afterwards, while the command is on the stack.
        CreateStationCommand* creating = command.get();
        EXPECT_TRUE(engine->services().undoFramework().push(command));
        // The device id is optional; callers that need only the station pass nothing.
        if (device)
            *device = creating->remoteDeviceId();
        return creating->stationId();
    }
    std::uint32_t remoteDevice(const QString& name)
    {
        std::uint32_t id = 0;
        edit([&] {
            TarnelOperations::RemoteDeviceInfo info;
            info.hardwareType = 104;
            // The number is narrowed to eight bits, so it would repeat after 255 devices in one
            // test.
            info.number = std::uint8_t(++deviceNumbers);
            id = TarnelOperations::createRemoteDevice(info);
            // An unnamed device is not touched again and keeps the name it was created with.
            if (!name.isEmpty())
                Archive::editObject<RemoteDevice>(id)->setName(name);
        });
        return id;
    }
    // Ids must be below the given size, 100 unless a test asks for more.
    static Pellin::Bitvector set(std::initializer_list<std::uint32_t> ids, std::size_t size = 100)
    {
        Pellin::Bitvector bits(size);
        for (std::uint32_t id : ids)
            bits.set(id);
        return bits;
    }
    void selectStations(std::initializer_list<std::uint32_t> ids)
    {
        // Replaces the previous selection, so calling it again with the same station also undoes
        // extra selections made in between.
        selection().selectStations(set(ids), SelectionManager::ClearAndSelect);
    }
    // Counts by walking the archive, touch stations included, and so shows whether a placement
    // really created something.
    std::size_t stationCount() const
    {
        std::size_t count = 0;
        auto it = Archive::ObjectIterator<Station>::begin();
        while (it.next())
            ++count;
        return count;
    }
    // Lets tests compare the whole flag set at once. In the expectations below, 3 goes with a
    // position that can be edited, 2 with one that cannot, and 1 with a setting that is hidden.
    static AbstractPropertyModel::Flags flagsOf(unsigned value) { return AbstractPropertyModel::Flags(int(value)); }

    StationCreationContext creation;
    // The modifiers that the painter is told are held down at this moment, separate from those
    // passed along with a placement or drop.
    Qt::KeyboardModifiers held = Qt::NoModifier;
    // The function reads held at each query, so a test only has to assign the member. Declared
    // after held, it is destroyed before it.
    KeyboardModifiers::Scope modifiers{[this] { return held; }};
    // Counts only the stations made by station(); the creation command picks its own number.
    std::uint32_t numbers = 0;
    std::uint32_t deviceNumbers = 0;
};

// ---- the station painter

TEST_F(StationEditing, TheSameModelTwiceAnnouncesAndActivatesOnce)
{
    QSignalSpy changed(&painter(), &StationPainter::stationModelKeyChanged);
    // Counts real entries into the state, so a needless restart of the mode would show even if the
    // mode is active at the end.
    QSignalSpy entered(engine->services().stateMachine().stationPainterState(), &QAbstractState::entered);
    painter().setStationModelKey(Touch5);
    painter().setStationModelKey(Touch5);
    // Both calls come before the events are delivered; the repeated key must cause neither a
    // second signal nor a second activation.
    flush();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_TRUE(painting());
    EXPECT_EQ(painter().stateText().titleText(), QStringLiteral("Adding Touch 5"));
    ASSERT_NE(painter().preview(), nullptr);
    EXPECT_EQ(painter().preview()->scene(), &engine->planScene()) << "the model's preview is on the plan";
    // A null key is how painting ends. The preview object survives this and merely leaves the
    // plan, hence the null scene below.
    painter().setStationModelKey(QUuid());
    flush();
    EXPECT_FALSE(painting());
    EXPECT_EQ(painter().preview()->scene(), nullptr);
}

TEST_F(StationEditing, AnUnknownModelTitlesDevicesAndShowsNoPreview)
{
    // The key is unknown to the library, yet the mode starts all the same: the title falls back to
    // a general one and there is nothing to preview.
    painter().setStationModelKey(QUuid::createUuid());
    flush();
    EXPECT_TRUE(painting());
    EXPECT_EQ(painter().stateText().titleText(), QStringLiteral("Adding devices"));
    EXPECT_EQ(painter().preview()->scene(), nullptr);
    painter().setStationModelKey(QUuid());
    flush();
}

TEST_F(StationEditing, TheDragDataAnswersOnlyTheStationTypeFormat)
{
    const StationModelKeyMimeData data(Touch5);
    EXPECT_TRUE(data.hasFormat(QStringLiteral("application/x-com-lumericontrols-morvath-stationtype")));
    // Near misses of the format: another type, plain text, a trailing space, capitals and an empty
    // name. The match has to be exact and case-sensitive.
    for (const char* other : {"application/x-com-lumericontrols-morvath-scenetype", "text/plain",
                              "application/x-com-lumericontrols-morvath-stationtype ",
                              "APPLICATION/X-COM-LUMERICONTROLS-MORVATH-STATIONTYPE", ""})
        EXPECT_FALSE(data.hasFormat(QString::fromLatin1(other))) << other;
    EXPECT_EQ(data.key(), Touch5);
}

TEST_F(StationEditing, AQuickDragKeepsTheModeWithTheDragTipAndALongOneEndsIt)
{
    QObject source;
    // The same drag runs twice and differs only in what the script reports: first a quick one,
    // then a long one.
    for (const bool longDrag : {false, true}) {
        SCOPED_TRACE(longDrag);
        QUuid dragged;
        QString tip;
        // Takes the place of the platform's drag loop while it is in scope. Its result tells the
        // painter whether the drag was a long one.
        const AppTest::ScriptedDrag scripted([&](QDrag& running, Qt::DropActions) {
            // Data and tip are copied out while the drag runs, since both belong to the running
            // drag; the checks follow once it has ended.
            const auto* data = StationModelKeyMimeData::fromDrop(running.mimeData());
            dragged = data ? data->key() : QUuid();
            tip = painter().stateText().tipText();
            return longDrag;
        });
        painter().startDrag(Touch5, &source);
        flush();
        EXPECT_EQ(dragged, Touch5);
        EXPECT_EQ(tip, QStringLiteral("Drop on the canvas to create a device. Press Escape to cancel."));
        // After a quick drag the mode stays on, so the user can still click to place the station;
        // after a long one it is over.
        EXPECT_EQ(painting(), !longDrag);
        EXPECT_FALSE(painter().isDragMode());
        // The quick drag leaves the mode on, so it is ended here and the next round starts from
        // the same state.
        painter().setStationModelKey(QUuid());
        flush();
    }
}

TEST_F(StationEditing, ASinglePlacementOfATouchPanelOpensTheHelperAndControlCreatesDirectly)
{
    std::vector<std::pair<QUuid, SpaceLocation>> configured;
    // Replaces the helper with a recorder, so the test sees what would be handed over without any
    // station being created.
    painter().setConfigureNewStation(
        [&](const QUuid& key, const SpaceLocation& location) { configured.emplace_back(key, location); });
    const std::size_t before = stationCount();

    painter().chooseStationModel(Touch5);
    flush();
    // Choosing a model arms a single placement; this must hold before the click, since the helper
    // is opened only for that case.
    ASSERT_TRUE(painter().isSingleShot());
    painter().place(QPointF(300, 200), Qt::ShiftModifier);
    flush();
    ASSERT_EQ(configured.size(), 1u) << "the helper creates the station";
    EXPECT_EQ(configured[0].first, Touch5);
    EXPECT_EQ(configured[0].second.spaceId, hall);
    // The helper path changes nothing by itself: no station and no undo step, just the one call
    // with the model and its location.
    EXPECT_EQ(stationCount(), before);
    EXPECT_EQ(stack()->count(), 0);

    // Control comes from the seam and not from the placement's own modifiers, which are Shift in
    // both halves of the test. It is set before the model is chosen.
    held = Qt::ControlModifier;
    painter().chooseStationModel(Touch5);
    flush();
    painter().place(QPointF(320, 200), Qt::ShiftModifier);
    // A second click works without choosing the model again, so with Control held the mode
    // survives a placement. Each click is an undo step of its own.
    painter().place(QPointF(340, 200), Qt::ShiftModifier);
    EXPECT_EQ(configured.size(), 1u);
    EXPECT_EQ(stationCount(), before + 2);
    EXPECT_EQ(stack()->count(), 2);
    EXPECT_EQ(stack()->undoText(), QStringLiteral("Create Device"));
    // Takes the station count minus one as the newest id, which relies on ids running from 0
    // without gaps: with two stations the newest is 1.
    EXPECT_NE(engine->planScene().stationItem(int(stationCount() - 1)), nullptr);
    painter().setStationModelKey(QUuid());
    held = Qt::NoModifier;
    flush();
    // The recorder refers to a local vector, so it has to be removed before the test returns.
    painter().setConfigureNewStation({});
}

// Both ways of placing a touch device check the project's room first: the
// direct creation with Control held as much as the helper's.
TEST_F(StationEditing, BothPlacementsOfATouchDeviceStopAtTheTouchDeviceLimit)
{
    // Written directly, so the limit is reached without triggering it. The stations stand in the
    // room while the click below lands in the hall, so the limit covers the whole project and not
    // one space.
    for (int i = 0; i < 32; ++i)
        station(room, QPointF(10 + i, 10));
    int helperRuns = 0;
    painter().setConfigureNewStation([&](const QUuid&, const SpaceLocation&) { ++helperRuns; });
    const std::size_t before = stationCount();
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier),
                                                  Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        SCOPED_TRACE(int(modifiers));
        held = modifiers;
        painter().chooseStationModel(Touch5);
        flush();
        // Collects only what is shown during this one placement, so each round must produce its
        // own message.
        const std::vector<Message> shown = shownBy([&] { painter().place(QPointF(300, 200), Qt::ShiftModifier); });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, QStringLiteral("Maximum number of touch devices reached."));
        // Still 0 in the round without Control, so the limit is checked before the helper opens
        // and not after the user has filled it in.
        EXPECT_EQ(helperRuns, 0);
        EXPECT_EQ(stationCount(), before);
        painter().setStationModelKey(QUuid());
        flush();
    }
    held = Qt::NoModifier;
    painter().setConfigureNewStation({});
}

TEST_F(StationEditing, AStationDraggedOnThePlanMovesAndWithAltIsCopied)
{
    const std::uint32_t moved = station(hall, QPointF(40, 40));
    const std::size_t before = stationCount();
    painter().startMoving(moved, QPointF(140, 90), Qt::ShiftModifier);
    flush();
    EXPECT_EQ(painter().movingStation(), int(moved));
    painter().drop(QPointF(700, 100), Qt::ShiftModifier);
    flush();
    // The drop position alone determines the target space: 700, 100 on the plan lies in the room,
    // so the station changes space as well as position.
    EXPECT_EQ(Archive::findObject<Station>(moved)->getSpaceLocation().spaceId, room);
    EXPECT_EQ(stack()->undoText(), QStringLiteral("Move Device"));
    painter().startMoving(moved, QPointF(700, 100), Qt::ShiftModifier);
    flush();
    // Alt is given at the drop, not at the start of the move, and turns the same gesture into a
    // copy. The count rises by one.
    painter().drop(QPointF(200, 100), Qt::ShiftModifier | Qt::AltModifier);
    flush();
    EXPECT_EQ(stationCount(), before + 1);
    // The value -1 means that no station is being moved; a finished copy must reset it just as a
    // finished move does.
    EXPECT_EQ(painter().movingStation(), -1);
    // A station gone before its move starts ends the move at once.
    painter().startMoving(999, QPointF(200, 100), Qt::ShiftModifier);
    EXPECT_EQ(painter().movingStation(), -1);
    flush();
}

// ---- the station property model

TEST_F(StationEditing, NothingSelectedLeavesEverythingInvalidAndBothActionsDisabled)
{
    selection().clearSelection(StationArray);
    StationPropertyModel& model = stationModel();
    EXPECT_EQ(model.value(StationPropertyModel::Count).toUInt(), 0u);
    // All the single-value properties, leaving out the count, which reads 0, and the layout size,
    // which is checked next.
    for (unsigned id : {1u, 2u, 3u, 4u, 6u, 7u, 8u})
        EXPECT_FALSE(model.value(id).isValid()) << id;
    // The layout size does not depend on a selection, so it has a value even now.
    EXPECT_TRUE(model.value(StationPropertyModel::LayoutSize).isValid());
    EXPECT_FALSE(model.action(StationPropertyModel::EditInterfaceAction)->isEnabled());
    EXPECT_FALSE(model.action(StationPropertyModel::PreviewInterfaceAction)->isEnabled());
    EXPECT_EQ(model.flags(StationPropertyModel::AllowMobilePairing), flagsOf(1));
    EXPECT_EQ(model.flags(StationPropertyModel::Orientation), flagsOf(2));
    // Ids 1 and 5 are absent from the list.
    EXPECT_EQ(model.propertyIds(), (std::vector<unsigned>{0, 2, 3, 4, 6, 7, 8}));
}

TEST_F(StationEditing, OneStationInASpaceIsEditableAndTwoInDifferentSpacesAreNot)
{
    // With their devices, as the painter makes them: the actions show.
    const std::uint32_t first = stationWithDevice(hall, QPointF(120, 80));
    const std::uint32_t second = stationWithDevice(room, QPointF(30, 40));
    StationPropertyModel& model = stationModel();
    selectStations({first});
    EXPECT_EQ(model.value(StationPropertyModel::Count).toUInt(), 1u);
    EXPECT_EQ(model.value(StationPropertyModel::Space).toUInt(), hall);
    EXPECT_EQ(model.value(StationPropertyModel::X).toDouble(), 120.0);
    EXPECT_EQ(model.value(StationPropertyModel::Y).toDouble(), 80.0);
    EXPECT_EQ(model.flags(StationPropertyModel::X), flagsOf(3));
    EXPECT_EQ(model.flags(StationPropertyModel::Y), flagsOf(3));
    EXPECT_EQ(model.flags(StationPropertyModel::AllowMobilePairing), flagsOf(3));
    EXPECT_TRUE(model.action(StationPropertyModel::EditInterfaceAction)->isEnabled());
    EXPECT_TRUE(model.action(StationPropertyModel::PreviewInterfaceAction)->isEnabled());
    EXPECT_EQ(model.action(StationPropertyModel::EditInterfaceAction)->text(), QStringLiteral("Edit interface..."));
    EXPECT_EQ(model.action(StationPropertyModel::PreviewInterfaceAction)->text(), QStringLiteral("Preview interface"));

    // Attached after the first selection, so it sees only the changes caused by going from one
    // station to two.
    QSignalSpy flagged(&model, &AbstractPropertyModel::flagsChanged);
    selectStations({first, second});
    EXPECT_FALSE(model.value(StationPropertyModel::Space).isValid());
    // With stations in two spaces there is no common coordinate system, so the position is shown
    // but cannot be edited.
    EXPECT_EQ(model.flags(StationPropertyModel::X), flagsOf(2));
    EXPECT_EQ(model.flags(StationPropertyModel::Y), flagsOf(2));
    EXPECT_FALSE(model.action(StationPropertyModel::EditInterfaceAction)->isEnabled());
    EXPECT_FALSE(model.action(StationPropertyModel::PreviewInterfaceAction)->isEnabled());
    // At least two because x and y each announce their change; other properties may announce
    // theirs as well.
    EXPECT_GE(flagged.count(), 2) << "the position's flags are announced";

    // Position edits are one undo step each; one that changes nothing is none.
    selectStations({first});
    // The two stations were made by commands, so the stack is not empty at this point.
    const int steps = stack()->count();
    EXPECT_TRUE(model.setValue(StationPropertyModel::X, 150.0));
    // The station is already at 150, so the second edit reports false and adds no step.
    EXPECT_FALSE(model.setValue(StationPropertyModel::X, 150.0));
    EXPECT_EQ(stack()->count(), steps + 1);
    EXPECT_EQ(model.value(StationPropertyModel::X).toDouble(), 150.0);
    // Setting the space really moves the station, as the lookup below shows.
    EXPECT_TRUE(model.setValue(StationPropertyModel::Space, room));
    EXPECT_EQ(Archive::findObject<Station>(first)->getSpaceLocation().spaceId, room);
    // The count and the layout size are results, not settings, so writing them is refused.
    EXPECT_FALSE(model.setValue(StationPropertyModel::Count, 3));
    EXPECT_FALSE(model.setValue(StationPropertyModel::LayoutSize, QSize(1, 1)));
}

TEST_F(StationEditing, AMobileStationHidesPairingAndAPlainStationKeepsTheTouchSettingsEmpty)
{
    const std::uint32_t panel = station(hall, QPointF(20, 20));
    const std::uint32_t phone = station(hall, QPointF(40, 20), TouchApp);
    // A null key is in no library, so this station gets no touch class.
    const std::uint32_t plain = station(hall, QPointF(60, 20), QUuid());
    StationPropertyModel& model = stationModel();
    selectStations({panel, phone});
    // One mobile station in the selection is enough to hide the pairing setting, even though the
    // panel beside it could use it.
    EXPECT_EQ(model.flags(StationPropertyModel::AllowMobilePairing), flagsOf(1));
    selectStations({plain});
    EXPECT_EQ(model.value(StationPropertyModel::ModelClass).value<StationModelClass>(), StationModelClass::None);
    EXPECT_FALSE(model.value(StationPropertyModel::UsePhysicalOrientation).isValid());
    // Setting a touch property must fail here instead of reporting success for a station that has
    // no such setting.
    EXPECT_FALSE(model.setValue(StationPropertyModel::AllowMobilePairing, false)) << "no touch station to set";
}

TEST_F(StationEditing, TheOrientationFollowsAReachablePanelAndFallsBackWhenItGoes)
{
    std::uint32_t device = 0;
    const std::uint32_t id = stationWithDevice(hall, QPointF(50, 50), &device);
    // Describes a panel that can be reached: it has an address, and its own orientation 1 reads as
    // portrait below.
    NodeInfo online;
    online.discoveredAddress.setIp(QHostAddress(QStringLiteral("192.168.1.20")));
    online.settingsBlock.orientation = 1;
    NodeInfo record = online;
    StationPropertyModel& model = stationModel();
    // Answers every key with the current record, captured by reference, so assigning to record
    // changes what the model sees at its next lookup.
    model.setNodeLookup([&](const NodeKey&) { return record; });
    selectStations({id});
    EXPECT_EQ(model.value(StationPropertyModel::UsePhysicalOrientation).toBool(), true);
    EXPECT_EQ(model.value(StationPropertyModel::Orientation).value<Touch::Orientation>(), Touch::Orientation::Portrait);
    // While the panel is reachable its real orientation counts, so the property is displayed but
    // cannot be edited.
    EXPECT_EQ(model.flags(StationPropertyModel::Orientation), flagsOf(2));

    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    QSignalSpy flags(&model, &AbstractPropertyModel::flagsChanged);
    // An empty record has no address, so the panel counts as unreachable. The model learns of it
    // from the signal emitted next.
    record = NodeInfo();
    emit engine->services().nodeController().nodeLost(NodeKey());
    // Falls back to the simulation orientation stored with the station, which is landscape, and
    // becomes editable again.
    EXPECT_EQ(model.value(StationPropertyModel::Orientation).value<Touch::Orientation>(),
              Touch::Orientation::Landscape);
    EXPECT_EQ(model.flags(StationPropertyModel::Orientation), flagsOf(3));
    // One loss gives exactly one value change, for the orientation alone, and one change of flags.
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values[0][0].toUInt(), unsigned(StationPropertyModel::Orientation));
    EXPECT_EQ(flags.count(), 1);

    // A panel with a problem bit is as good as gone.
    record = online;
    // Address and orientation are back, so only this bit differs from the reachable panel. If it
    // were ignored, the flags would drop to 2 again.
    record.flags = 0x2;
    emit engine->services().nodeController().nodeConfigChanged(NodeKey());
    EXPECT_EQ(model.flags(StationPropertyModel::Orientation), flagsOf(3));
}

TEST_F(StationEditing, OrientationEditsMergeAndAnEditThatChangesNothingIsNoStep)
{
    const std::uint32_t a = station(hall, QPointF(20, 20));
    const std::uint32_t b = station(hall, QPointF(60, 20));
    selectStations({a, b});
    StationPropertyModel& model = stationModel();
    const int steps = stack()->count();
    // New stations are already landscape, so the edit changes neither of them and no step may
    // appear.
    EXPECT_FALSE(model.setValue(StationPropertyModel::Orientation, QVariant::fromValue(Touch::Orientation::Landscape)));
    EXPECT_EQ(stack()->count(), steps);
    EXPECT_TRUE(model.setValue(StationPropertyModel::Orientation, QVariant::fromValue(Touch::Orientation::Portrait)));
    // Follows directly on the portrait edit for the same stations and merges into its step, so the
    // count rises by one and not by two.
    EXPECT_TRUE(model.setValue(StationPropertyModel::Orientation, QVariant::fromValue(Touch::Orientation::Unspecified)));
    EXPECT_EQ(stack()->count(), steps + 1);
    EXPECT_EQ(stack()->undoText(), QStringLiteral("Set Device Simulation Orientation"));
    stack()->undo();
    // One undo goes back to landscape, the state before the first merged edit, and does not stop
    // at portrait.
    EXPECT_EQ(Archive::findObject<TouchStation>(a)->getSimulationOrientation(), Touch::Orientation::Landscape);
    EXPECT_EQ(Archive::findObject<TouchStation>(b)->getSimulationOrientation(), Touch::Orientation::Landscape);
    // There is no orientation 7, so the value is refused.
    EXPECT_FALSE(model.setValue(StationPropertyModel::Orientation, 7));
}

TEST_F(StationEditing, TheActionsShowOnlyWhileAsManyDevicesAsStationsAreSelected)
{
    std::uint32_t device = 0;
    const std::uint32_t id = stationWithDevice(hall, QPointF(50, 50), &device);
    const std::uint32_t other = remoteDevice(QStringLiteral("Other"));
    StationPropertyModel& model = stationModel();
    selectStations({id});
    // Two devices with the one station, past the selection's own pairing rules.
    static_cast<SelectionManager&>(selection()).select(DeviceArray, other, SelectionManager::Select);
    // Confirms the uneven selection, one station and two devices, before the actions are checked;
    // otherwise the test could pass for another reason.
    EXPECT_EQ(selection().selection(StationArray).count(), 1u);
    EXPECT_EQ(selection().selection(DeviceArray).count(), 2u);
    EXPECT_FALSE(model.action(StationPropertyModel::EditInterfaceAction)->isVisible());
    EXPECT_FALSE(model.action(StationPropertyModel::PreviewInterfaceAction)->isVisible());
    selectStations({id});
    // Selecting the station anew drops the additional device, so the counts are one and one and
    // the actions return.
    EXPECT_EQ(selection().selection(DeviceArray).count(), 1u) << "a station's device comes with it";
    EXPECT_TRUE(model.action(StationPropertyModel::EditInterfaceAction)->isVisible());
    EXPECT_TRUE(model.action(StationPropertyModel::PreviewInterfaceAction)->isVisible());
}

TEST_F(StationEditing, ThePreviewActionShowsEachSelectedStation)
{
    const std::uint32_t id = station(hall, QPointF(50, 50));
    std::vector<std::uint32_t> shown;
    std::vector<Pellin::Bitvector> configured;
    StationPropertyModel::Hooks hooks;
    // Previewing calls its hook once per station, while editing the interface passes the whole
    // selection in a single call.
    hooks.showStation = [&](std::uint32_t station) { shown.push_back(station); };
    hooks.editInterface = [&](const Pellin::Bitvector& stations) { configured.push_back(stations); };
    stationModel().setHooks(hooks);
    selectStations({id});
    stationModel().action(StationPropertyModel::PreviewInterfaceAction)->trigger();
    stationModel().action(StationPropertyModel::EditInterfaceAction)->trigger();
    EXPECT_EQ(shown, std::vector<std::uint32_t>{id});
    ASSERT_EQ(configured.size(), 1u);
    EXPECT_TRUE(configured[0].test(id));
    // The hooks refer to local vectors, so they are removed before the test ends.
    stationModel().setHooks({});
}

// ---- the touch station model

TEST_F(StationEditing, MixedSkinsWriteNothingUntilStagedAndThenOneStepChangesTheOthers)
{
    const std::uint32_t a = station(hall, QPointF(10, 10));
    const std::uint32_t b = station(hall, QPointF(20, 10));
    const std::uint32_t c = station(hall, QPointF(30, 10));
    // Gives a and b skin 1 and c skin 2, which makes the property mixed. Writing it directly keeps
    // this preparation off the undo stack.
    edit([&] {
        Archive::editObject<TouchStation>(a)->setDefaultSkin(1);
        Archive::editObject<TouchStation>(b)->setDefaultSkin(1);
        Archive::editObject<TouchStation>(c)->setDefaultSkin(2);
    });
    {
        // A model of its own, closed before the next one is built: with nothing staged, a commit
        // has to leave the mixed skins alone.
        TouchStationPropertyModel model(set({a, b, c}), engine->services().undoFramework());
        EXPECT_FALSE(model.value(TouchStationPropertyModel::DefaultSkin).isValid());
        EXPECT_FALSE(model.commit()) << "every other setting is the stations' own";
    }
    TouchStationPropertyModel model(set({a, b, c}), engine->services().undoFramework());
    const int steps = stack()->count();
    EXPECT_TRUE(model.setValue(TouchStationPropertyModel::DefaultSkin, 2));
    // Compares with the staged value and not with the stations, which still hold 1, 1 and 2.
    EXPECT_FALSE(model.setValue(TouchStationPropertyModel::DefaultSkin, 2)) << "already staged";
    EXPECT_TRUE(model.commit());
    // All the stations change in one step, although c already has skin 2.
    EXPECT_EQ(stack()->count(), steps + 1);
    EXPECT_EQ(stack()->undoText(), QStringLiteral("Set Default Skin"));
    for (std::uint32_t id : {a, b, c})
        EXPECT_EQ(Archive::findObject<TouchStation>(id)->getDefaultSkin(), 2) << id;
    stack()->undo();
    // Undo gives each station its own former skin back, 1 for a and 2 for c, and not one common
    // value.
    EXPECT_EQ(Archive::findObject<TouchStation>(a)->getDefaultSkin(), 1);
    EXPECT_EQ(Archive::findObject<TouchStation>(c)->getDefaultSkin(), 2);
}

TEST_F(StationEditing, ACodeWithLeadingZerosIsWrittenWhenNoLongerRequiredToo)
{
    const std::uint32_t a = station(hall, QPointF(10, 10));
    const std::uint32_t b = station(hall, QPointF(20, 10));
    edit([&] {
        for (std::uint32_t id : {a, b}) {
            auto touch = Archive::editObject<TouchStation>(id);
            touch->setAccessCodeRequired(true);
            touch->setAccessCode(QStringLiteral("5555"));
        }
    });
    TouchStationPropertyModel model(set({a, b}), engine->services().undoFramework());
    // While a code is required the field is shown and can be edited.
    EXPECT_EQ(model.flags(TouchStationPropertyModel::AccessCode), flagsOf(3));
    QSignalSpy flags(&model, &AbstractPropertyModel::flagsChanged);
    // Only staged so far, but the code's flags already follow the staged value, with a single
    // signal.
    EXPECT_TRUE(model.setValue(TouchStationPropertyModel::AccessCodeRequired, false));
    EXPECT_EQ(model.flags(TouchStationPropertyModel::AccessCode), flagsOf(1)) << "hidden";
    ASSERT_EQ(flags.count(), 1);
    // Hidden does not mean read-only: the code can still be staged, and the commit has to write it
    // even though it is no longer required.
    EXPECT_TRUE(model.setValue(TouchStationPropertyModel::AccessCode, QStringLiteral("0042")));
    EXPECT_TRUE(model.commit());
    for (std::uint32_t id : {a, b}) {
        const auto touch = Archive::findObject<TouchStation>(id);
        EXPECT_FALSE(touch->getAccessCodeRequired());
        // Compared as text, since a plain number would turn 0042 into 42 and lose the two leading
        // zeros.
        EXPECT_EQ(touch->getAccessCode(), QStringLiteral("0042"));
    }
}

TEST_F(StationEditing, ACommitWithNothingToChangePushesNothing)
{
    const std::uint32_t a = station(hall, QPointF(10, 10));
    TouchStationPropertyModel model(set({a}), engine->services().undoFramework());
    const int steps = stack()->count();
    // Nothing was staged, so the commit returns false and pushes no empty step.
    EXPECT_FALSE(model.commit());
    EXPECT_EQ(stack()->count(), steps);
    // Model class and theme revision can be read but not set.
    EXPECT_FALSE(model.setValue(TouchStationPropertyModel::ModelClass, 1));
    EXPECT_FALSE(model.setValue(TouchStationPropertyModel::ThemeRevision, 3));
    EXPECT_FALSE(model.setValue(5, 1));
    // Ids 5 and 6 do not occur in the list, so setting 5 above had to be refused.
    EXPECT_EQ(model.propertyIds(), (std::vector<unsigned>{0, 1, 2, 3, 4, 7, 8, 9, 10, 11}));
}

TEST_F(StationEditing, DifferingTagSetDisplayModesReadMixedAndAreLeftAlone)
{
    const std::uint32_t a = station(hall, QPointF(10, 10));
    const std::uint32_t b = station(hall, QPointF(20, 10));
    // Only b is changed; a keeps the popover mode it was created with, so the two differ.
    edit([&] { Archive::editObject<TouchStation>(b)->setTagSetDisplayMode(Touch::TagSetDisplayMode::Paginated); });
    TouchStationPropertyModel model(set({a, b}), engine->services().undoFramework());
    EXPECT_FALSE(model.value(TouchStationPropertyModel::TagSetDisplayMode).isValid());
    // Stages another setting so that the commit does have work to do; the mixed mode must not be
    // written along with it.
    EXPECT_TRUE(model.setValue(TouchStationPropertyModel::WakeOnProximity, true));
    EXPECT_TRUE(model.commit());
    EXPECT_EQ(Archive::findObject<TouchStation>(a)->getTagSetDisplayMode(), Touch::TagSetDisplayMode::Popover);
    EXPECT_EQ(Archive::findObject<TouchStation>(b)->getTagSetDisplayMode(), Touch::TagSetDisplayMode::Paginated);
    EXPECT_TRUE(Archive::findObject<TouchStation>(a)->getWakeOnProximityDetection());
    EXPECT_FALSE(model.setValue(TouchStationPropertyModel::TagSetDisplayMode, 7)) << "no such mode";
}

// An access code is 4 to 8 decimal digits: anything else is refused, never
// stored as the number 0 with its length as digit count.
TEST_F(StationEditing, OnlyCodesOfFourToEightDigitsAreTaken)
{
    const std::uint32_t a = station(hall, QPointF(10, 10));
    // The accepted cases sit at both ends of the range, four and eight digits, with three and nine
    // just outside. Signs and a leading blank are there because a number parser might let them
    // pass, and the full-width digits because Unicode counts them as digits.
    const struct
    {
        const char* code;
        bool taken;
    } cases[] = {{"0000", true},   {"12345678", true}, {"0042", true},  {"123", false},
                 {"123456789", false}, {"12a4", false},  {"+1234", false}, {" 1234", false},
                 {"", false},      {"１２３４", false}, {"-123", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A new model per case, so that a code staged for one case cannot influence the next.
        TouchStationPropertyModel model(set({a}), engine->services().undoFramework());
        // One of the codes is not ASCII, so it is decoded as UTF-8.
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(TouchStationPropertyModel::isValidAccessCode(code), c.taken);
        const bool staged = model.setValue(TouchStationPropertyModel::AccessCode, code);
        // An accepted code must also be readable from the model at once, in the form it was typed,
        // leading zeros included.
        EXPECT_EQ(staged, c.taken && model.value(TouchStationPropertyModel::AccessCode).toString() == code);
        if (!c.taken)
            EXPECT_NE(model.value(TouchStationPropertyModel::AccessCode).toString(), code);
    }
    // Requiring a code is refused while the code to be used is not a whole one.
    edit([&] { Archive::editObject<TouchStation>(a)->setAccessCode(QStringLiteral("12")); });
    // Built after the edit, so it starts out with the two-digit code.
    TouchStationPropertyModel model(set({a}), engine->services().undoFramework());
    EXPECT_FALSE(model.setValue(TouchStationPropertyModel::AccessCodeRequired, true));
    // The refused setting must not have been staged, so there is nothing to commit.
    EXPECT_FALSE(model.commit());
    EXPECT_FALSE(Archive::findObject<TouchStation>(a)->getAccessCodeRequired());
    // The order matters: with a whole code staged first, the same requirement that was refused
    // above is accepted.
    EXPECT_TRUE(model.setValue(TouchStationPropertyModel::AccessCode, QStringLiteral("2468")));
    EXPECT_TRUE(model.setValue(TouchStationPropertyModel::AccessCodeRequired, true));
    EXPECT_TRUE(model.commit());
    EXPECT_TRUE(Archive::findObject<TouchStation>(a)->getAccessCodeRequired());
    // Code and requirement are both staged and reach the station in the same commit.
    EXPECT_EQ(Archive::findObject<TouchStation>(a)->getAccessCode(), QStringLiteral("2468"));
}

// Stations of another class in the set are left out from the start: they
// neither mix into the summary nor receive the touch settings.
TEST_F(StationEditing, StationsOfAnotherClassAreSkipped)
{
    const std::uint32_t touch = station(hall, QPointF(10, 10));
    const std::uint32_t plain = station(hall, QPointF(20, 10), QUuid());
    // Makes sure the second station really is of another class; if it were a touch station the
    // checks below would prove nothing.
    ASSERT_FALSE(Archive::findObject<TouchStation>(plain));
    TouchStationPropertyModel model(set({touch, plain}), engine->services().undoFramework());
    // Its bit is removed from the model's own set, although it was passed to the constructor.
    EXPECT_FALSE(model.stations().test(plain));
    // The class reads as touch panel and not as mixed, so the plain station has no part in the
    // summary.
    EXPECT_EQ(model.value(TouchStationPropertyModel::ModelClass).value<StationModelClass>(),
              StationModelClass::TouchPanel);
    EXPECT_TRUE(model.setValue(TouchStationPropertyModel::SettingsShortcutVisible, false));
    EXPECT_TRUE(model.commit());
    EXPECT_FALSE(Archive::findObject<TouchStation>(touch)->isSettingsShortcutVisible());
    EXPECT_TRUE(Archive::findObject<Station>(plain));
}

// ---- device names

TEST_F(StationEditing, ADefaultNameIsAPlaceholderAndATypedOneIsNot)
{
    const std::uint32_t unnamed = station(hall, QPointF(10, 10));
    selectStations({unnamed});
    DeviceNamePropertyModel& model = names();
    EXPECT_TRUE(model.value(DeviceNamePropertyModel::Name).isValid());
    // The default name is a valid value, so the flag is what tells it apart from a name someone
    // typed.
    EXPECT_TRUE(model.flags(DeviceNamePropertyModel::Name).testFlag(AbstractPropertyModel::Placeholder));

    const std::uint32_t named = station(hall, QPointF(20, 10), Touch5, QStringLiteral("Hall"));
    // Station and device carry the same name, so merging the two gives one value and not a mixed
    // one.
    const std::uint32_t device = remoteDevice(QStringLiteral("Hall"));
    selectStations({named});
    // Adds the device to the selection without clearing the station.
    selection().selectRemoteDevices(set({device}), SelectionManager::Select);
    // Selecting can drop items that do not go together, so this confirms that the device is
    // selected before the names are read.
    ASSERT_TRUE(selection().selection(DeviceArray).test(device));
    EXPECT_EQ(model.value(DeviceNamePropertyModel::Name).toString(), QStringLiteral("Hall"));
    EXPECT_FALSE(model.flags(DeviceNamePropertyModel::Name).testFlag(AbstractPropertyModel::Placeholder));
}

TEST_F(StationEditing, DifferentNamesReadMixedAndOneRenameIsOneStep)
{
    const std::uint32_t a = station(hall, QPointF(10, 10), Touch5, QStringLiteral("North"));
    const std::uint32_t b = station(hall, QPointF(20, 10), Touch5, QStringLiteral("South"));
    selectStations({a, b});
    DeviceNamePropertyModel& model = names();
    EXPECT_FALSE(model.value(DeviceNamePropertyModel::Name).isValid());
    // An empty name is refused while the names differ, and nothing is changed.
    EXPECT_FALSE(model.setName(QString())) << "no default names for a mixed selection";
    const int steps = stack()->count();
    EXPECT_TRUE(model.setValue(DeviceNamePropertyModel::Name, QStringLiteral("Lobby")));
    // Both stations are renamed in a single step, so the one undo below restores North and South
    // together.
    EXPECT_EQ(stack()->count(), steps + 1);
    EXPECT_EQ(stack()->undoText(), QStringLiteral("Set device name"));
    EXPECT_EQ(model.value(DeviceNamePropertyModel::Name).toString(), QStringLiteral("Lobby"));
    stack()->undo();
    EXPECT_EQ(Archive::findObject<Station>(a)->getUserName(), QStringLiteral("North"));
    EXPECT_EQ(Archive::findObject<Station>(b)->getUserName(), QStringLiteral("South"));
}

TEST_F(StationEditing, ADeviceStandingForAStationIsLeftOutOfTheMergeButTheRenameReachesItsStation)
{
    std::uint32_t device = 0;
    const std::uint32_t id = stationWithDevice(hall, QPointF(50, 50), &device);
    // Names only the station. The device keeps its own name, which would make the result mixed if
    // it were merged.
    edit([&] { Archive::editObject<Station>(id)->setUserName(QStringLiteral("Entrance")); });
    selection().selectRemoteDevices(set({device}), SelectionManager::ClearAndSelect);
    // Replaces the selection, yet the device is selected afterwards because it comes along with
    // its station.
    selectStations({id});
    ASSERT_TRUE(selection().selection(DeviceArray).test(device));
    DeviceNamePropertyModel& model = names();
    EXPECT_EQ(model.value(DeviceNamePropertyModel::Name).toString(), QStringLiteral("Entrance"))
        << "the device's own name is not merged";
    const int steps = stack()->count();
    // The device stands for the station here, so the new name has to arrive at the station, still
    // within one step.
    EXPECT_TRUE(model.setName(QStringLiteral("Foyer")));
    EXPECT_EQ(stack()->count(), steps + 1);
    EXPECT_EQ(Archive::findObject<Station>(id)->getUserName(), QStringLiteral("Foyer"));
}

TEST_F(StationEditing, SelectingOnlyFixturesDoesNotReadTheNamesAgain)
{
    const FixtureModelKey key(33, 1, 1);
    addModel(key, 1, 3, QStringLiteral("Spot"));
    const std::uint32_t fixture = addFixture(key, hall, QPoint(50, 50));
    // Taken after the fixture has been added, so that only the selection itself can raise the
    // counter.
    const unsigned before = names().refreshCount();
    selection().select(2, fixture, SelectionManager::ClearAndSelect);
    EXPECT_TRUE(selection().isSelected(2, fixture));
    // The selection did change, but no station or device was involved, so the names are not read
    // again.
    EXPECT_EQ(names().refreshCount(), before);
    const std::uint32_t id = station(hall, QPointF(10, 10));
    selectStations({id});
    // The counterpart: a station selection does raise the counter, which shows that the equality
    // above is no accident of a counter that stands still.
    EXPECT_GT(names().refreshCount(), before);
}

} // namespace StationEditingTestFile
