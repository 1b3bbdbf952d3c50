/*
 * Builds the walkthroughs from data and hands them to the library. addAll() fetches the two states
 * that decide availability, packs them with the library and the services into a Setup, and lets
 * addPainting() and then addControl() add their definitions through it. Each definition joins a
 * UUID, a title, an optional preparation and a list of step makers, and is added with a rule for
 * when it is available. Adding prepares nothing and builds no step: the lambdas run later, and
 * they hold the services by reference.
 */
#include "appengine/walkthrough/program_walkthroughs.h"

#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/walkthrough/project_data_availability.h"
#include "appengine/walkthrough/step_list_walkthrough.h"
#include "appengine/walkthrough/tag_scene_availability.h"
#include "appengine/walkthrough/walkthrough_library.h"
#include "appengine/walkthrough/walkthrough_lookup.h"
#include "appengine/walkthrough/walkthrough_services.h"
#include "appengine/walkthrough/walkthrough_step.h"
#include "appengine/walkthrough/walkthrough_steps.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/plan/plan_view.h"
#include "pellin_widgets/popover/popover.h"
#include "widgets/painter_widget.h"

#include <QAction>

namespace ProgramWalkthroughs {

namespace {

using Maker = WalkthroughSteps::Step (*)(const WalkthroughServices&);

// Text that is not a valid UUID gives a null QUuid rather than an error, so a typing slip would
// show only when ids are compared.
QUuid parsed(const char* text)
{
    return QUuid::fromString(QLatin1String(text));
}

void zoomPlanToFit(const WalkthroughServices& services)
{
    if (auto* view = WalkthroughLookup::first<PlanView>(services.mainWindow()))
        view->zoomToFit();
}

// The painter walkthroughs start from a closed painter panel and the whole plan.
void preparePainting(const WalkthroughServices& services)
{
    if (auto* panel = WalkthroughLookup::first<PainterWidget>(services.mainWindow()))
        Popover::closeAll(panel);
    zoomPlanToFit(services);
}

// trigger() toggles a checkable action, so only unchecked panels are triggered; triggering a
// checked one would hide it.
void prepareTour(const WalkthroughServices& services)
{
    zoomPlanToFit(services);
    if (services.preferences)
        for (unsigned panel :
             {VeskoPreferences::BrowserVisible, VeskoPreferences::PropertiesVisible, VeskoPreferences::ToolsVisible})
            if (QAction* action = services.preferences->actionFor(panel); action && !action->isChecked())
                action->trigger();
    if (services.selectionManager)
        services.selectionManager->selectSpace(0, SelectionManager::ClearAndSelect);
}

void prepareSceneTagging(const WalkthroughServices& services)
{
    if (!services.selectionManager)
        return;
    services.selectionManager->lock();
    services.selectionManager->clearSelection(48);
    services.selectionManager->clearSelection(45);
    services.selectionManager->unlock();
}

// Turns plain function pointers into makers without arguments by binding the services. Each lambda
// copies its pointer, since the loop variable is gone by the time a step is built, but refers to
// the services object, which must still exist then.
std::vector<StepListWalkthrough::StepMaker> steps(const WalkthroughServices& services,
                                                  std::initializer_list<Maker> makers)
{
    std::vector<StepListWalkthrough::StepMaker> list;
    for (Maker maker : makers)
        list.push_back([&services, maker] { return maker(services); });
    return list;
}

// Lives only for the length of addAll(), so what is added must not keep a reference to it; the
// lambdas capture the services object instead.
struct Setup
{
    WalkthroughLibrary& library;
    const WalkthroughServices& services;
    QAbstractState* projectOpen;
    QAbstractState* select;

    void add(StepListWalkthrough::Definition definition, std::unique_ptr<WalkthroughAvailability> availability)
    {
        library.add(std::make_unique<StepListWalkthrough>(std::move(definition), std::move(availability)));
    }
    // Each call makes a new object, as each walkthrough takes sole ownership of its availability.
    std::unique_ptr<WalkthroughAvailability> selecting() const
    {
        return std::make_unique<SelectStateAvailability>(select);
    }
    std::unique_ptr<WalkthroughAvailability> holding(unsigned arrayId) const
    {
        return std::make_unique<ProjectDataAvailability>(arrayId, projectOpen, select);
    }
};

void addPainting(Setup& setup)
{
    using namespace WalkthroughSteps;
    const WalkthroughServices& s = setup.services;
    // s is a reference to the services object itself, so capturing it by reference stays valid
    // after this function returns.
    const auto painting = [&s] { preparePainting(s); };
    // Unqualified, addFixture is this namespace's UUID function, which hides the step maker of the
    // same name despite the using directive; the maker therefore needs its qualifier. The context
    // is given twice and both must match, as title() later looks the marked text up under the
    // definition's context.
    setup.add({addFixture(), "AddFixtureWalkthrough", QT_TRANSLATE_NOOP("AddFixtureWalkthrough", "Add a fixture"),
               false, painting,
               steps(s, {showPainterWidget, showFixtureLibrary, selectFixtureType, WalkthroughSteps::addFixture,
                         finishFixturePainter})},
              setup.holding(34));
    setup.add({ProgramWalkthroughs::addScene(), "AddSceneWalkthrough",
               QT_TRANSLATE_NOOP("AddSceneWalkthrough", "Add a scene"), false, painting,
               steps(s, {showPainterWidget, showSceneLibrary, activateScenePainter, WalkthroughSteps::addScene})},
              setup.selecting());
    setup.add({addSpace(), "AddSpaceWalkthrough", QT_TRANSLATE_NOOP("AddSpaceWalkthrough", "Add a space"), false,
               painting, steps(s, {showPainterWidget, activateSpacePainter, addRectangularSpace, finishSpacePainter})},
              setup.selecting());
}

void addControl(Setup& setup)
{
    using namespace WalkthroughSteps;
    const WalkthroughServices& s = setup.services;
    // The empty braces leave prepare unset, which Sequence::prepare() skips.
    setup.add({addTag(),
               "AddTagWalkthrough",
               QT_TRANSLATE_NOOP("AddTagWalkthrough", "Add a tag set"),
               false,
               {},
               steps(s, {raiseControlTab, openConfigureTagsHelper, addTagSet, selectBehaviour, configureTagSet})},
              setup.selecting());
    // The tour is the one definition that sets navigable, which Sequence passes to its
    // WalkthroughSequence base.
    setup.add({guiTour(), "GuiTourWalkthrough", QT_TRANSLATE_NOOP("GuiTourWalkthrough", "Tour the UI"), true,
               [&s] { prepareTour(s); },
               steps(s, {highlightCanvas, highlightBrowser, highlightProperties, highlightTools, highlightSimulation,
                         highlightHome})},
              setup.selecting());
    setup.add({patchFixture(), "PatchFixtureWalkthrough",
               QT_TRANSLATE_NOOP("PatchFixtureWalkthrough", "Patch a fixture"), false, [&s] { zoomPlanToFit(s); },
               steps(s, {dragFixture, dropFixturesOnPatch})},
              setup.holding(4));
    setup.add({scheduleEvent(),
               "ScheduleEventWalkthrough",
               QT_TRANSLATE_NOOP("ScheduleEventWalkthrough", "Schedule an event"),
               false,
               {},
               steps(s, {raiseControlTab, openScheduleHelper, addEvent})},
              setup.selecting());
    setup.add({tagScene(), "TagSceneWalkthrough", QT_TRANSLATE_NOOP("TagSceneWalkthrough", "Tag scenes"), false,
               [&s] { prepareSceneTagging(s); },
               steps(s, {raiseControlTab, openSceneTaggingHelper, selectScene, setSceneTags})},
              std::make_unique<TagSceneAvailability>(setup.projectOpen, setup.select));
}

} // namespace

// Parsed on the first call and kept until the program ends, so callers may hold the reference. The
// same goes for the seven functions below. Changing a text would cut the walkthrough off from
// whatever was saved under the old id.
const QUuid& addFixture()
{
    static const QUuid id = parsed("{77AA0E0D-5E1F-4DE5-89FA-1EE2DB263B10}");
    return id;
}

const QUuid& addScene()
{
    static const QUuid id = parsed("{DB6B7A89-1D48-4533-82EA-E20586F520DC}");
    return id;
}

const QUuid& addSpace()
{
    static const QUuid id = parsed("{146F029F-8EB6-4B64-8EA4-B993CE54C1AB}");
    return id;
}

const QUuid& addTag()
{
    static const QUuid id = parsed("{BF616192-1D3C-48DF-A9AB-65EC83DE732B}");
    return id;
}

const QUuid& guiTour()
{
    static const QUuid id = parsed("{9D1F2A2D-F578-429B-8C94-90E72396DBF6}");
    return id;
}

const QUuid& patchFixture()
{
    static const QUuid id = parsed("{6BB33B3E-13DC-4AB2-BE8A-475D75E75BC0}");
    return id;
}

const QUuid& scheduleEvent()
{
    static const QUuid id = parsed("{6C036C85-071A-4B45-83F0-E13DB1FF9B9A}");
    return id;
}

const QUuid& tagScene()
{
    static const QUuid id = parsed("{E35361A4-ECD3-41C7-911F-3EC449BA4193}");
    return id;
}

// Without a state machine both states are null: the walkthroughs are still added, but none can
// become available, since a null select state is never active.
void addAll(WalkthroughLibrary& library, const WalkthroughServices& services)
{
    VeskoStateMachine* machine = services.stateMachine;
    QAbstractState* projectOpen = machine ? machine->projectOpenState() : nullptr;
    QAbstractState* select = machine ? machine->selectState() : nullptr;
    Setup setup{library, services, projectOpen, select};
    addPainting(setup);
    addControl(setup);
}

} // namespace ProgramWalkthroughs
