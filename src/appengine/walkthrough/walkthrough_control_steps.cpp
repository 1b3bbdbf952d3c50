/*
 * Builds the steps that lead a user through tag sets, the schedule and scene tagging. Each
 * function looks its widget up below the main window at the moment it is called, makes a step
 * pointing at it, and wires up what ends the step: an event, an action, a helper's page change or
 * a change in the archive. Since lookups happen once, the panel or helper a step needs must exist
 * by the time the step is made. What the step listens with is handed to the step, so it need not
 * be tracked elsewhere.
 */
#include "appengine/walkthrough/walkthrough_steps.h"

#include "appengine/services/vesko_context_manager.h"
#include "appengine/walkthrough/walkthrough_lookup.h"
#include "appengine/walkthrough/walkthrough_services.h"
#include "appengine/walkthrough/walkthrough_signal_relay.h"
#include "appengine/walkthrough/walkthrough_target_step.h"
#include "archive/change_signals.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "model/programming/scene.h"
#include "style/object_view_widget.h"
#include "style/tags_view.h"
#include "style/vesko_tab_widget.h"

#include <QAction>
#include <QEvent>
#include <QItemSelectionModel>
#include <QListView>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>

namespace WalkthroughSteps {

using Texts = WalkthroughTargetStep::Texts;

namespace {

// The signal of every helper dialog when it turns to another page.
const char* const PageChanged = SIGNAL(pageChanged(HelperPageId));

// Completes when a widget of exactly that class shows.
void completeOnShowOf(WalkthroughTargetStep& step, const char* className)
{
    // The class name is captured as a bare pointer, so callers must pass text that outlives the
    // step, as the string literals here do.
    step.setHook([&step, className](QObject* watched, QEvent* event) {
        if (event->type() == QEvent::Show && WalkthroughLookup::isExactly(watched, className))
            step.complete();
        // False even after completing, so the widget still receives its show event.
        return false;
    });
}

// Finds a tool button the action was added to, so that the step has something visible to point at.
// Null when the action sits only in menus or nowhere.
QToolButton* buttonOf(QAction* action)
{
    if (!action)
        return nullptr;
    for (QObject* object : action->associatedObjects())
        if (auto* button = qobject_cast<QToolButton*>(object))
            return button;
    return nullptr;
}

// Completes when the action triggers.
std::unique_ptr<WalkthroughTargetStep> clickAction(const Texts& texts, QAction* action)
{
    auto step = WalkthroughTargetStep::create(texts, buttonOf(action));
    // Triggering counts, not the button press, so a shortcut or a menu entry for the same action
    // completes the step too. Without an action the step is still made, but with no target and no
    // connection.
    if (action)
        QObject::connect(action, &QAction::triggered, step.get(), &WalkthroughTargetStep::complete);
    return step;
}

// Tells a scene whose tags were edited from other changes: one whose tags go from {A} to {A, B}
// counts, one with the same tags before and after does not. If either side yields no scene the
// answer is false.
bool tagsDiffer(const Archive::ArrayObjectChange& change)
{
    const Archive::ConstObjectPtr<Scene> before(change.before);
    const Archive::ConstObjectPtr<Scene> after(change.after);
    return before && after && before->getTags() != after->getTags();
}

// Completes when the helper of exactly that class opens from its button.
std::unique_ptr<WalkthroughTargetStep> openHelper(const Texts& texts, const WalkthroughServices& services,
                                                  const char* buttonName, const char* helperClass)
{
    auto step =
        WalkthroughTargetStep::create(texts, WalkthroughLookup::named<QWidget>(services.mainWindow(), buttonName));
    // The step waits for the dialog to show, not for the click, so opening the helper by another
    // way completes it as well.
    completeOnShowOf(*step, helperClass);
    return step;
}

QWidget* tagsHelper(const WalkthroughServices& services)
{
    // Finds the helper only once it exists below the main window, hence the steps that use this
    // come after the one that opens it.
    return WalkthroughLookup::ofExactClass(services.mainWindow(), "ConfigureTagsHelper");
}

} // namespace

Step raiseControlTab(const WalkthroughServices& services)
{
    QWidget* window = services.mainWindow();
    auto* tabs = WalkthroughLookup::named<VeskoTabWidget>(window, "selectionContextTabWidget");
    QPointer<QWidget> control = WalkthroughLookup::named<QWidget>(tabs, "controlContextWidget");
    // Read as box anchors, 513 is 0x0201: low byte 1 is the horizontal centre, next byte 2 the
    // vertical end. The 1 is 0x0001, the centre at the vertical start. Steps with 1 and 513
    // swapped lie the other way round.
    auto step = WalkthroughTargetStep::create(
        {"RaiseControlTab", QT_TRANSLATE_NOOP("RaiseControlTab", "Click Control."), nullptr, 513, 1},
        tabs ? tabs->tabBar() : nullptr);
    if (tabs && control) {
        // The page may hold the Control panel inside a frame of its own.
        int page = -1;
        // indexOf gives -1 for a widget that is not itself a page, so the walk climbs until an
        // ancestor is one. For a panel in a frame inside page 2 it sees -1, -1 and then 2, and
        // stops there.
        for (QWidget* widget = control; widget && widget != tabs && page < 0; widget = widget->parentWidget())
            page = tabs->indexOf(widget);
        // tabRect is in the tab bar's coordinates, which fits because the tab bar is the target.
        // The rectangle is taken once, when the step is made.
        if (page >= 0)
            step->setHighlight(tabs->tabBar()->tabRect(page));
    }
    // Waits for the panel itself to show, whichever way its tab was raised.
    step->endOnEvent(control, QEvent::Show, WalkthroughTargetStep::Outcome::Complete);
    return step;
}

Step openConfigureTagsHelper(const WalkthroughServices& services)
{
    return openHelper({"OpenConfigureTagsHelper", QT_TRANSLATE_NOOP("OpenConfigureTagsHelper", "Click Configure Tags."),
                       nullptr, 513, 1},
                      services, "configureTagsButton", "ConfigureTagsHelper");
}

Step addTagSet(const WalkthroughServices& services)
{
    auto* list = WalkthroughLookup::named<ObjectViewWidget>(services.mainWindow(), "tagSetList");
    // A missing list becomes a null action, which clickAction accepts.
    return clickAction({"AddTagSet", QT_TRANSLATE_NOOP("AddTagSet", "Click Add."), nullptr, 1, 513},
                       list ? list->action(ObjectViewWidget::AddAction) : nullptr);
}

Step selectBehaviour(const WalkthroughServices& services)
{
    QPointer<QWidget> helper = tagsHelper(services);
    QWidget* page = WalkthroughLookup::inheriting(helper.data(), "SelectBehaviourPage");
    auto step = WalkthroughTargetStep::create(
        {"SelectBehaviour", QT_TRANSLATE_NOOP("SelectBehaviour", "Select a behaviour for the tag set."),
         QT_TRANSLATE_NOOP("SelectBehaviour",
                           "There are some predefined behaviours that determine which tag is active."),
         2, 0},
        page);
    // Without the helper or its page there is no page change to follow, so the step is returned
    // with no relay.
    if (!helper || !page)
        return step;
    // The reference stays good when the unique_ptr is returned, as moving the pointer does not
    // move the step.
    WalkthroughTargetStep& self = *step;
    step->keep(std::make_unique<WalkthroughSignalRelay>(helper.data(), PageChanged, [&self, helper] {
        // Looked up anew at each page change. If the configuring page is now the visible one the
        // user went forward; with another page showing, or the helper gone, the step is cancelled.
        QWidget* next = WalkthroughLookup::inheriting(helper.data(), "ConfigureTagSetPage");
        if (next && next->isVisible())
            self.complete();
        else
            self.cancel();
    }));
    return step;
}

Step configureTagSet(const WalkthroughServices& services)
{
    QPointer<QWidget> helper = tagsHelper(services);
    auto step = WalkthroughTargetStep::create(
        {"ConfigureTagSet", QT_TRANSLATE_NOOP("ConfigureTagSet", "Configure the tag set."),
         QT_TRANSLATE_NOOP("ConfigureTagSet", "Press %1 to save the changes."), 2, 0},
        WalkthroughLookup::named<QWidget>(helper.data(), "helperWidgetContent"));
    // Passed as a function, so the button's text comes from the page itself and not from a copy
    // made here. It fills the %1 of the description and is empty when the helper or its page is
    // gone.
    step->setDescriptionArgument([helper] {
        QWidget* page = WalkthroughLookup::inheriting(helper.data(), "ConfigureTagSetPage");
        return page ? page->property("finishButtonText").toString() : QString();
    });
    // Unlike in selectBehaviour, a change to whichever page completes the step.
    if (helper)
        step->keep(std::make_unique<WalkthroughSignalRelay>(helper.data(), PageChanged,
                                                            [raw = step.get()] { raw->complete(); }));
    return step;
}

Step openScheduleHelper(const WalkthroughServices& services)
{
    return openHelper(
        {"OpenScheduleHelper", QT_TRANSLATE_NOOP("OpenScheduleHelper", "Click Configure Schedule."), nullptr, 513, 1},
        services, "scheduleButton", "ScheduleHelper");
}

Step addEvent(const WalkthroughServices& services)
{
    return clickAction({"AddEvent", QT_TRANSLATE_NOOP("AddEvent", "Click Add."), nullptr, 1, 513},
                       WalkthroughLookup::named<QAction>(services.mainWindow(), "newEventAction"));
}

Step openSceneTaggingHelper(const WalkthroughServices& services)
{
    return openHelper(
        {"OpenSceneTaggingHelper", QT_TRANSLATE_NOOP("OpenSceneTaggingHelper", "Click Tag Scenes."), nullptr, 513, 1},
        services, "tagScenesButton", "SceneTaggingHelper");
}

Step selectScene(const WalkthroughServices& services)
{
    auto* view = WalkthroughLookup::named<QListView>(services.mainWindow(), "sceneView");
    auto step = WalkthroughTargetStep::create(
        {"SelectScene", QT_TRANSLATE_NOOP("SelectScene", "Select a scene."), nullptr, 513, 1}, view);
    // A view without a model has no selection model. The connection is to the selection model the
    // view has now, and a change of selection in either direction completes the step.
    if (view && view->selectionModel())
        QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, step.get(),
                         &WalkthroughTargetStep::complete);
    return step;
}

Step setSceneTags(const WalkthroughServices& services)
{
    auto step = WalkthroughTargetStep::create(
        {"SetSceneTags", QT_TRANSLATE_NOOP("SetSceneTags", "Select a tag for the scene."), nullptr, 513, 1},
        WalkthroughLookup::named<TagsView>(services.mainWindow(), "tagsView"));
    auto scenes = std::make_unique<Archive::ArrayTransponder>(48, 0);
    WalkthroughTargetStep& self = *step;
    // Listens to the archive and not to the tags view, so the step completes when the tags really
    // changed, whatever changed them.
    scenes->callback = [&self](const Archive::ArrayChangeSignal& signal) {
        const auto& changes = signal.getChanges();
        // The signal may carry no changes. Among several, one scene with different tags is enough.
        if (changes && std::any_of(changes->begin(), changes->end(), tagsDiffer))
            self.complete();
    };
    // The callback refers to the step, so the transponder is given to that step instead of living
    // on its own.
    step->keep(std::move(scenes));
    return step;
}

} // namespace WalkthroughSteps
