// The number, length, angle and time fields of the properties panels and
// editors in the running application, one table: each field is opened where
// the user meets it (the fixture and group panels, the array tool, the pixel
// grid, the canvas section of the project page, the timeline scene's length
// and an element's timing, a touch station's position), and an out-of-range, a malformed and a valid text
// are typed into it after Ctrl+A, then the user clicks elsewhere. What the
// field shows, the reason it gives at the field (its tool tip) and what the
// project or the panel's model holds afterwards are checked: nothing is
// stored until it is valid, and a refused text is never silently another
// value.

#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/fixture_commands_project.h"
#include "application/input_field_table.h"
#include "commands/create_timeline_elements_command.h"
#include "commands/operations/scene_operations.h"
#include "editors/fixture_sampler_editor.h"
#include "editors/scene_editor.h"
#include "editors/vesko_timeline_el_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/core/layout.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "model/stations/station.h"
#include "operations/station_operations.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/input/rotation_spin_box.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/fixture_painter.h"
#include "plan/fixture_painter_policy.h"
#include "plan/geometry/fixture_array.h"
#include "plan/geometry/space_meta_data.h"
#include "plan/vesko_plan_scene.h"
#include "property_models/array_creation_tool_property_model.h"
#include "property_models/canvas_property_model.h"
#include "property_models/fixture_property_model.h"
#include "property_models/fixture_sampler_property_model.h"
#include "property_models/group_property_model.h"
#include "property_models/project_canvas_property_model.h"
#include "style/user_number_spin_box.h"
#include "touch/station_model_library.h"
#include "widgets/canvas_property_widget.h"
#include "widgets/fixture/array_creation_widget.h"
#include "widgets/fixture/fixture_property_widget.h"
#include "widgets/fixture/fixture_sampler_property_widget.h"
#include "widgets/fixture/group_property_widget.h"
#include "widgets/fixture/rectangular_array_creation_property_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/scene/scene_editor_context_widget.h"
#include "widgets/scene/scene_editor_properties_widget.h"
#include "widgets/scene/timeline/timeline_element_time_widget.h"
#include "widgets/station_property_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace InputFieldsInPanelsTestFile {

using AppTest::InputFieldTable::Place;
using AppTest::InputFieldTable::Typing;

// The one fixture model in play: SetUp adds it under this key, places both boxes with it, and
// dragArray gives the same key to the painter. The model has to be added before either use.
const FixtureModelKey BoxKey(33, 2, 1);
// The wall panel the station library knows as the Touch 5.
const QUuid Touch5(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));
// The first fixture's effect order, as the project holds it.
constexpr std::uint32_t FirstEffectOrder = 3;
// The timing panel's rows of an element's start and fade.
constexpr unsigned ElementStart = 0;
// The two constants serve twice, as the row asked of timeField and as the choice of stored value
// in elementTimeText. That function takes whatever is not ElementStart for the fade, so a third
// row would need a branch of its own there.
constexpr unsigned ElementFade = 3;

// Declared ahead because a row holds a pointer to one of the class's methods, so the Row alias has
// to name the class before its body is seen.
class InputFieldsInPanels;
using Row = AppTest::InputFieldTable::Row<InputFieldsInPanels>;

// Each public method is one way into a field. It brings the panel up, builds a Place from the
// field, a second field to click on afterwards, a reader of the shown text and a reader of the
// stored value, and passes it to the typing callback. The readers are lambdas, so they fetch the
// value at the moment of the check and not when the panel was opened. The callback has to run
// inside the method, because several methods close their editor or undo the edit once it returns.
class InputFieldsInPanels : public AppTest::FixtureCommandsProject
{
public:
    // The stored number is read from the committed fixture and not from the panel, so a text that
    // only the box shows does not count as stored. The first box starts as number 1 and the second
    // holds 2, which is why typing 2 is refused as a duplicate.
    void fixtureNumber(const std::function<void(Place&)>& typing)
    {
        FixturePropertyWidget& view = fixtureView();
        Place place{view.numberBox(), view.nameEdit(), [&view] { return view.numberBox()->text(); },
                    [this] { return QString::number(fixture(m_boxes[0])->getUserNumber()); }};
        typing(place);
    }

    // Both texts in the table are valid here. After "Stage left" is stored, a backspace over the
    // selected text empties the field, and the name returns to "Box", in the field as well as in
    // the project.
    void fixtureName(const std::function<void(Place&)>& typing)
    {
        FixturePropertyWidget& view = fixtureView();
        Place place{view.nameEdit(), view.numberBox(), [&view] { return view.nameEdit()->text(); },
                    [this] { return fixture(m_boxes[0])->getUserName(); }};
        typing(place);
    }

    // The field works in centimetres while the model holds ten units to the centimetre: the box
    // placed at 60 shows as 6cm, and typing 25 stores 250. Two different limits refuse a value:
    // 999 is beyond the field's own maximum, while 60 is within it but would be 600 in the model
    // and put the fixture outside its space.
    void fixtureX(const std::function<void(Place&)>& typing)
    {
        FixturePropertyWidget& view = fixtureView();
        Place place{view.xBox()->spinBox(), view.nameEdit(), [&view] { return view.xBox()->spinBox()->text(); },
                    [this] { return modelText(fixtureModel(), FixturePropertyModel::X); }};
        typing(place);
    }

    // The angle is stored in the unit it is typed in, so 45 reads back as 45 from the model. The
    // degree sign is a suffix of the shown text only.
    void fixtureAngle(const std::function<void(Place&)>& typing)
    {
        FixturePropertyWidget& view = fixtureView();
        Place place{view.angleBox(), view.nameEdit(), [&view] { return view.angleBox()->text(); },
                    [this] { return modelText(fixtureModel(), FixturePropertyModel::Angle); }};
        typing(place);
    }

    // The model holds the percentage as a plain number, 100 before the first entry and 40 after
    // the last. The percent sign belongs to the box's suffix, so typing one as well shows "5%%"
    // and is refused.
    void fixtureMaximumIntensity(const std::function<void(Place&)>& typing)
    {
        FixturePropertyWidget& view = fixtureView();
        Place place{view.maximumIntensityBox(), view.nameEdit(), [&view] { return view.maximumIntensityBox()->text(); },
                    [this] { return modelText(fixtureModel(), FixturePropertyModel::MaximumIntensity); }};
        typing(place);
    }

    // The order starts at FirstEffectOrder, which SetUp writes to the first box. The table spells
    // the same value as "3" in its refused entries, so the two must be changed together.
    void fixtureEffectOrder(const std::function<void(Place&)>& typing)
    {
        FixturePropertyWidget& view = fixtureView();
        Place place{view.effectOrderBox(), view.nameEdit(), [&view] { return view.effectOrderBox()->text(); },
                    [this] { return QString::number(fixture(m_boxes[0])->getFixtureOrder()); }};
        typing(place);
    }

    // The value comes from the committed station's location, in the same ten units to the
    // centimetre as a fixture's. SetUp places the station at x 60, so each refused text must leave
    // 60, and 25cm becomes 250.
    void stationX(const std::function<void(Place&)>& typing)
    {
        StationPropertyWidget& view = stationView();
        Place place{view.xBox()->spinBox(), view.yBox()->spinBox(), [&view] { return view.xBox()->spinBox()->text(); },
                    [this] { return QString::number(stationPosition().x()); }};
        typing(place);
    }

    // The counterpart of stationX, with the two boxes swapped so that the click elsewhere lands on
    // x. Typing 45 is below the field's 600cm maximum but would be 450 in the space, so the space
    // refuses it and 100 stays. A fraction is kept: 12.5cm is stored as 125.
    void stationY(const std::function<void(Place&)>& typing)
    {
        StationPropertyWidget& view = stationView();
        Place place{view.yBox()->spinBox(), view.xBox()->spinBox(), [&view] { return view.yBox()->spinBox()->text(); },
                    [this] { return QString::number(stationPosition().y()); }};
        typing(place);
    }

    void groupNumber(const std::function<void(Place&)>& typing)
    {
        // The set is sized to the selection manager's capacity for groups, since a bit is
        // addressed by object id and not by position in a list.
        Pellin::Bitvector one(engine->services().selectionManager().capacity(VeskoSelectionManager::Groups));
        one.set(m_group);
        engine->services().selectionManager().selectGroups(one, SelectionManager::ClearAndSelect);
        settle();
        auto* view = panel().findChild<GroupPropertyWidget*>();
        ASSERT_NE(view, nullptr);
        // findChild also finds a widget on a page that is not showing, so finding the group widget
        // proves little. This check makes sure its page is the one in front before anything is
        // typed into it.
        ASSERT_EQ(panel().currentWidget(), panel().pageOf(view));
        Place place{view->numberBox(), view->nameEdit(), [view] { return view->numberBox()->text(); },
                    [this] { return QString::number(Archive::findCommittedObject<Group>(m_group)->getUserNumber()); }};
        typing(place);
    }

    // No array exists yet while the tool is open, so the stored value is the width of the size in
    // the tool's model and not something in the project. The typing happens inside arrayTool's
    // callback because the tool is left as soon as that callback returns.
    void arrayColumns(const std::function<void(Place&)>& typing)
    {
        arrayTool([&](RectangularArrayCreationPropertyWidget& page) {
            Place place{page.columnsBox(), page.rowsBox(), [&page] { return page.columnsBox()->text(); },
                        [this] { return QString::number(arrayModel().value(FixtureArray::Size).toSize().width()); }};
            typing(place);
        });
    }

    // Spacing follows the centimetre rule of the positions: 2 typed into the box is 20 in the
    // tool's model. It starts at 0, which the refused text "1-" must leave as it is.
    void arrayXSpacing(const std::function<void(Place&)>& typing)
    {
        arrayTool([&](RectangularArrayCreationPropertyWidget& page) {
            Place place{page.xSpacingBox()->spinBox(), page.rowsBox(),
                        [&page] { return page.xSpacingBox()->spinBox()->text(); },
                        [this] { return modelText(arrayModel(), FixtureArray::XSpacing); }};
            typing(place);
        });
    }

    // The pixel grid belongs to a space, so the hall is selected first and the edit action
    // triggered after that. The editor's model is the place to read from, because the rows typed
    // here are never committed.
    void samplerRows(const std::function<void(Place&)>& typing)
    {
        engine->services().selectionManager().selectSpace(hall, SelectionManager::ClearAndSelect);
        settle();
        engine->fixtureSamplerEditor().editAction()->trigger();
        settle();
        // The state name proves that the action really opened the editor. Without it, a failure to
        // open would only show up later as a wrong value in the field.
        ASSERT_EQ(engine->services().stateMachine().currentStateName(), QStringLiteral("EditSpaceFixtureSampler"));
        auto* view = panel().findChild<FixtureSamplerPropertyWidget*>();
        ASSERT_NE(view, nullptr);
        Place place{
            view->rowsBox(), view->columnsBox(), [view] { return view->rowsBox()->text(); },
            [this] { return modelText(engine->fixtureSamplerPropertyModel(), FixtureSamplerPropertyModel::RowCount); }};
        typing(place);
        // Cancelling leaves the editing state and drops the typed rows, so the methods after this
        // one start from a panel that follows the selection again.
        engine->fixtureSamplerEditor().cancelAction()->trigger();
        settle();
    }

    // The stored width is read from the committed layout, and "none" stands for a missing layout
    // so that the comparison fails instead of reading through a null object. The width starts at
    // 8000, shown as 800cm; 150 is stored as 1500 and then undone by canvas(). A failed ASSERT in
    // the callback leaves the callback alone, so that undo still runs.
    void canvasWidth(const std::function<void(Place&)>& typing)
    {
        canvas([&](CanvasPropertyWidget& view) {
            // Width and height are both LengthSpinBox children of the same view, so they are told
            // apart by object name. Renaming either in the widget makes the lookup return null
            // here.
            auto* width = view.findChild<LengthSpinBox*>(QStringLiteral("canvasWidth"));
            auto* height = view.findChild<LengthSpinBox*>(QStringLiteral("canvasHeight"));
            ASSERT_NE(width, nullptr);
            ASSERT_NE(height, nullptr);
            Place place{width->spinBox(), height->spinBox(), [width] { return width->spinBox()->text(); },
                        [] {
                            const auto layout = Archive::findCommittedObject<Layout>(0);
                            return layout ? QString::number(layout->getProperties().size.width())
                                          : QStringLiteral("none");
                        }};
            typing(place);
        });
    }

    // Unlike the width, this value is read from the canvas property model. The height box serves
    // only as the place to click, which takes the focus out of the subdivisions box.
    void canvasSubdivisions(const std::function<void(Place&)>& typing)
    {
        canvas([&](CanvasPropertyWidget& view) {
            auto* subdivisions = view.findChild<QSpinBox*>(QStringLiteral("canvasGridSubdivisions"));
            auto* height = view.findChild<LengthSpinBox*>(QStringLiteral("canvasHeight"));
            ASSERT_NE(subdivisions, nullptr);
            ASSERT_NE(height, nullptr);
            Place place{subdivisions, height->spinBox(), [subdivisions] { return subdivisions->text(); },
                        [this] {
                            return modelText(engine->projectCanvasPropertyModel(),
                                             CanvasPropertyModel::GridSubdivisions);
                        }};
            typing(place);
        });
    }

    // Lengths are stored in milliseconds, while the field writes a time out in full: "1:30" is
    // shown as "1:30.00" and stored as 90000. SetUp gives the timeline 60000, the value that both
    // malformed texts must leave untouched.
    void sceneLength(const std::function<void(Place&)>& typing)
    {
        timelineScene([&] {
            SceneEditorPropertiesWidget* view = engine->gui().sceneEditorProperties();
            ASSERT_NE(view, nullptr);
            Place place{
                view->lengthField(), view->nameField(), [view] { return view->lengthField()->text(); },
                [this] { return QString::number(Archive::findCommittedObject<Timeline>(m_timeline)->getLength()); }};
            typing(place);
        });
    }

    void elementStart(const std::function<void(Place&)>& typing) { elementTime(ElementStart, typing); }
    void elementFade(const std::function<void(Place&)>& typing) { elementTime(ElementFade, typing); }

protected:
    // The entries depend on real focus changes and on mouse events at plan positions, so the main
    // window has to be on screen. SetUp waits for it to be exposed.
    bool showsWindow() const override { return true; }
    // The canvas of a new project: its layout and its first space.
    void addContent() override { addNewProjectContent(); }
    // Builds the project that the table's expected values assume. The order matters: the model
    // comes before the fixtures, the fixtures before the group made from the first of them, and
    // the scene before the timeline id is read from it.
    void SetUp() override
    {
        FixtureCommandsProject::SetUp();
        // A fatal assertion inside the base SetUp returns only from that function. This check
        // stops the rest from running on an engine that may not be there.
        if (HasFatalFailure())
            return;
        addModel(BoxKey, 1, 3, QStringLiteral("Box"), 0, 40, 0);
        engine->services().preferences().actionFor(VeskoPreferences::PropertiesVisible)->setChecked(true);
        engine->gui().showWorkspace();
        // With snapping on, the points of the array drag could be pulled to the grid and no longer
        // be those that dragArray names.
        engine->planScene().setSnapToGridSpacing(false);
        // Qt gives keyboard focus within the active window only, and a field learns that the user
        // has left it through a focus change.
        QApplication::setActiveWindow(&engine->gui());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
        // The first box is the one edited throughout. The second is there to own number 2, so that
        // the number field has a duplicate to refuse.
        m_boxes = addFixtures(BoxKey, hall, {{60, 60}, {140, 60}});
        ASSERT_EQ(m_boxes.size(), 2u);
        m_group = createGroup();
        ASSERT_NE(m_group, NoId);
        // These coordinates are the 6cm and 10cm that the station rows name in their refusals, and
        // the 60 and 100 they expect to stay stored.
        m_station = addStation({60, 100});
        ASSERT_NE(m_station, NoId);
        // The fixture order, the scene and the timeline's length are set in one edit. The timeline
        // is not created by name: its id is the content id of the new scene, so it can be read
        // only after createTimelineScene has returned.
        edit([this] {
            Archive::editObject<Fixture>(m_boxes[0])->setFixtureOrder(FirstEffectOrder);
            SpaceLocation at;
            at.spaceId = 0;
            m_scene = VeskoOperations::createTimelineScene(at);
            m_timeline = Archive::findCommittedObject<Scene>(m_scene)->getContentId();
            Archive::editObject<Timeline>(m_timeline)->setLength(60000);
        });
        // The editor closes on Commit without a question.
        engine->sceneEditor()->setPrompt([](SceneEditor::Question) { return SceneEditor::Answer::Commit; });
        engine->spaceMetaData().rebuild();
        engine->spaceMetaData().refreshAncestorColours();
        settle();
    }
    // SetUp may have stopped before there was an engine, hence the check. The prompt is taken out
    // and the current scene cleared before the base class tears down, while the scene editor still
    // exists.
    void TearDown() override
    {
        if (engine) {
            engine->sceneEditor()->setPrompt({});
            engine->sceneEditor()->clearCurrentScene();
        }
        FixtureCommandsProject::TearDown();
    }

    // Lets the application come to rest after an action. The state machine, the timeline builder
    // and the Qt event queue can each give the others new work: a selection may change the state,
    // and that change may post events which rebuild a panel. One pass over the three could
    // therefore end with work still waiting, so the round is repeated.
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            flushStateMachineEvents(&engine->services().stateMachine());
            TimelineBuilder::waitUntilIdle(nullptr);
            QApplication::processEvents();
        }
    }
    PropertiesPanel& panel() const { return *engine->gui().propertiesPanel(); }
    FixturePropertyModel& fixtureModel() const { return engine->fixturePropertyModel(); }
    ArrayCreationToolPropertyModel& arrayModel() const { return engine->arrayCreationToolPropertyModel(); }
    // A value that has no text form becomes an empty string, which matches no stored value in the
    // table, so a missing property fails the comparison.
    static QString modelText(const AbstractPropertyModel& model, unsigned propertyId)
    {
        return model.value(propertyId).toString();
    }

    // Replaces the selection and does not add to it, so fixtures chosen for an earlier row do not
    // turn the panel into one for several fixtures. Every id must lie below the capacity that the
    // set was sized with.
    void selectFixtures(const std::vector<std::uint32_t>& ids)
    {
        Pellin::Bitvector set(engine->services().selectionManager().capacity(VeskoSelectionManager::Fixtures));
        for (const std::uint32_t id : ids)
            set.set(id);
        engine->services().selectionManager().selectFixtures(set, SelectionManager::ClearAndSelect);
        settle();
    }
    // Selects the first box again on each call, so a fixture row does not depend on what the
    // previous row left selected. The checks are EXPECT and not ASSERT, because a fatal assertion
    // can stand only in a function that returns void.
    FixturePropertyWidget& fixtureView()
    {
        selectFixtures({m_boxes[0]});
        auto* view = panel().findChild<FixturePropertyWidget*>();
        EXPECT_NE(view, nullptr);
        EXPECT_EQ(panel().currentWidget(), panel().pageOf(view));
        return *view;
    }
    // A wall panel in the hall, as a saved project holds it.
    std::uint32_t addStation(QPointF at)
    {
        // Starts at NoId and is set by the lambda through its reference. If the library lacks the
        // model, the ASSERT leaves the lambda only, NoId is returned, and SetUp stops on it.
        std::uint32_t id = NoId;
        edit([&] {
            TarnelOperations::StationSpec spec;
            const StationModel* model = engine->stationModelLibrary().findModel(Touch5);
            ASSERT_NE(model, nullptr);
            spec.model = *model;
            spec.userNumber = 1;
            spec.location = SpaceLocation{hall, at};
            id = TarnelOperations::createStation(spec);
        });
        return id;
    }
    // Selects the station afresh and looks up its panel. Visibility is what is checked here, since
    // the lookup would also return a hidden widget.
    StationPropertyWidget& stationView()
    {
        Pellin::Bitvector one(engine->services().selectionManager().capacity(VeskoSelectionManager::Stations));
        one.set(m_station);
        engine->services().selectionManager().selectStations(one, SelectionManager::ClearAndSelect);
        settle();
        auto* view = panel().findChild<StationPropertyWidget*>();
        EXPECT_NE(view, nullptr);
        EXPECT_TRUE(view->isVisible());
        return *view;
    }
    // A missing station gives (-1, -1), which none of the station rows expects, so a lost object
    // shows up as a mismatch.
    QPointF stationPosition() const
    {
        const auto station = Archive::findCommittedObject<Station>(m_station);
        return station ? station->getSpaceLocation().position : QPointF(-1, -1);
    }
    // A group of the first fixture, made by the panel's action.
    std::uint32_t createGroup()
    {
        // Triggering the action yields no id, so the new group is found by comparing the ids
        // before and after it. An id that was not there before is the new one; with no such id the
        // result is NoId, which SetUp refuses.
        const auto groupIds = [] {
            std::set<std::uint32_t> ids;
            auto it = Archive::ObjectIterator<Group>::begin();
            while (it.next())
                ids.insert(std::uint32_t(it.getObjectId()));
            return ids;
        };
        // Has to be taken before the action is triggered, or the new group would count as an old
        // one.
        const std::set<std::uint32_t> before = groupIds();
        selectFixtures({m_boxes[0]});
        fixtureModel().action(FixturePropertyModel::CreateGroupAction)->trigger();
        settle();
        for (const std::uint32_t id : groupIds())
            if (!before.count(id))
                return id;
        return NoId;
    }
    // Plays the mouse gesture that starts the rectangular array tool: press at the anchor, drag 45
    // plan units to the right, release. The model to place is chosen first, and settle() lets the
    // painter become active before the mouse is pressed.
    void dragArray()
    {
        VeskoPlanView* view = engine->gui().planView();
        ASSERT_NE(view, nullptr);
        // A fixed scale and centre make the plan points fall on the same part of the view each
        // time, whatever an earlier row did to it. At 0.8 the drag of 45 plan units is 36 pixels
        // wide.
        view->setTransform(QTransform::fromScale(0.8, 0.8));
        view->centerOn(QPointF(400, 200));
        const auto inView = [view](const QPointF& plan) { return view->mapFromScene(plan); };
        const QPointF anchor(200, 120);
        const QPointF to(45, 0);
        engine->fixturePainter().startPlacingModel(BoxKey);
        settle();
        QWidget* port = view->viewport();
        // The pointer goes beside the anchor first, so that the second move is a real change of
        // position and the view sees it arrive there.
        QTest::mouseMove(port, inView(anchor) + QPoint(4, 4));
        QTest::mouseMove(port, inView(anchor));
        QApplication::processEvents();
        QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, inView(anchor));
        // A first short step, 8 pixels at this scale, followed by settle(), lets the press turn
        // into a drag before the longer moves come.
        QTest::mouseMove(port, inView(anchor + QPointF(10, 0)));
        settle();
        QTest::mouseMove(port, inView(anchor + to / 2));
        QTest::mouseMove(port, inView(anchor + to));
        QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, inView(anchor + to));
        settle();
    }
    // The array tool started by a drag on the plan with the box chosen, set
    // to three by two; left again with Escape.
    void arrayTool(const std::function<void(RectangularArrayCreationPropertyWidget&)>& work)
    {
        ArrayCreationToolPropertyModel& model = arrayModel();
        dragArray();
        // Checked before the model is touched: unless the drag has put the painter into this
        // state, the sizes set next would belong to no running tool.
        ASSERT_TRUE(engine->services().stateMachine().state(QStringLiteral("RectangularFixtureArrayPainter"))->active());
        // The three columns set here are the "3" that the columns row expects to stay after a
        // refused text, whatever size the drag itself produced.
        ASSERT_TRUE(model.setValues({{FixtureArray::Width, 3}, {FixtureArray::Height, 2}}));
        settle();
        auto* arrays = panel().findChild<ArrayCreationWidget*>();
        ASSERT_NE(arrays, nullptr);
        ASSERT_EQ(panel().currentWidget(), panel().pageOf(arrays));
        work(*arrays->rectangularPage());
        // Escape on the plan leaves the tool with nothing created.
        QTest::keyClick(engine->gui().planView()->viewport(), Qt::Key_Escape);
        settle();
        // The next row that needs the tool starts it with a new drag from the plan, so the tool
        // must really have been left.
        EXPECT_FALSE(engine->services().stateMachine().state(QStringLiteral("RectangularFixtureArrayPainter"))->active());
    }
    // Brings up the canvas section, runs the work on it and then takes the project back to where
    // it was. The width row stores 1500, for instance, and the subdivisions row after it still
    // meets the original canvas.
    void canvas(const std::function<void(CanvasPropertyWidget&)>& work)
    {
        engine->services().selectionManager().clearSelection(Fixture::_getArrayId());
        engine->services().selectionManager().clearSelection(Group::_getArrayId());
        engine->services().selectionManager().clearSelection(Space::_getArrayId());
        // As the devices tab of the selection context chooses it: that
        // context has no view of its own, and with nothing chosen the panel
        // shows the project page.
        engine->services().contextManager().setContext(VeskoContext::DevicesAndStations);
        settle();
        CanvasPropertyWidget* view = panel().canvas();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isVisible());
        QUndoStack& stack = *engine->services().undoFramework().baseStack();
        // The position in the undo stack marks the state to return to. Setting the index back to
        // it later undoes every command pushed since, however many the typing made.
        const int before = stack.index();
        work(*view);
        // Lets an edit that is still under way reach the undo stack before the index is set back,
        // or it could land after the undo and stay.
        settle();
        // The next rows meet the canvas as it was.
        stack.setIndex(before);
        settle();
    }
    // Opens the scene for the work and commits it afterwards. An ASSERT that fails in the work
    // returns from the work alone, so the commit still runs and the scene is not left open for the
    // next row.
    void timelineScene(const std::function<void()>& work)
    {
        ASSERT_TRUE(engine->sceneEditor()->activate(m_scene));
        settle();
        work();
        // Kept: the next rows meet the scene as these left it.
        EXPECT_TRUE(engine->sceneEditor()->commitEdit());
        settle();
    }
    // Shared by the start and fade rows. The timing fields show the selected element, so one is
    // placed if need be and selected before its widget is looked up. The fade row finds the start
    // already moved to 1500 by the row before it.
    void elementTime(unsigned row, const std::function<void(Place&)>& typing)
    {
        timelineScene([&] {
            VeskoTimelineElEditor& elements = *engine->sceneEditor()->timelineElEditor();
            const std::uint32_t element = placeElement();
            ASSERT_NE(element, NoId);
            elements.select(element, TimelineElEditor::Select | TimelineElEditor::ClearFirst);
            settle();
            auto* times = engine->gui().sceneEditorContext()->findChild<TimelineElementTimeWidget*>();
            ASSERT_NE(times, nullptr);
            NaturalTimeEditWidget* field = times->timeField(row);
            // The click elsewhere goes to the other of the two fields, so the focus stays within
            // the same widget while the entry is being judged.
            NaturalTimeEditWidget* other = times->timeField(row == ElementStart ? ElementFade : ElementStart);
            Place place{field, other, [field] { return field->text(); },
                        [this, element, row] { return elementTimeText(element, row); }};
            typing(place);
            // Done inside the callback, while the scene is still open in the editor; timelineScene
            // commits it straight afterwards.
            elements.clearSelection();
        });
    }
    // An element from 2 s to 4 s on the project space's row, without a fade.
    std::uint32_t placeElement()
    {
        // The element is made once and used again, so the fade row edits the one that the start
        // row left behind and does not put a second element on the same row.
        if (m_element != NoId)
            return m_element;
        CreateTimelineElementsCommand::Element element;
        element.element.setType(TimelineElColour);
        element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(VeskoTimelineRowModel::spaceRowKey(0)));
        element.start = 2000;
        element.end = 4000;
        auto command = std::make_unique<CreateTimelineElementsCommand>(m_timeline, element);
        // The command is handed to the undo framework, but the ids it created are known only after
        // it has run. This plain pointer reads them then, which relies on the framework keeping
        // the command alive after the push.
        CreateTimelineElementsCommand* made = command.get();
        command->setCallback(&engine->sceneEditor()->timelineRowModel());
        EXPECT_TRUE(engine->services().undoFramework().push(command));
        settle();
        // With nothing created the id stays NoId, elementTime stops on it, and a later call tries
        // again.
        m_element = made->indexes().empty() ? NoId : made->indexes().front();
        return m_element;
    }
    // Times are stored in milliseconds: "1.5" typed as the start reads back as 1500, and "0.5" as
    // the fade as 500. If the element is gone the text is "none", which no row expects.
    QString elementTimeText(std::uint32_t element, unsigned row) const
    {
        const TimelineFragment* fragment = Archive::findCommittedObject<Timeline>(m_timeline)->findFragment(element);
        if (!fragment)
            return QStringLiteral("none");
        return QString::number(row == ElementStart ? fragment->getStart() : fragment->getFade());
    }

    // GoogleTest builds a new object for each test, so these ids are shared by the rows of one
    // test but not between tests. The methods look the objects up by id each time and keep no
    // pointers to them here.
    std::vector<std::uint32_t> m_boxes;
    std::uint32_t m_group = NoId;
    std::uint32_t m_station = NoId;
    std::uint32_t m_scene = NoId;
    std::uint32_t m_timeline = NoId;
    std::uint32_t m_element = NoId;
};

// A row names the panel, the field and the method that opens it, followed by its entries. An entry
// is the text typed, the text then shown with its suffix, the reason given, and the value stored
// afterwards. An empty reason marks an accepted text. A refused text stays visible as typed, while
// the stored value remains what it was: "7x" in the number field still shows "7x" over a stored 1.
// Each row ends with an accepted text.
const std::vector<Row>& rows()
{
    using F = InputFieldsInPanels;
    // The rows are run against one project, so their order counts. A refused entry expects the
    // value left by SetUp or by an entry before it, and what a kept row stores is still there for
    // later ones: the timing rows run in a timeline whose length has already become 90000. Put a
    // new entry for a refused text before the accepted one, or adapt its stored value.
    static const std::vector<Row> table = {
        {"Fixture properties panel",
         "number (UserNumberSpinBox)",
         &F::fixtureNumber,
         {{"100000", "100000", "100000 is more than 99999, the largest this field takes", "1"},
          {"2", "2", "2 is already the number of another one: the number stays 1.", "1"},
          {"7x", "7x", "\u201cx\u201d cannot be typed here", "1"},
          {"31", "31", "", "31"}}},
        {"Fixture properties panel",
         "name (QLineEdit)",
         &F::fixtureName,
         {{"Stage left", "Stage left", "", "Stage left"}, {"\b", "Box", "", "Box"}}},
        {"Fixture properties panel",
         "x position (LengthSpinBox)",
         &F::fixtureX,
         {{"999", "999cm", "999 is more than 800cm, the largest this field takes", "60"},
          {"60", "60cm", "60cm would take the fixture outside its space: it stays at 6cm.", "60"},
          {"1-", "1-cm", "\u201c-\u201d cannot be typed here", "60"},
          {"25", "25cm", "", "250"}}},
        {"Fixture properties panel",
         "angle (RotationSpinBox)",
         &F::fixtureAngle,
         {{"400", "400\u00b0", "400 is more than", "0"},
          {"4x", "4x\u00b0", "\u201cx\u201d cannot be typed here", "0"},
          {"45", "45\u00b0", "", "45"}}},
        {"Fixture properties panel",
         "maximum intensity (QSpinBox, percent)",
         &F::fixtureMaximumIntensity,
         {{"101", "101%", "101 is more than 100%, the largest this field takes", "100"},
          {"5%", "5%%", "\u201c%\u201d cannot be typed here: this field takes a number from 0% to 100%.", "100"},
          {"40", "40%", "", "40"}}},
        {"Fixture properties panel",
         "effect order (QSpinBox)",
         &F::fixtureEffectOrder,
         {{"2001", "2001", "2001 is more than 2000, the largest this field takes", "3"},
          {"0", "0", "0 is less than 1, the smallest this field takes", "3"},
          {"7x", "7x", "\u201cx\u201d cannot be typed here", "3"},
          {"12", "12", "", "12"}}},
        {"Station properties panel",
         "x position (LengthSpinBox)",
         &F::stationX,
         {{"999", "999cm", "999 is more than 800cm, the largest this field takes", "60"},
          {"60", "60cm", "60cm would take the station outside its space: it stays at 6cm.", "60"},
          {"1-", "1-cm", "\u201c-\u201d cannot be typed here", "60"},
          {"25", "25cm", "", "250"}}},
        {"Station properties panel",
         "y position (LengthSpinBox)",
         &F::stationY,
         {{"999", "999cm", "999 is more than 600cm, the largest this field takes", "100"},
          {"45", "45cm", "45cm would take the station outside its space: it stays at 10cm.", "100"},
          {"2x", "2xcm", "\u201cx\u201d cannot be typed here", "100"},
          {"12.5", "12.5cm", "", "125"}}},
        {"Group properties panel",
         "number (UserNumberSpinBox)",
         &F::groupNumber,
         {{"0", "0", "0 is less than 1, the smallest this field takes", "1"},
          {"5a", "5a", "\u201ca\u201d cannot be typed here", "1"},
          {"42", "42", "", "42"}}},
        {"Pixel grid panel",
         "rows (QSpinBox)",
         &F::samplerRows,
         {{"1001", "1001", "1001 is more than 1000, the largest this field takes", "1"},
          {"2x", "2x", "\u201cx\u201d cannot be typed here", "1"},
          {"6", "6", "", "6"}}},
        {"Project page, canvas",
         "width (LengthSpinBox)",
         &F::canvasWidth,
         {{"99999", "99999cm", "99999 is more than 8192cm, the largest this field takes", "8000"},
          {"9x", "9xcm", "\u201cx\u201d cannot be typed here", "8000"},
          {"9", "9cm", "9cm would leave spaces outside the canvas: the least that holds them is 90cm.", "8000"},
          {"150", "150cm", "", "1500"}}},
        {"Project page, canvas",
         "grid subdivisions (QSpinBox)",
         &F::canvasSubdivisions,
         {{"101", "101", "101 is more than 100, the largest this field takes", "4"},
          {"6-", "6-", "\u201c-\u201d cannot be typed here", "4"},
          {"8", "8", "", "8"}}},
        {"Scene editor, timeline scene",
         "length (NaturalTimeEditWidget)",
         &F::sceneLength,
         {{"2m!", "2m!", "\u201c!\u201d cannot be part of a time here", "60000"},
          {"x", "x", "\u201cx\u201d cannot be part of a time here", "60000"},
          {"1:30", "1:30.00", "", "90000"}}},
        {"Timeline editor, element timing",
         "start (NaturalTimeEditWidget)",
         &F::elementStart,
         {{"3s#", "3s#", "\u201c#\u201d cannot be part of a time here", "2000"}, {"1.5", "1.50", "", "1500"}}},
        {"Timeline editor, element timing",
         "fade (NaturalTimeEditWidget)",
         &F::elementFade,
         {{"1s?", "1s?", "\u201c?\u201d cannot be part of a time here", "0"}, {"0.5", "0.50", "", "500"}}},
        {"Array tool panel",
         "columns (QSpinBox)",
         &F::arrayColumns,
         {{"0", "0", "0 is less than 1, the smallest this field takes", "3"},
          {"4x", "4x", "\u201cx\u201d cannot be typed here", "3"},
          {"5", "5", "", "5"}}},
        {"Array tool panel",
         "x spacing (LengthSpinBox)",
         &F::arrayXSpacing,
         {{"1-", "1-cm", "\u201c-\u201d cannot be typed here", "0"}, {"2", "2cm", "", "20"}}},
    };
    return table;
}

// Adds nothing of its own and only gives the tests their suite name. The rows point at methods of
// the base class, which is why the tests name InputFieldsInPanels as the template argument.
class InputFieldsInPanelsTable : public InputFieldsInPanels
{
};

// Runs the whole table in one started application, so a failure in one row can carry over into the
// rows after it. When several rows fail, look at the first.
TEST_F(InputFieldsInPanelsTable, EachFieldRefusesWithItsReasonAndStoresOnlyValidValues)
{
    QString afterClose;
    AppTest::InputFieldTable::checkRows<InputFieldsInPanels>(*this, rows(), afterClose);
}

// What each field took is what the project keeps: saved, closed and opened
// again, the field shows what was typed. Not the rows whose panel drops the
// edit as it closes, so that the next row meets the field as it was (the
// pixel grid's editor cancelled, the canvas's edits undone, the array tool
// left without an array).
TEST_F(InputFieldsInPanelsTable, WhatEachFieldTookIsShownAgainAfterASaveAndAReopen)
{
    using F = InputFieldsInPanels;
    // The rows are picked out by their method pointers, so renaming a panel or field text in the
    // table does not affect the choice. A new row whose method discards its edit has to be added
    // to this list.
    const std::vector<Row> kept = AppTest::InputFieldTable::rowsWithout<F>(
        rows(), {&F::samplerRows, &F::canvasWidth, &F::canvasSubdivisions, &F::arrayColumns, &F::arrayXSpacing});
    // Guards against a filter that removes too much, which would let the test pass with little or
    // nothing checked. At present 12 of the 17 rows remain.
    ASSERT_GE(kept.size(), 8u);
    QString afterClose;
    // The lambda supplies the save, close and reopen step. The methods fetch their panels and
    // models through the engine on each call, so they can be called again afterwards without
    // holding on to widgets from before the project was closed.
    AppTest::InputFieldTable::checkRows<InputFieldsInPanels>(*this, kept, afterClose,
                                                             AppTest::InputFieldTable::Entry::Typed,
                                                             [this] { saveCloseAndReopen(); });
}

} // namespace InputFieldsInPanelsTestFile
