// The timeline element painter on a real project: a timeline scene open in
// the scene editor over a running mode machine, its rows read from the
// project, its elements created through the undo framework as the timeline
// widget would drive it.

#include "appengine/services/activate_scene_editor_event.h"
#include "appengine/services/activate_timeline_element_painter_event.h"
#include "appengine/services/deactivate_scene_editor_event.h"
#include "appengine/services/modes/timeline_element_painter_state.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_state_machine.h"
#include "application/placement_project.h"
#include "commands/create_timeline_elements_command.h"
#include "commands/operations/scene_operations.h"
#include "editor/timescale_model.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_template_element_editor.h"
#include "editors/vesko_timeline_el_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "media/media_meta_data_provider.h"
#include "model/core/media_clip.h"
#include "model/programming/chase_parameters.h"
#include "model/programming/scene_parameters.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "plan/time_cursor.h"
#include "plan/timeline_element_painter.h"
#include "programming/presets/colour_sequence_preset_template.h"
#include "programming/presets/media_preset_template.h"
#include "programming/presets/preset_library.h"
#include "programming/presets/rainbow_preset_template.h"
#include "programming/presets/static_scene_preset_template.h"
#include "programming/presets/white_preset_template.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QUndoStack>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace TimelineElementPainterTestFile {

using namespace std::chrono_literals;
using Id = PresetTemplates::PresetTemplateId;

constexpr Id SequenceId = 0;
constexpr Id WhiteId = 1;
constexpr Id RainbowId = 2;
constexpr Id ClipId = 3;
constexpr std::int64_t Length = 60000;
// Pixels per millisecond at which 10 ms grid steps keep every time as it is
// and no element edge lies within 5 pixels of a time 50 ms away.
constexpr double Fine = 1.0;

// The preset library as a project has it: the Colour Sequence (its
// default), two effects and one media clip, each with the id the project gave.
class Library : public PresetTemplates::Library
{
public:
    Library(MediaMetaDataProvider& media, const QUuid& clip)
    {
        addTemplate(PresetTemplates::catalogueEntry<ColourSequencePresetTemplate>());
        addTemplate(PresetTemplates::catalogueEntry<WhitePresetTemplate>());
        addTemplate(PresetTemplates::catalogueEntry<RainbowPresetTemplate>());
        Entry entry;
        entry.uuid = clip;
        entry.factory = std::make_unique<PresetTemplates::ConcreteFactory<MediaPresetTemplate>>(
            [] { return QStringLiteral("Waves"); }, [clip, &media](const PresetTemplates::Library& library) {
                return std::make_unique<MediaPresetTemplate>(library, clip, 0, media);
            });
        addTemplate(std::move(entry));
        setIds({{ColourSequencePresetTemplate::staticUuid(), SequenceId},
                {WhitePresetTemplate::staticUuid(), WhiteId},
                {RainbowPresetTemplate::staticUuid(), RainbowId},
                {clip, ClipId}});
    }
    QUuid defaultTemplateUuid() const override { return ColourSequencePresetTemplate::staticUuid(); }
};

class TimelineElementPainting : public AppTest::PlacementProject
{
protected:
    void SetUp() override
    {
        PlacementProject::SetUp();
        TimelineElCommand::setIdleWaiter([] {});
        edit([this] {
            SpaceLocation at;
            at.spaceId = 0;
            sceneId = VeskoOperations::createTimelineScene(at);
            timelineId = Archive::findCommittedObject<Scene>(sceneId)->getContentId();
            Archive::editObject<Timeline>(timelineId)->setLength(std::int32_t(Length));
            auto clip = std::make_shared<MediaClip>();
            clip->setResource(clipUuid);
            Archive::ObjectId id = 0;
            Archive::addObject(MediaClip::_getArrayId(), id, Archive::PointerBase(std::shared_ptr<Archive::ObjectBase>(clip)));
            clipId = id;
        });
        index();
        releaseControl();
        ASSERT_FALSE(QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
        machine.start();
        settle();
        machine.openProject();
        settle();
        ASSERT_TRUE(editor.activate(sceneId));
        machine.postEvent(new ActivateSceneEditorEvent);
        settle();
        row = VeskoTimelineRowModel::spaceRowKey(0);
        painter.parameters().setPresetTemplateId(SequenceId);
    }
    void TearDown() override
    {
        releaseControl();
        TimelineElCommand::setIdleWaiter({});
        stack().clear();
        PlacementProject::TearDown();
    }
    void settle() { flushStateMachineEvents(&machine); }
    // As the keyboard sends it: Control held on its press, no longer on its release.
    void key(QWidget& window, QEvent::Type type, bool repeat = false)
    {
        const Qt::KeyboardModifiers held = type == QEvent::KeyPress ? Qt::ControlModifier : Qt::NoModifier;
        QKeyEvent event(type, Qt::Key_Control, held, QString(), repeat);
        QCoreApplication::sendEvent(&window, &event);
    }
    // Whether the application believes Control is held when a mode starts.
    void releaseControl()
    {
        QWidget window;
        key(window, QEvent::KeyRelease);
    }
    void enter()
    {
        painter.action()->setChecked(true);
        settle();
        ASSERT_TRUE(machine.timelineElementPainterState()->active());
    }
    QUndoStack& stack() { return *undo.baseStack(); }
    Archive::ConstObjectPtr<Timeline> timeline() const { return Archive::findObject<Timeline>(timelineId); }
    // (start, end) of every element on the timeline, by start.
    std::vector<std::pair<std::int32_t, std::int32_t>> spans() const
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> result;
        const auto shown = timeline();
        const Pellin::Bitvector ids = shown->getElementIdSet();
        for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id)) {
            const TimelineFragment* fragment = shown->findFragment(std::uint32_t(id));
            result.emplace_back(fragment->getStart(), fragment->getEnd());
        }
        std::sort(result.begin(), result.end());
        return result;
    }
    // An element already on the row, placed as the user did before.
    void existing(std::int32_t start, std::int32_t end)
    {
        CreateTimelineElementsCommand::Element element;
        element.element.setType(TimelineElColour);
        element.element.linkedRows.insert(FixOrGroupKey::fromUInt64(row));
        element.start = start;
        element.end = end;
        auto command = std::make_unique<CreateTimelineElementsCommand>(timelineId, element);
        command->setCallback(&editor.timelineRowModel());
        ASSERT_TRUE(undo.push(command));
    }
    // The widget's click: the row under the pointer, then the press's time.
    void click(std::int64_t time, double scale = Fine)
    {
        painter.setRow(row);
        painter.updatePointer(time, scale);
        painter.placeAtClick(time, scale);
        settle();
    }
    // The widget's drag: press, rightward move past the drag distance, moves, release.
    void drag(std::int64_t from, std::initializer_list<std::int64_t> moves, double scale = Fine)
    {
        painter.setRow(row);
        painter.updatePointer(from, scale);
        painter.beginDrag();
        for (const std::int64_t to : moves)
            painter.updatePointer(to, scale);
    }

    std::uint32_t sceneId = 0;
    std::uint32_t timelineId = 0;
    std::uint32_t clipId = 0;
    QUuid clipUuid = QUuid::createUuid();
    std::uint64_t row = 0;
    MediaMetaDataProvider media;
    Library library{media, clipUuid};
    VeskoStateMachine machine;
    TimeCursor cursor;
    const std::shared_ptr<SceneEditor> ownEditor = SceneEditor::create(&library);
    SceneEditor& editor = *ownEditor;
    VeskoPreferences preferences;
    UndoFramework undo;
    TimelineElementPainter painter{machine, cursor, editor, preferences, library, undo};
};

TEST_F(TimelineElementPainting, TheAddPresetActionEntersAndLeavesTheMode)
{
    QSignalSpy active(&painter, &TimelineElementPainter::activeChanged);
    EXPECT_EQ(painter.action()->text(), "Add preset");
    painter.action()->setChecked(true);
    settle();
    EXPECT_TRUE(machine.timelineElementPainterState()->active());
    EXPECT_EQ(painter.state(), TimelineElementPainter::Armed);
    EXPECT_TRUE(painter.singlePlacement());
    painter.action()->setChecked(false);
    settle();
    EXPECT_FALSE(machine.timelineElementPainterState()->active());
    EXPECT_EQ(painter.state(), TimelineElementPainter::Inactive);
    ASSERT_EQ(active.count(), 2);
    EXPECT_TRUE(active.at(0).at(0).toBool());
    EXPECT_FALSE(active.at(1).at(0).toBool());
}

TEST_F(TimelineElementPainting, EscapeDuringADragCancelsOnlyTheDragAndASecondLeavesTheMode)
{
    enter();
    drag(1000, {4000});
    ASSERT_EQ(painter.state(), TimelineElementPainter::Dragging);
    ASSERT_TRUE(painter.isValid());
    painter.cancelDrag();
    EXPECT_EQ(painter.state(), TimelineElementPainter::Cancelled);
    EXPECT_FALSE(painter.isValid());
    EXPECT_TRUE(machine.timelineElementPainterState()->active());
    // The release returns to painting without creating anything.
    painter.resumeAfterCancel();
    settle();
    EXPECT_EQ(painter.state(), TimelineElementPainter::Armed);
    EXPECT_TRUE(spans().empty());
    EXPECT_EQ(stack().count(), 0);

    machine.exitCurrentMode();
    settle();
    EXPECT_TRUE(machine.editSceneState()->active());
    EXPECT_EQ(painter.state(), TimelineElementPainter::Inactive);
    EXPECT_FALSE(painter.action()->isChecked());
    // Leaving the mode takes the painter's pointer off the time cursor.
    EXPECT_FALSE(cursor.time());
    // The deactivation the unchecked action posted is discarded.
    settle();
    EXPECT_TRUE(machine.editSceneState()->active());
}

TEST_F(TimelineElementPainting, HoldingControlKeepsPaintingAndOnlyKeysOfWindowsCount)
{
    enter();
    QWidget window;
    // A key of an object that is no window is not looked at.
    QObject other;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(&other, &press);
    EXPECT_TRUE(painter.singlePlacement());
    key(window, QEvent::KeyPress);
    EXPECT_FALSE(painter.singlePlacement());
    key(window, QEvent::KeyRelease);
    EXPECT_TRUE(painter.singlePlacement());
    key(window, QEvent::KeyPress, true); // an auto-repeat changes nothing
    EXPECT_TRUE(painter.singlePlacement());
    // Nothing placed yet: the mode stays.
    settle();
    EXPECT_TRUE(machine.timelineElementPainterState()->active());
    // Leaving the scene editor ends the mode too.
    machine.postEvent(new DeactivateSceneEditorEvent);
    settle();
    EXPECT_EQ(painter.state(), TimelineElementPainter::Inactive);
    key(window, QEvent::KeyPress);
    EXPECT_TRUE(painter.singlePlacement()); // no longer listening
}

TEST_F(TimelineElementPainting, WithControlHeldTwoClicksMakeTwoElementsAndReleasingControlEndsTheMode)
{
    enter();
    QWidget window;
    key(window, QEvent::KeyPress);
    click(1000);
    click(30000);
    EXPECT_EQ(spans(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1000, 11000}, {30000, 40000}}));
    EXPECT_EQ(stack().count(), 2); // one undo step each
    EXPECT_TRUE(machine.timelineElementPainterState()->active());
    EXPECT_EQ(painter.state(), TimelineElementPainter::Armed);
    key(window, QEvent::KeyRelease);
    settle();
    EXPECT_FALSE(machine.timelineElementPainterState()->active());
    EXPECT_TRUE(machine.editSceneState()->active());
}

TEST_F(TimelineElementPainting, OneClickMakesOneUndoableElementOfTheTemplateAndEndsTheMode)
{
    painter.parameters().setPresetTemplateId(WhiteId);
    painter.parameters().setValue({PresetTemplates::PropertyKind::Intensity, 0}, 100);
    preferences.setValue(VeskoPreferences::DefaultFadeTime, QVariant(qint64(1500)));
    enter();
    click(2000);
    EXPECT_FALSE(machine.timelineElementPainterState()->active());
    EXPECT_EQ(painter.state(), TimelineElementPainter::Inactive);
    ASSERT_EQ(spans(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{2000, 12000}}));
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("New Timeline Element"));
    const auto shown = timeline();
    const auto id = std::uint32_t(shown->getElementIdSet().find_first());
    const TimelineFragment* made = shown->findFragment(id);
    EXPECT_EQ(made->getFade(), 1500);
    EXPECT_EQ(made->getRelease(), 0);
    const TimelineEl& element = made->getTimelineEl();
    EXPECT_EQ(element.getType(), WhitePresetTemplate::ElementType);
    EXPECT_EQ(element.getPresetTemplateKey(), WhiteId);
    EXPECT_EQ(element.linkedRows, (std::set<FixOrGroupKey>{FixOrGroupKey::fromUInt64(row)}));
    WhitePresetTemplate white(library);
    const PresetTemplates::AbstractPresetTemplate& reader = white;
    EXPECT_EQ(reader.getValue(element, {PresetTemplates::PropertyKind::Intensity, 0}).toInt(), 100);
    preferences.resetToDefault(VeskoPreferences::DefaultFadeTime);

    stack().undo();
    EXPECT_TRUE(spans().empty());
}

// The Colour Sequence keeps a loop time and a fade time; its panels show a
// step time and a fade share worked out from them. Both the painter's kept
// values and the painted element's editor must work them out, or they show
// and write back zeros.
TEST_F(TimelineElementPainting, AStepTimeSetBeforePaintingIsTheStepTimeOfThePaintedElementAndItsEdits)
{
    const PresetTemplates::PropertyKey step{PresetTemplates::PropertyKind::StepTime, 0};
    const PresetTemplates::PropertyKey fade{PresetTemplates::PropertyKind::FadeFraction, 0};
    TimelineElementPainterParameters& parameters = painter.parameters();
    enter();
    ASSERT_TRUE(parameters.setValue(step, QVariant::fromValue(500ms)));
    ASSERT_TRUE(parameters.setValue(fade, 0.5));
    parameters.setPresetTemplateId(WhiteId);
    parameters.setPresetTemplateId(SequenceId);
    EXPECT_DOUBLE_EQ(parameters.value(step).toDouble(), 500.0) << "kept while another template was chosen";
    EXPECT_DOUBLE_EQ(parameters.value(fade).toDouble(), 0.5);

    click(2000);
    VeskoTimelineElEditor& elements = *editor.timelineElEditor();
    elements.setUndoFramework(&undo);
    ASSERT_EQ(elements.selection().count(), 1u);
    VeskoPresetTemplateElementEditor& shown = elements.elementEditor();
    EXPECT_DOUBLE_EQ(shown.value(step).toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(shown.value(fade).toDouble(), 0.5);

    ASSERT_TRUE(shown.setValue(step, QVariant::fromValue(1000ms)));
    const auto id = std::uint32_t(timeline()->getElementIdSet().find_first());
    const auto* record = timeline()->findFragment(id)->getTimelineEl().parametersAs<ChaseParameters>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->timing, 4000u) << "four steps of a second";
    EXPECT_EQ(record->stepTime, 500) << "the fade keeps its half of the step";
    EXPECT_DOUBLE_EQ(shown.value(step).toDouble(), 1000.0);

    stack().undo();
    EXPECT_DOUBLE_EQ(shown.value(step).toDouble(), 500.0) << "the undone record is read again";
    EXPECT_DOUBLE_EQ(shown.value(fade).toDouble(), 0.5);
}

TEST_F(TimelineElementPainting, AModeEnteredWithoutTheActionStillEndsAfterOnePlacement)
{
    machine.postEvent(new ActivateTimelineElementPainterEvent);
    settle();
    ASSERT_EQ(painter.state(), TimelineElementPainter::Armed);
    EXPECT_FALSE(painter.action()->isChecked());
    click(1000);
    EXPECT_EQ(spans().size(), 1u);
    EXPECT_FALSE(machine.timelineElementPainterState()->active());
    EXPECT_TRUE(machine.editSceneState()->active());
}

TEST_F(TimelineElementPainting, ClickTimesAreSnappedAndClampedToTheTimelineAndTheNextElement)
{
    existing(20000, 25000);
    struct Case
    {
        const char* what;
        std::int64_t time;
        double scale;
        bool snapping;
        std::optional<std::pair<std::int32_t, std::int32_t>> made;
    } const cases[] = {
        {"a click makes ten seconds", 1000, Fine, true, std::make_pair(1000, 11000)},
        {"it ends where the next element starts", 15000, Fine, true, std::make_pair(15000, 20000)},
        {"50 ms before the end it reaches back from the end", Length - 50, Fine, true,
         std::make_pair(std::int32_t(Length - 100), std::int32_t(Length))},
        {"at the end nothing is created", Length, Fine, true, std::nullopt},
        {"past the end is at the end", Length + 5000, Fine, true, std::nullopt},
        {"before 0 is at 0", -300, Fine, true, std::make_pair(0, 10000)},
        {"inside an element nothing is created", 22000, Fine, true, std::nullopt},
        // 0.05 px/ms: the grid is 50 ms, an edge within 100 ms is taken.
        {"near an edge the start snaps to it", 25080, 0.05, true, std::make_pair(25000, 35000)},
        {"without snapping it falls on the grid", 25080, 0.05, false, std::make_pair(25100, 35100)},
        {"near the end it snaps to the end and makes nothing", Length - 60, 0.05, true, std::nullopt},
    };
    QWidget window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor.timelineElEditor()->snapAction()->setChecked(c.snapping);
        enter();
        key(window, QEvent::KeyPress); // keeps the mode after each placement
        const auto before = spans();
        click(c.time, c.scale);
        auto after = spans();
        if (!c.made) {
            EXPECT_EQ(after, before);
        } else {
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_NE(std::find(after.begin(), after.end(), *c.made), after.end());
            stack().undo();
        }
        key(window, QEvent::KeyRelease);
        painter.action()->setChecked(false);
        settle();
    }
}

TEST_F(TimelineElementPainting, ADragGrowsOnlyRightOfItsStartAndIsRefusedAcrossAnExistingElement)
{
    existing(10000, 12000);
    enter();
    // Back left of the start the end stays 100 ms after it.
    drag(5000, {8000, 3000});
    EXPECT_EQ(painter.ghostStart(), 5000);
    EXPECT_EQ(painter.ghostEnd(), 5100);
    EXPECT_TRUE(painter.isValid());
    EXPECT_EQ(cursor.time(), std::optional(5100ms));
    // Touching the next element is allowed, crossing it is not: the ghost
    // shows the refusing colour and the release creates nothing.
    painter.updatePointer(10000, Fine);
    EXPECT_TRUE(painter.isValid());
    painter.updatePointer(13000, Fine);
    EXPECT_EQ(painter.ghostEnd(), 13000);
    EXPECT_FALSE(painter.isValid());
    painter.finishDrag();
    settle();
    EXPECT_EQ(spans(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{10000, 12000}}));
    EXPECT_EQ(stack().count(), 1);
    // Nothing was placed, so the mode goes on.
    EXPECT_EQ(painter.state(), TimelineElementPainter::Armed);
    EXPECT_TRUE(machine.timelineElementPainterState()->active());
    // A drag ending on the element's start creates one, and the mode ends.
    drag(6000, {9997}); // 3 pixels from the edge
    painter.finishDrag();
    settle();
    EXPECT_EQ(spans(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{6000, 10000}, {10000, 12000}}));
    EXPECT_FALSE(machine.timelineElementPainterState()->active());
}

TEST_F(TimelineElementPainting, OnlySpaceAndSpaceGroupRowsTakeATemplate)
{
    EXPECT_TRUE(painter.canPlaceOnRow(VeskoTimelineRowModel::spaceRowKey(0)));
    EXPECT_TRUE(painter.canPlaceOnRow(VeskoTimelineRowModel::groupRowKey(7)));
    EXPECT_FALSE(painter.canPlaceOnRow(FixOrGroupKey::makeFixture(1).toUInt64()));
    EXPECT_FALSE(painter.canPlaceOnRow(0));
    // A click outside any row does nothing.
    enter();
    painter.setRow(0);
    painter.placeAtClick(1000, Fine);
    EXPECT_EQ(painter.state(), TimelineElementPainter::Armed);
    EXPECT_TRUE(spans().empty());
}

TEST_F(TimelineElementPainting, TemplateValuesSwitchedABAAreKeptWhileTheModeLasts)
{
    const PresetTemplates::PropertyKey intensity{PresetTemplates::PropertyKind::Intensity, 0};
    TimelineElementPainterParameters& parameters = painter.parameters();
    QSignalSpy ids(&painter, &TimelineElementPainter::presetTemplateIdChanged);
    enter();
    parameters.setPresetTemplateId(WhiteId);
    EXPECT_EQ(parameters.value(intensity).toInt(), 255); // the template's default
    ASSERT_TRUE(parameters.setValue(intensity, 40));
    parameters.setPresetTemplateId(RainbowId);
    EXPECT_FALSE(parameters.value(intensity).isValid());
    parameters.setPresetTemplateId(WhiteId);
    EXPECT_EQ(parameters.value(intensity).toInt(), 40);
    EXPECT_EQ(ids.count(), 3);
    // The current values outlast the mode; the kept ones of others do not.
    ASSERT_TRUE(parameters.setValue(intensity, 60));
    parameters.setPresetTemplateId(RainbowId);
    parameters.setPresetTemplateId(WhiteId);
    EXPECT_EQ(parameters.value(intensity).toInt(), 60);
    painter.action()->setChecked(false);
    settle();
    EXPECT_EQ(parameters.presetTemplateId(), WhiteId);
    EXPECT_EQ(parameters.value(intensity).toInt(), 60);
    enter();
    // Left while another template was current, A starts from its defaults.
    parameters.setPresetTemplateId(RainbowId);
    painter.action()->setChecked(false);
    settle();
    enter();
    parameters.setPresetTemplateId(WhiteId);
    EXPECT_EQ(parameters.value(intensity).toInt(), 255);
}

TEST_F(TimelineElementPainting, WithoutATemplateNothingIsReadOrChangedAndTheActionsAreOff)
{
    TimelineElementPainterParameters fresh(library);
    EXPECT_EQ(fresh.presetTemplateId(), PresetTemplates::AbstractEditor::NoTemplate);
    EXPECT_EQ(fresh.rememberedUuid(), ColourSequencePresetTemplate::staticUuid());
    EXPECT_FALSE(fresh.value({PresetTemplates::PropertyKind::Intensity, 0}).isValid());
    EXPECT_FALSE(fresh.setValue({PresetTemplates::PropertyKind::Intensity, 0}, 3));
    EXPECT_TRUE(fresh.properties().empty());
    EXPECT_FALSE(fresh.resetAction()->isEnabled());
    EXPECT_FALSE(fresh.randomiseAction()->isEnabled());
    QSignalSpy values(&fresh, &TimelineElementPainterParameters::propertyValuesChanged);
    fresh.randomise();
    fresh.resetToDefaults();
    EXPECT_EQ(values.count(), 0);
    // An id the library does not hold selects none.
    fresh.setPresetTemplateId(77);
    EXPECT_EQ(fresh.presetTemplateId(), PresetTemplates::AbstractEditor::NoTemplate);
    fresh.setPresetTemplateId(WhiteId);
    EXPECT_TRUE(fresh.resetAction()->isEnabled());
    EXPECT_EQ(fresh.properties().size(), 2u);
}

TEST_F(TimelineElementPainting, DeletingTheCurrentMediaClipOrSceneFallsBackToTheColourSequence)
{
    TimelineElementPainterParameters& parameters = painter.parameters();
    parameters.setPresetTemplateId(ClipId);
    ASSERT_EQ(parameters.presetTemplateId(), ClipId);
    EXPECT_EQ(painter.currentPreset(), clipUuid);
    Pellin::Bitvector other(10);
    other.set(clipId + 1);
    painter.releaseMediaClips(other);
    EXPECT_EQ(parameters.presetTemplateId(), ClipId);
    Pellin::Bitvector clips(10);
    clips.set(clipId);
    painter.releaseMediaClips(clips);
    EXPECT_EQ(parameters.presetTemplateId(), SequenceId);
    EXPECT_EQ(painter.currentPreset(), ColourSequencePresetTemplate::staticUuid());

    // A removed scene whose template is remembered does the same.
    parameters.setPresetTemplateId(WhiteId);
    parameters.setRememberedUuid(Scene::presetUuid(4));
    Pellin::Bitvector scenes(500);
    scenes.set(4);
    painter.onScenesRemoved(scenes);
    EXPECT_EQ(parameters.presetTemplateId(), SequenceId);
}

TEST_F(TimelineElementPainting, ATemplateAppliedFromAMediaClipIsTakenOnlyWhilePaintingIdly)
{
    painter.selectPresetTemplateIfIdle(WhiteId);
    EXPECT_EQ(painter.parameters().presetTemplateId(), SequenceId); // not painting
    enter();
    painter.selectPresetTemplateIfIdle(WhiteId);
    EXPECT_EQ(painter.parameters().presetTemplateId(), WhiteId);
    drag(1000, {3000});
    painter.selectPresetTemplateIfIdle(RainbowId);
    EXPECT_EQ(painter.parameters().presetTemplateId(), WhiteId); // mid-drag
    painter.cancelDrag();
    painter.selectPresetTemplateIfIdle(RainbowId);
    EXPECT_EQ(painter.parameters().presetTemplateId(), RainbowId);
}

TEST_F(TimelineElementPainting, AStaticSceneElementFadesAsItsLookAndLiesOnlyInsideItsScenesSpace)
{
    EXPECT_EQ(painter.defaultFadeTime(), 2000); // the preference's default
    std::uint32_t still = 0;
    std::uint32_t inner = 0;
    std::uint32_t outside = 0;
    edit([&] {
        SpaceLocation at;
        at.spaceId = 0;
        still = VeskoOperations::createStaticKindScene(at, 35);
        outside = TarnelOperations::createSpace(QPointF(2000, 0), QPolygonF(QRectF(0, 0, 100, 100)), 0xFFFFFFFFu);
    });
    inner = space(QRectF(0, 0, 100, 100));
    const std::uint32_t look = Archive::findObject<Scene>(still)->getContentId();
    PresetTemplates::Library::Entry entry;
    entry.uuid = Scene::presetUuid(still);
    entry.factory = std::make_unique<PresetTemplates::ConcreteFactory<StaticScenePresetTemplate>>(
        [] { return QStringLiteral("Evening"); }, [uuid = entry.uuid, look](const PresetTemplates::Library& owner) {
            return std::make_unique<StaticScenePresetTemplate>(owner, uuid, look);
        });
    library.addTemplate(std::move(entry));
    constexpr Id StillId = 4;
    library.setIds({{Scene::presetUuid(still), StillId}});
    painter.parameters().setPresetTemplateId(StillId);
    ASSERT_EQ(painter.parameters().presetTemplateId(), StillId);
    EXPECT_EQ(painter.defaultFadeTime(), 350); // hundredths of a second
    EXPECT_TRUE(painter.canPlaceOnRow(VeskoTimelineRowModel::spaceRowKey(0)));
    EXPECT_TRUE(painter.canPlaceOnRow(VeskoTimelineRowModel::spaceRowKey(inner)));
    EXPECT_FALSE(painter.canPlaceOnRow(VeskoTimelineRowModel::spaceRowKey(outside)));
    EXPECT_FALSE(painter.canPlaceOnRow(VeskoTimelineRowModel::groupRowKey(9))); // no such space group
    // Any other template lies on any space.
    painter.parameters().setPresetTemplateId(WhiteId);
    EXPECT_TRUE(painter.canPlaceOnRow(VeskoTimelineRowModel::spaceRowKey(outside)));
    EXPECT_EQ(painter.defaultFadeTime(), 2000);

    painter.parameters().setPresetTemplateId(StillId);
    enter();
    click(4000);
    const auto shown = timeline();
    ASSERT_EQ(shown->getElementCount(), 1u);
    const TimelineFragment* made = shown->findFragment(std::uint32_t(shown->getElementIdSet().find_first()));
    EXPECT_EQ(made->getFade(), 350);
    EXPECT_EQ(made->getTimelineEl().parametersAs<SceneParameters>()->sceneId, std::int32_t(look));
}

TEST_F(TimelineElementPainting, RowsSnapAndGapsFollowTheElementsOfEachRow)
{
    existing(1000, 2000);
    existing(2000, 3000);
    TimelineRowModel& rows = editor.timelineRowModel();
    ASSERT_EQ(rows.timelineId(), std::int32_t(timelineId));
    EXPECT_EQ(rows.timelineLength(), Length);
    EXPECT_EQ(rows.clampToTimeline(-5), 0);
    EXPECT_EQ(rows.clampToTimeline(Length + 1), Length);
    const auto* edges = rows.rowBoundaries(row);
    ASSERT_NE(edges, nullptr);
    ASSERT_EQ(edges->size(), 3u);
    // Two touching elements share one edge.
    EXPECT_NE(edges->at(2000).first, -1);
    EXPECT_NE(edges->at(2000).second, -1);
    EXPECT_EQ(rows.rowBoundaries(FixOrGroupKey::makeFixture(1).toUInt64()), nullptr);
    struct Span
    {
        std::int64_t a, b;
        bool occupied;
    } const spansTable[] = {{0, 1000, false}, {3000, 4000, false}, {500, 1500, true},  {1500, 1600, true},
                            {2500, 3500, true}, {0, 4000, true},   {900, 1000, false}, {1000, 1000, true}};
    for (const Span& s : spansTable) {
        SCOPED_TRACE(s.a);
        EXPECT_EQ(rows.isSpanOccupied(row, s.a, s.b), s.occupied);
    }
    EXPECT_EQ(rows.nextStart(row, 0), 1000);
    EXPECT_EQ(rows.nextStart(row, 1500), 2000);
    EXPECT_EQ(rows.nextStart(row, 3000), Length);
    EXPECT_EQ(rows.nearestBoundary(1900, 0, false, true), 2000);
    EXPECT_EQ(rows.nearestBoundary(1900, 2000, true, true), 1000);
    EXPECT_EQ(rows.nearestBoundary(59000, 0, false, true), 3000);
    EXPECT_EQ(rows.nearestBoundary(59000, 0, false, false), Length);
    EXPECT_EQ(TimelineRowModel::snapToBoundary(1996, 2000, 1.0), std::optional<std::int64_t>(2000));
    EXPECT_EQ(TimelineRowModel::snapToBoundary(1995, 2000, 1.0), std::nullopt);
    // The grid: 10 ms steps halved at 1 px/ms, 100 ms halved at 0.1 px/ms.
    EXPECT_EQ(TimescaleModel::snapTime(1233, 1.0), 1235);
    EXPECT_EQ(TimescaleModel::snapTime(1226, 0.1), 1250);
    // Undoing an element drops the edges of its row.
    stack().undo();
    EXPECT_EQ(rows.rowBoundaries(row)->size(), 2u);
}

} // namespace TimelineElementPainterTestFile
